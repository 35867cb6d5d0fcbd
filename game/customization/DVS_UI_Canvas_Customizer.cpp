/*
 * Drives the category buttons and panels of the customization screen and passes view changes on to
 * the showroom camera. Update follows the active player vehicle, caches its customizer and enables
 * buttons by the managers that customizer has. A category click runs through ShowCategory, which
 * shows one panel with ChooseClass and colours one button with HighlightButton. The resting colour
 * comes from the body paint button in Awake, so Awake has to run before the first highlight.
 */
#include "game/customization/DVS_UI_Canvas_Customizer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/cameras/DVS_ShowroomCamera.h"
#include "game/customization/DVS_CustomizationDemo.h"
#include "game/customization/DVS_Customizer.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Canvas_Customizer);

namespace {

// Prefers the graphic the button itself targets and falls back to one on the button's own object.
// Null for a null button or when neither exists, so callers test the result.
Graphic* ImageOf(Button* button) {
  if (!button) return nullptr;
  if (Graphic* target = button->targetGraphic.get()) return target;
  return button->GetComponent<Graphic>();
}

// Writes just on a change, since Update calls this for the buttons every time it runs.
void SetInteractable(Button* button, bool state) {
  if (button && button->interactable != state) button->interactable = state;
}

}  // namespace

// One colour serves as the resting colour of all eight buttons; without a graphic here it stays
// white.
void DVS_UI_Canvas_Customizer::Awake() {
  if (Graphic* image = ImageOf(bodyPaintButton.get())) normalColor = image->color;
}

void DVS_UI_Canvas_Customizer::Update() {
  DVS_SceneManager* scene = DVS_SceneManager::Existing();
  DVS_CarControllerV4* vehicle = scene ? scene->activePlayerVehicle.get() : nullptr;
  // Looked up again only when the player vehicle changed or its customizer is gone.
  if (vehicle != watchedVehicle.get() || (vehicle && !watchedCustomizer)) {
    watchedVehicle = vehicle;
    // Without a vehicle this clears the old customizer. A vehicle that has none is searched again
    // on each Update, so a customizer added later is picked up.
    watchedCustomizer = vehicle ? vehicle->GetComponentInChildren<DVS_Customizer>(true) : nullptr;
  }
  DVS_Customizer* customizer = watchedCustomizer.get();
  if (!customizer) {
    for (Button* button : {upgradeButton.get(), spoilersButton.get(), customizationButton.get(), sirensButton.get(),
                           rimButton.get(), bodyPaintButton.get()}) {
      SetInteractable(button, false);
    }
    return;
  }
  SetInteractable(upgradeButton.get(), customizer->UpgradeManager() != nullptr);
  SetInteractable(spoilersButton.get(), customizer->SpoilerManager() != nullptr);
  SetInteractable(customizationButton.get(), customizer->CustomizationManager() != nullptr);
  SetInteractable(sirensButton.get(), customizer->SirenManager() != nullptr);
  SetInteractable(rimButton.get(), customizer->WheelManager() != nullptr);
  SetInteractable(bodyPaintButton.get(), customizer->PaintManager() != nullptr);
  SetInteractable(decalsButton.get(), customizer->DecalManager() != nullptr);
  SetInteractable(neonsButton.get(), customizer->NeonManager() != nullptr);
}

// Hides the eight panels first and then shows the chosen one, so at most one of them is left on.
// Passing null closes them all.
void DVS_UI_Canvas_Customizer::ChooseClass(GameObject* activeClass) {
  for (GameObject* panel : {colorClass.get(), wheelClass.get(), modificationClass.get(), upgradesClass.get(),
                            spoilerClass.get(), sirenClass.get(), decalsClass.get(), neonsClass.get()}) {
    if (panel) panel->SetActive(false);
  }
  if (activeClass) activeClass->SetActive(true);
}

// The two arrays run in parallel: category 3 is upgradesClass with upgradeButton. A new category
// needs its entry at the same index in both, and in the lists of ChooseClass and HighlightButton.
// An index outside the arrays leaves the screen as it was.
void DVS_UI_Canvas_Customizer::ShowCategory(int category) {
  GameObject* const panels[] = {colorClass.get(), wheelClass.get(), modificationClass.get(), upgradesClass.get(),
                                spoilerClass.get(), sirenClass.get(), decalsClass.get(), neonsClass.get()};
  Button* const buttons[] = {bodyPaintButton.get(), rimButton.get(), customizationButton.get(), upgradeButton.get(),
                             spoilersButton.get(), sirensButton.get(), decalsButton.get(), neonsButton.get()};
  if (category < 0 || category >= static_cast<int>(std::size(panels))) return;
  ChooseClass(panels[category]);
  HighlightButton(buttons[category]);
}

// Resets the eight buttons before colouring the chosen one, so the previous highlight goes away
// without being remembered. Null just clears the highlight.
void DVS_UI_Canvas_Customizer::HighlightButton(Button* button) {
  for (Button* each : {bodyPaintButton.get(), rimButton.get(), customizationButton.get(), upgradeButton.get(),
                       spoilersButton.get(), sirensButton.get(), decalsButton.get(), neonsButton.get()}) {
    if (Graphic* image = ImageOf(each)) image->color = normalColor;
  }
  if (Graphic* image = ImageOf(button)) image->color = kHighlight;
}

void DVS_UI_Canvas_Customizer::CloseCustomization() {
  if (DVS_CustomizationDemo* showroom = DVS_CustomizationDemo::Instance()) showroom->DisableCustomization();
}

// Keeps the camera after the first find. While none is found the result is null, the orbit setters
// do nothing, and the next call searches again.
DVS_ShowroomCamera* DVS_UI_Canvas_Customizer::Showroom() {
  if (!showroomCamera) showroomCamera = FindObjectOfType<DVS_ShowroomCamera>(true);
  return showroomCamera.get();
}

void DVS_UI_Canvas_Customizer::SetOrbiting(bool state) {
  if (DVS_ShowroomCamera* showroom = Showroom()) showroom->orbitingNow = state;
}

void DVS_UI_Canvas_Customizer::SetOrbitX(float value) {
  if (DVS_ShowroomCamera* showroom = Showroom()) showroom->orbitX = value;
}

void DVS_UI_Canvas_Customizer::SetOrbitY(float value) {
  if (DVS_ShowroomCamera* showroom = Showroom()) showroom->orbitY = value;
}

// Covers the panels and buttons; the resting colour and the cached pointers are left out, as they
// are worked out at run time.
void DVS_UI_Canvas_Customizer::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, colorClass);
  CW_FIELD(v, wheelClass);
  CW_FIELD(v, modificationClass);
  CW_FIELD(v, upgradesClass);
  CW_FIELD(v, spoilerClass);
  CW_FIELD(v, sirenClass);
  CW_FIELD(v, decalsClass);
  CW_FIELD(v, neonsClass);
  CW_FIELD(v, bodyPaintButton);
  CW_FIELD(v, rimButton);
  CW_FIELD(v, customizationButton);
  CW_FIELD(v, upgradeButton);
  CW_FIELD(v, spoilersButton);
  CW_FIELD(v, sirensButton);
  CW_FIELD(v, decalsButton);
  CW_FIELD(v, neonsButton);
}

}  // namespace cw
