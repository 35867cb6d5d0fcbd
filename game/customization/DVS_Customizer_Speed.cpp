/*
 * Ties the shared upgrade steps to finalRatio. This upgrade divides, so with the default
 * efficiency of 1.1 a higher level lowers the ratio.
 */
#include "game/customization/DVS_Customizer_Speed.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Speed);

float& DVS_Customizer_Speed::Target(DVS_CarControllerV4& vehicle) { return vehicle.finalRatio; }

void DVS_Customizer_Speed::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, defSpeed);
  CW_FIELD(v, efficiency);
}

}  // namespace cw
