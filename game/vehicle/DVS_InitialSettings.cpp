/*
 * Loads the first-setup values of a vehicle on demand and lists all of them for a field visitor,
 * in the order in which the class declares them.
 */
#include "game/vehicle/DVS_InitialSettings.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

// The handle is static, so the wheel setup in DVS_Core and any other user read the same object.
DVS_InitialSettings* DVS_InitialSettings::Instance() { return LoadSettingsAsset(instance, kPath); }

// The names given here must match the members, and a new setting needs a line of its own; without
// one, visitors do not see it and it keeps the default from the class.
void DVS_InitialSettings::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, forwardExtremumSlip);
  CW_FIELD(v, forwardExtremumValue);
  CW_FIELD(v, forwardAsymptoteSlip);
  CW_FIELD(v, forwardAsymptoteValue);
  CW_FIELD(v, forwardStiffness);
  CW_FIELD(v, sidewaysExtremumSlip);
  CW_FIELD(v, sidewaysExtremumValue);
  CW_FIELD(v, sidewaysAsymptoteSlip);
  CW_FIELD(v, sidewaysAsymptoteValue);
  CW_FIELD(v, sidewaysStiffness);
  CW_FIELD(v, suspensionSpring);
  CW_FIELD(v, suspensionDamping);
  CW_FIELD(v, suspensionDistance);
  CW_FIELD(v, forceAppPoint);
  CW_FIELD(v, mass);
  CW_FIELD(v, drag);
  CW_FIELD(v, angularDrag);
  CW_FIELD(v, interpolation);
  CW_FIELD(v, collisionDetectionMode);
}

}  // namespace cw
