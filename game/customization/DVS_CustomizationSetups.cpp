/*
 * Loads the set of manager templates from its settings asset on request and shows the eight
 * references to the field visitor.
 */
#include "game/customization/DVS_CustomizationSetups.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

DVS_CustomizationSetups* DVS_CustomizationSetups::Instance() { return LoadSettingsAsset(instance, kPath); }

void DVS_CustomizationSetups::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, customization);
  CW_FIELD(v, decals);
  CW_FIELD(v, neons);
  CW_FIELD(v, paints);
  CW_FIELD(v, sirens);
  CW_FIELD(v, spoilers);
  CW_FIELD(v, upgrades);
  CW_FIELD(v, wheels);
}

}  // namespace cw
