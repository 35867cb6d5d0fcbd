/*
 * Points the brake upgrade at the controller's brakeTorque, handing out a reference so that writes
 * reach the vehicle directly.
 */
#include "game/customization/DVS_Customizer_Brake.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Brake);

float& DVS_Customizer_Brake::Target(DVS_CarControllerV4& vehicle) { return vehicle.brakeTorque; }

void DVS_Customizer_Brake::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, defBrake);
  CW_FIELD(v, efficiency);
}

}  // namespace cw
