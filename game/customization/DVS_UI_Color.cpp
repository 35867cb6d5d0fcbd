/*
 * Maps a paint button's choice to a colour and hands it to the customization manager when the
 * button is clicked.
 */
#include "game/customization/DVS_UI_Color.h"

#include "engine/core/Fields.h"
#include "game/customization/CustomizerLookup.h"
#include "game/customization/DVS_CustomizationManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Color);

Color DVS_UI_Color::ColorOf(PickedColor picked) {
  switch (picked) {
    case PickedColor::Orange: return {1.0f, 0.5f, 0.0f, 1.5f};
    case PickedColor::Red: return {1.0f, 0.0f, 0.0f, 1.0f};
    case PickedColor::Green: return {0.0f, 1.0f, 0.0f, 1.0f};
    case PickedColor::Blue: return {0.0f, 0.0f, 1.0f, 1.0f};
    case PickedColor::Black: return {0.0f, 0.0f, 0.0f, 1.0f};
    case PickedColor::White: return {1.0f, 1.0f, 1.0f, 1.0f};
    case PickedColor::Cyan: return {0.0f, 1.0f, 1.0f, 1.0f};
    case PickedColor::Magenta: return {1.0f, 0.0f, 1.0f, 1.0f};
    case PickedColor::Pink: return {1.0f, 0.0f, 0.5f, 1.0f};
  }
  // Reached for a number outside the enum, which a cast can produce; the result is black with zero
  // alpha.
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

void DVS_UI_Color::OnClick() {
  DVS_CustomizationManager* manager = DVS_CustomizationManager::Existing();
  // The search runs just when Existing has no manager to give. If both come back empty, the click
  // logs an error and paints nothing.
  if (!manager) manager = FindObjectOfType<DVS_CustomizationManager>();
  if (!manager) {
    Debug::LogError(customizer_lookup::kNoManager);
    return;
  }
  manager->Paint(ColorOf(_pickedColor));
}

void DVS_UI_Color::VisitFields(FieldVisitor& v) { CW_FIELD(v, _pickedColor); }

}  // namespace cw
