/*
 * Dresses the wheel models with copies of one rim object and, on request, sets the physics radius
 * to that rim's size. Initialize takes the rim from the loadout's index, UpdateWheel from the
 * caller's, and Restore from the hidden copy of the vehicle's own wheel; all three work through
 * ChangeWheels. The hidden copy has to be taken before the first rim goes on, or it would carry
 * that rim with it, so Initialize asks for it first. Copying a State leaves its pointer out, so a
 * copied manager makes its own.
 */
#include "game/customization/DVS_Customizer_WheelManager.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/DVS_ChangableWheels.h"
#include "game/vehicle/DVS_BoundsUtility.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_WheelManager);

namespace {
constexpr std::string_view kRimName = "Customizer Rim";
}  // namespace

GameObject* DVS_Customizer_WheelManager::ChangableWheel(int index) const {
  DVS_ChangableWheels* wheels = DVS_ChangableWheels::Instance();
  // The sign is tested before the cast to size_t, where -1 would become a huge index.
  if (!wheels || index < 0 || index >= static_cast<int>(wheels->wheels.size())) return nullptr;
  return wheels->wheels[static_cast<size_t>(index)].wheel.get();
}

GameObject* DVS_Customizer_WheelManager::DefaultWheelObject() {
  if (GameObject* cached = state.defaultWheel.get()) return cached;
  GameObject* vehicle = VehicleObject();
  if (!vehicle) return nullptr;
  DVS_WheelCollider* wheel = vehicle->GetComponentInChildren<DVS_WheelCollider>(true);
  if (!wheel || !wheel->wheelModel) return nullptr;
  GameObject* copy = Instantiate(wheel->wheelModel->gameObject(), transform());
  copy->transform()->SetLocalPosition(Vector3::zero);
  copy->transform()->SetLocalRotation(Quaternion::identity);
  copy->transform()->SetLocalScale(Vector3::one);
  // ChangeWheels refuses an inactive source, so Restore has to switch this copy on before using it
  // and off again afterwards.
  copy->SetActive(false);
  state.defaultWheel = copy;
  return copy;
}

void DVS_Customizer_WheelManager::ChangeWheels(GameObject* wheel, bool fitRadius) {
  if (!wheel || !wheel->activeSelf()) return;
  GameObject* vehicle = VehicleObject();
  if (!vehicle) return;
  const std::vector<DVS_WheelCollider*> wheels = vehicle->GetComponentsInChildren<DVS_WheelCollider>(true);
  if (wheels.empty()) return;
  // Measured once on the source, so each wheel that is fitted gets the same radius.
  const float radius = DVS_BoundsUtility::GetMaxBoundsExtent(wheel->transform());
  for (DVS_WheelCollider* collider : wheels) {
    Transform* model = collider->wheelModel.get();
    if (!model) continue;
    // A model that draws itself (one not yet hung from its pivot) gives way to the copy too.
    if (auto* own = model->gameObject()->GetComponent<MeshRenderer>()) own->SetEnabled(false);
    // Rims put on before go (a player trying sets would pile up copies); the rest is hidden.
    for (int i = model->childCount() - 1; i >= 0; --i) {
      // Runs before the new rim is made, which would otherwise be hidden too. Going from last to
      // first keeps the remaining indices valid even if a destroyed child leaves the list at once.
      GameObject* child = model->GetChild(i)->gameObject();
      child->SetActive(false);
      if (child->name() == kRimName) Object::Destroy(child);
    }
    GameObject* rim = Instantiate(wheel, model);
    rim->SetName(kRimName);
    rim->transform()->SetLocalPosition(Vector3::zero);
    rim->transform()->SetLocalRotation(Quaternion::identity);
    rim->SetActive(true);
    // A positive local x marks the right side: a rim scale of (1, 1, 1) becomes (-1, 1, 1).
    if (model->localPosition().x > 0.0f) {
      Vector3 scale = rim->transform()->localScale();
      scale.x = -scale.x;
      rim->transform()->SetLocalScale(scale);
    }
    if (fitRadius) {
      if (WheelCollider* engineCollider = collider->WheelColliderComponent()) engineCollider->radius = radius;
    }
  }
}

void DVS_Customizer_WheelManager::Initialize() {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (!loadout) return;
  if (GameObject* own = DefaultWheelObject()) own->SetActive(false);
  wheelIndex = loadout->wheel;
  // -1 stands for the vehicle's own wheel, so no rim is looked up for it.
  if (wheelIndex == -1) {
    Restore();
    return;
  }
  GameObject* rim = ChangableWheel(wheelIndex);
  if (!rim) {
    Debug::LogError("DVSP_ChangableWheels doesn't have that wheelIndex numbered " + std::to_string(wheelIndex));
    return;
  }
  ChangeWheels(rim, true);
}

void DVS_Customizer_WheelManager::Restore() {
  wheelIndex = 0;
  GameObject* own = DefaultWheelObject();
  if (!own) {
    // Without a wheel model to copy, the first changeable rim is the fallback.
    ChangeWheels(ChangableWheel(0), true);
    return;
  }
  own->SetActive(true);
  for (int i = 0; i < own->transform()->childCount(); ++i) own->transform()->GetChild(i)->gameObject()->SetActive(true);
  ChangeWheels(own, true);
  own->SetActive(false);
}

void DVS_Customizer_WheelManager::UpdateWheel(int index) {
  wheelIndex = index;
  if (index == -1) return;
  GameObject* rim = ChangableWheel(index);
  if (!rim) {
    Debug::LogError("DVSP_ChangableWheels doesn't have that wheelIndex numbered " + std::to_string(index));
    return;
  }
  ChangeWheels(rim, true);
  // Reached only once a rim was found, so an index without one is not committed here.
  Commit();
}

void DVS_Customizer_WheelManager::VisitFields(FieldVisitor& v) { CW_FIELD(v, wheelIndex); }

}  // namespace cw
