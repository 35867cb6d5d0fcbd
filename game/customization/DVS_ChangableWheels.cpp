/*
 * Loads the shared rim list from its settings asset and shows the list and its entries to the
 * field visitor.
 */
#include "game/customization/DVS_ChangableWheels.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

DVS_ChangableWheels* DVS_ChangableWheels::Instance() { return LoadSettingsAsset(instance, kPath); }

void DVS_ChangableWheels::ChangableWheels::VisitFields(FieldVisitor& v) { CW_FIELD(v, wheel); }

void DVS_ChangableWheels::VisitFields(FieldVisitor& v) { CW_FIELD(v, wheels); }

}  // namespace cw
