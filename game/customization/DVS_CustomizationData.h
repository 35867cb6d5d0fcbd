#pragma once
// The tuning record a customizer keeps in its loadout and the tuning sliders read: suspension,
// camber, assists and the two tuning colours. Plain data; the customizer's tuning manager
// captures it from a vehicle and applies it back.

#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace cw {

struct DVS_CustomizationData {
  bool initialized = false;  // captured from a vehicle (or read from a saved loadout)
  float suspensionDistanceFront = 0.2f;  // m of travel
  float suspensionDistanceRear = 0.2f;
  float suspensionSpringForceFront = 55000.0f;  // N/m
  float suspensionSpringForceRear = 55000.0f;
  float suspensionDamperFront = 3500.0f;  // N·s/m
  float suspensionDamperRear = 3500.0f;
  // The ride height as the player sets it, 0..1: 1 is the highest (the spring's own target
  // position is 1 minus it).
  float suspensionTargetFront = 0.5f;
  float suspensionTargetRear = 0.5f;
  float cambersFront = 0.0f;  // degrees
  float cambersRear = 0.0f;
  float gearShiftingThreshold = 0.8f;
  float clutchThreshold = 0.1f;
  bool counterSteering = true;
  bool steeringLimiter = true;
  bool ABS = false;
  bool ESP = false;
  bool TCS = false;
  bool SH = false;
  bool NOS = false;
  bool revLimiter = false;
  bool automaticTransmission = false;
  Color headlightColor = Color::white;
  Color wheelSmokeColor = Color::white;

  DVS_CustomizationData() = default;
  DVS_CustomizationData(bool initialized, float suspensionDistanceFront, float suspensionDistanceRear,
                        float suspensionSpringForceFront, float suspensionSpringForceRear, float suspensionDamperFront,
                        float suspensionDamperRear, float suspensionTargetFront, float suspensionTargetRear,
                        float cambersFront, float cambersRear, float gearShiftingThreshold, float clutchThreshold,
                        bool counterSteering, bool steeringLimiter, bool ABS, bool ESP, bool TCS, bool SH, bool NOS,
                        bool revLimiter, bool automaticTransmission, const Color& headlightColor,
                        const Color& wheelSmokeColor);

  bool operator==(const DVS_CustomizationData&) const = default;
  // Every field, in the order above (also the order of the saved JSON members).
  void VisitFields(FieldVisitor& v);
};

}  // namespace cw
