/*
 * Ties the shared upgrade steps to tractionHelperStrength, handed out by reference so that Apply
 * and Restore write straight to the vehicle.
 */
#include "game/customization/DVS_Customizer_Handling.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Handling);

float& DVS_Customizer_Handling::Target(DVS_CarControllerV4& vehicle) { return vehicle.tractionHelperStrength; }

void DVS_Customizer_Handling::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, defHandling);
  CW_FIELD(v, efficiency);
}

}  // namespace cw
