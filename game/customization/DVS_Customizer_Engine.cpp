/*
 * Ties the shared upgrade steps to maxEngineTorque: Target returns a reference, so what Apply and
 * Restore assign lands on the vehicle itself.
 */
#include "game/customization/DVS_Customizer_Engine.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Engine);

float& DVS_Customizer_Engine::Target(DVS_CarControllerV4& vehicle) { return vehicle.maxEngineTorque; }

void DVS_Customizer_Engine::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, defEngine);
  CW_FIELD(v, efficiency);
}

}  // namespace cw
