/*
 * Builds a tuning record from explicit values and lists its members for the field visitor. The
 * record has no logic of its own: it is filled through the constructor or member by member, and
 * two records are equal when their members are. Declaration, constructor and visitor keep one
 * order, so a new member belongs at the same place in the three.
 */
#include "game/customization/DVS_CustomizationData.h"

namespace cw {

// Twelve floats stand in a row here, then nine bools, and the compiler accepts two swapped
// arguments of one type, so callers must follow the order exactly, front before rear. Values are
// stored as given, without clamping.
DVS_CustomizationData::DVS_CustomizationData(
    bool initialized, float suspensionDistanceFront, float suspensionDistanceRear, float suspensionSpringForceFront,
    float suspensionSpringForceRear, float suspensionDamperFront, float suspensionDamperRear,
    float suspensionTargetFront, float suspensionTargetRear, float cambersFront, float cambersRear,
    float gearShiftingThreshold, float clutchThreshold, bool counterSteering, bool steeringLimiter, bool ABS, bool ESP,
    bool TCS, bool SH, bool NOS, bool revLimiter, bool automaticTransmission, const Color& headlightColor,
    const Color& wheelSmokeColor)
    : initialized(initialized),
      suspensionDistanceFront(suspensionDistanceFront),
      suspensionDistanceRear(suspensionDistanceRear),
      suspensionSpringForceFront(suspensionSpringForceFront),
      suspensionSpringForceRear(suspensionSpringForceRear),
      suspensionDamperFront(suspensionDamperFront),
      suspensionDamperRear(suspensionDamperRear),
      suspensionTargetFront(suspensionTargetFront),
      suspensionTargetRear(suspensionTargetRear),
      cambersFront(cambersFront),
      cambersRear(cambersRear),
      gearShiftingThreshold(gearShiftingThreshold),
      clutchThreshold(clutchThreshold),
      counterSteering(counterSteering),
      steeringLimiter(steeringLimiter),
      ABS(ABS),
      ESP(ESP),
      TCS(TCS),
      SH(SH),
      NOS(NOS),
      revLimiter(revLimiter),
      automaticTransmission(automaticTransmission),
      headlightColor(headlightColor),
      wheelSmokeColor(wheelSmokeColor) {}

// A member left out here would still count in the defaulted comparison, yet the visitor would not
// know of it.
void DVS_CustomizationData::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, initialized);
  CW_FIELD(v, suspensionDistanceFront);
  CW_FIELD(v, suspensionDistanceRear);
  CW_FIELD(v, suspensionSpringForceFront);
  CW_FIELD(v, suspensionSpringForceRear);
  CW_FIELD(v, suspensionDamperFront);
  CW_FIELD(v, suspensionDamperRear);
  CW_FIELD(v, suspensionTargetFront);
  CW_FIELD(v, suspensionTargetRear);
  CW_FIELD(v, cambersFront);
  CW_FIELD(v, cambersRear);
  CW_FIELD(v, gearShiftingThreshold);
  CW_FIELD(v, clutchThreshold);
  CW_FIELD(v, counterSteering);
  CW_FIELD(v, steeringLimiter);
  CW_FIELD(v, ABS);
  CW_FIELD(v, ESP);
  CW_FIELD(v, TCS);
  CW_FIELD(v, SH);
  CW_FIELD(v, NOS);
  CW_FIELD(v, revLimiter);
  CW_FIELD(v, automaticTransmission);
  CW_FIELD(v, headlightColor);
  CW_FIELD(v, wheelSmokeColor);
}

}  // namespace cw
