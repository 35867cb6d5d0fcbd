#include "game/vehicle/DVS_InitialSettings.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

DVS_InitialSettings* DVS_InitialSettings::Instance() { return LoadSettingsAsset(instance, kPath); }

void DVS_InitialSettings::VisitFields(FieldVisitor& v) {
  v("forwardExtremumSlip", forwardExtremumSlip);
  v("forwardExtremumValue", forwardExtremumValue);
  v("forwardAsymptoteSlip", forwardAsymptoteSlip);
  v("forwardAsymptoteValue", forwardAsymptoteValue);
  v("forwardStiffness", forwardStiffness);
  v("sidewaysExtremumSlip", sidewaysExtremumSlip);
  v("sidewaysExtremumValue", sidewaysExtremumValue);
  v("sidewaysAsymptoteSlip", sidewaysAsymptoteSlip);
  v("sidewaysAsymptoteValue", sidewaysAsymptoteValue);
  v("sidewaysStiffness", sidewaysStiffness);
  v("suspensionSpring", suspensionSpring);
  v("suspensionDamping", suspensionDamping);
  v("suspensionDistance", suspensionDistance);
  v("forceAppPoint", forceAppPoint);
  v("mass", mass);
  v("drag", drag);
  v("angularDrag", angularDrag);
  v("interpolation", interpolation);
  v("collisionDetectionMode", collisionDetectionMode);
}

}  // namespace cw
