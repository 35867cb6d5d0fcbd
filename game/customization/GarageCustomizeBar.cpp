/*
 * Swaps a display coach for a live one while it is customized, then turns the result back into a
 * display model. Customize_Open creates the live coach, registers it as the player's vehicle and
 * hands it to the showroom and the customization manager; Customize_Close releases it, strips it
 * and puts it in the garage's slot. The vehicle handle is what tells open from closed, and index
 * remembers which slot was opened. Tuning and reset work on the customizer under that vehicle and
 * do nothing while it is null.
 */
#include "game/customization/GarageCustomizeBar.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/cameras/DVS_ShowroomCamera.h"
#include "game/customization/DVS_CustomizationDemo.h"
#include "game/customization/DVS_CustomizationManager.h"
#include "game/customization/DVS_Customizer.h"
#include "game/customization/DVS_Customizer_CustomizationManager.h"
#include "game/customization/DVS_Customizer_Paint.h"
#include "game/customization/DVS_Customizer_Spoiler.h"
#include "game/menus/CityCamSwipe.h"
#include "game/menus/CityGarageBar.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

CW_REGISTER_COMPONENT(GarageCustomizeBar);

void GarageCustomizeBar::StripToLooks(GameObject* coach) {
  // A wheel hides its model as it goes: the models are shown again below.
  std::vector<Ptr<Transform>> wheelModels;
  for (DVS_WheelCollider* wheel : coach->GetComponentsInChildren<DVS_WheelCollider>(true)) {
    if (wheel->wheelModel) wheelModels.push_back(wheel->wheelModel);
  }
  // The controller goes first: it refers to the wheel colliders and sounds.
  if (auto* controller = coach->GetComponent<DVS_CarControllerV4>()) Object::DestroyImmediate(controller);
  // This list is gathered after the controller is destroyed, so it holds no pointer to it.
  for (Component* component : coach->GetComponentsInChildren<Component>(true)) {
    if (dynamic_cast<Transform*>(component) || dynamic_cast<MeshFilter*>(component) ||
        dynamic_cast<MeshRenderer*>(component) || dynamic_cast<DVS_Customizer_Paint*>(component) ||
        dynamic_cast<DVS_Customizer_Spoiler*>(component)) {
      continue;
    }
    Object::DestroyImmediate(component);
  }
  // Transforms are among the kept types, so the models gathered at the start are still there to be
  // shown.
  for (const Ptr<Transform>& model : wheelModels) {
    if (model) model->gameObject()->SetActive(true);
  }
}

void GarageCustomizeBar::Update() {
  if (!customizeButton || !garage) return;
  const bool panelUp = garage->City_Garage_Cover && garage->City_Garage_Cover->activeSelf();
  const bool shown = !customizing() && panelUp && CityGarageBar::IsOwned(garage->BarProfile);
  // SetActive is called just when the wanted state differs, not on each frame.
  if (customizeButton->activeSelf() != shown) customizeButton->SetActive(shown);
}

void GarageCustomizeBar::Customize_Open() {
  if (customizing() || !garage || !turntable) return;
  const int shown = garage->BarProfile;
  // The range test keeps the subscript below inside the template list, which may be shorter than
  // the garage's roster.
  if (!CityGarageBar::IsOwned(shown) || shown < 0 || shown >= static_cast<int>(coachTemplates.size())) return;
  GameObject* coachTemplate = coachTemplates[static_cast<size_t>(shown)].get();
  if (!coachTemplate) return;
  GameObject* live = Instantiate(coachTemplate, turntable->position(), turntable->rotation());
  live->SetName(coachTemplate->name());
  auto* controller = live->GetComponent<DVS_CarControllerV4>();
  // A template without a controller is dropped before index, vehicle or the screen has changed, so
  // the garage stays as it was.
  if (!controller) {
    Object::Destroy(live);
    return;
  }
  index = shown;
  // From here customizing() is true: Update hides the button and a second Customize_Open returns
  // at once.
  vehicle = controller;
  DVS_API::RegisterPlayerVehicle(controller, false, false);
  if (showroom) showroom->EnableCustomization(controller);
  DVS_CustomizationManager::Instance()->SetVehicle(live->GetComponentInChildren<DVS_Customizer>(true));
  if (index < static_cast<int>(garage->City_Models_Cover.size())) {
    if (GameObject* display = garage->City_Models_Cover[static_cast<size_t>(index)].get()) display->SetActive(false);
  }
  if (garage->City_Garage_Cover) garage->City_Garage_Cover->SetActive(false);
  if (customizationScreen) customizationScreen->SetActive(true);
  StartShowroom();
}

void GarageCustomizeBar::StartShowroom() {
  // The swipe rests even if there is no showroom camera or target; EndShowroom wakes it in either
  // case.
  if (swipe) swipe->SetEnabled(false);
  DVS_ShowroomCamera* showroom = showroomCamera.get();
  if (!showroom || !showroom->target) return;
  Transform* eye = showroom->transform();
  homePosition = eye->position();
  homeRotation = eye->rotation();
  // The orbit pose that is the camera's own: its turn and tilt, its distance from the target.
  const Vector3 out = homePosition - showroom->target->position();
  const Vector3 angles = eye->eulerAngles();
  showroom->distance = out.magnitude();
  showroom->orbitX = angles.y;
  // Brings the tilt from a 0 to 360 reading to one around zero: 350 becomes -10, while 20 stays
  // 20.
  showroom->orbitY = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
  showroom->orbitingNow = false;
  // Enabled after the orbit fields are set, so the camera starts from this pose and not from an
  // earlier orbit.
  showroom->SetEnabled(true);
}

void GarageCustomizeBar::EndShowroom() {
  // The home pose is restored only if the camera was running, since StartShowroom can return
  // before it has stored one.
  if (DVS_ShowroomCamera* showroom = showroomCamera.get(); showroom && showroom->enabled()) {
    showroom->SetEnabled(false);
    showroom->transform()->SetPositionAndRotation(homePosition, homeRotation);
  }
  if (swipe) {
    swipe->isDragging = false;  // a finger that was down meanwhile touches again to turn
    swipe->SetEnabled(true);
  }
}

void GarageCustomizeBar::Customize_Close() {
  DVS_CarControllerV4* controller = vehicle.get();
  if (!controller) return;
  if (showroom) showroom->DisableCustomization();
  DVS_API::DeRegisterPlayerVehicle();
  // The customized coach takes the display copy's place on the turntable, as it now looks.
  GameObject* coach = controller->gameObject();
  // Deregistering comes first because this call destroys the controller. The coach was fetched
  // beforehand, and the controller pointer must not be used from here on.
  StripToLooks(coach);
  coach->transform()->SetParent(turntable.get(), false);
  coach->transform()->SetLocalPosition(Vector3::zero);
  coach->transform()->SetLocalRotation(Quaternion::identity);
  if (index < static_cast<int>(garage->City_Models_Cover.size())) {
    Ptr<GameObject>& slot = garage->City_Models_Cover[static_cast<size_t>(index)];
    if (GameObject* old = slot.get()) {
      // Counts down because moving a child away shortens the list: going up, the child after a
      // moved one would be skipped.
      for (int i = old->transform()->childCount() - 1; i >= 0; --i) {
        Transform* child = old->transform()->GetChild(i);
        if (child->gameObject()->name() == "Front") child->SetParent(coach->transform(), false);
      }
      Object::Destroy(old);
    }
    coach->SetName("City_Models_Cover[" + std::to_string(index) + "]");
    // The slot is a reference into the garage's own list, so this makes the garage show the
    // customized coach from now on.
    slot = coach;
  }
  vehicle = nullptr;
  if (customizationScreen) customizationScreen->SetActive(false);
  if (garage->City_Garage_Cover) garage->City_Garage_Cover->SetActive(true);
  EndShowroom();
}

DVS_Customizer* GarageCustomizeBar::Customizer() const {
  return vehicle ? vehicle->GetComponentInChildren<DVS_Customizer>(true) : nullptr;
}

void GarageCustomizeBar::Customize_Reset() {
  if (DVS_Customizer* customizer = Customizer()) customizer->Delete();
}

void GarageCustomizeBar::Customize_Tune(int step) {
  DVS_Customizer* customizer = Customizer();
  DVS_Customizer_CustomizationManager* tuning = customizer ? customizer->CustomizationManager() : nullptr;
  if (!tuning) return;
  // A copy, so setting the front axle cannot alter the value the rear axle is computed from.
  const DVS_CustomizationData now = tuning->customizationData;
  switch (step) {
    case 0:
    case 1: {
      // Step 0 adds a tenth and step 1 takes one away: a target of 0.5 is asked to become 0.6 or
      // 0.4. Both axles shift by the same amount, which keeps their difference.
      const float by = step == 0 ? kRideStep : -kRideStep;
      tuning->SetFrontSuspensionTarget(now.suspensionTargetFront + by);
      tuning->SetRearSuspensionTarget(now.suspensionTargetRear + by);
      break;
    }
    case 2:
    case 3: {
      const float by = step == 3 ? kCamberStep : -kCamberStep;
      tuning->SetFrontCamber(now.cambersFront + by);
      tuning->SetRearCamber(now.cambersRear + by);
      break;
    }
    default: break;
  }
}

void GarageCustomizeBar::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, garage);
  CW_FIELD(v, customizeButton);
  CW_FIELD(v, customizationScreen);
  CW_FIELD(v, showroom);
  CW_FIELD(v, swipe);
  CW_FIELD(v, turntable);
  CW_FIELD(v, showroomCamera);
  CW_FIELD(v, coachTemplates);
}

}  // namespace cw
