/*
 * Sends the button's rim index to the customization manager, taking the existing instance first
 * and searching for one only if there is none; when both fail it logs an error and changes
 * nothing.
 */
#include "game/customization/DVS_UI_Wheel.h"

#include "engine/core/Fields.h"
#include "game/customization/CustomizerLookup.h"
#include "game/customization/DVS_CustomizationManager.h"


namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Wheel);

void DVS_UI_Wheel::OnClick() {
  DVS_CustomizationManager* manager = DVS_CustomizationManager::Existing();
  if (!manager) manager = FindObjectOfType<DVS_CustomizationManager>();
  if (!manager) {
    Debug::LogError(customizer_lookup::kNoManager);
    return;
  }
  manager->ChangeWheels(wheelIndex);
}

void DVS_UI_Wheel::VisitFields(FieldVisitor& v) { CW_FIELD(v, wheelIndex); }

}  // namespace cw
