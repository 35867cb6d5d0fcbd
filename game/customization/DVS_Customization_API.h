/*
 * Groups the tuning operations as static members of a struct that declares no data, so whatever a
 * call changes lives in the controller passed in or in the store, and no object has to be created
 * first. Setters take the vehicle as their first argument and the new value after it. SaveStats
 * and LoadStats work on one vehicle, while ResetStats also needs a second controller. Because Key
 * starts from the object's name, two vehicles whose objects share a name also share their keys.
 */
#pragma once
// The stateless way to tune a vehicle: static operations that change a vehicle controller's
// settings directly, and save or load them under keys formed from the vehicle object's name.
// Every operation first checks the vehicle and logs "Vehicle is missing!" without one.

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

// Only a pointer to it appears in this header, so the incomplete type is enough; code that looks
// inside the wheel object needs the full definition.
class GameObject;

struct DVS_Customization_API {
  static void SetCustomizationMode(DVS_CarControllerV4* vehicle, bool state);
  static void PreviewSmoke(DVS_CarControllerV4* vehicle, bool state);
  static void SetSmokeColor(DVS_CarControllerV4* vehicle, int index, const Color& color);
  static void SetHeadlightsColor(DVS_CarControllerV4* vehicle, const Color& color);
  static void PreviewExhaustFlames(DVS_CarControllerV4* vehicle, bool state);
  static void SetFrontCamber(DVS_CarControllerV4* vehicle, float camberAngle);
  static void SetRearCamber(DVS_CarControllerV4* vehicle, float camberAngle);
  static void ChangeWheels(DVS_CarControllerV4* vehicle, GameObject* wheel, bool applyRadius);
  static void SetFrontSuspensionTarget(DVS_CarControllerV4* vehicle, float targetPosition);
  static void SetRearSuspensionTarget(DVS_CarControllerV4* vehicle, float targetPosition);
  static void SetAllSuspensionTargets(DVS_CarControllerV4* vehicle, float targetPosition);
  static void SetFrontSuspensionDistance(DVS_CarControllerV4* vehicle, float distance);
  static void SetRearSuspensionDistance(DVS_CarControllerV4* vehicle, float distance);
  static void SetFrontSpringForce(DVS_CarControllerV4* vehicle, float force);
  static void SetRearSpringForce(DVS_CarControllerV4* vehicle, float force);
  static void SetFrontDamper(DVS_CarControllerV4* vehicle, float force);
  static void SetRearDamper(DVS_CarControllerV4* vehicle, float force);
  // WheelType is nested in the controller class and cannot be forward-declared, which is why this
  // header includes the whole controller.
  static void SetDrivetrainMode(DVS_CarControllerV4* vehicle, DVS_CarControllerV4::WheelType mode);
  static void SetGearShiftingThreshold(DVS_CarControllerV4* vehicle, float threshold);
  static void SetClutchThreshold(DVS_CarControllerV4* vehicle, float threshold);
  static void SetCounterSteering(DVS_CarControllerV4* vehicle, bool state);
  static void SetSteeringLimiter(DVS_CarControllerV4* vehicle, bool state);
  static void SetNOS(DVS_CarControllerV4* vehicle, bool state);
  static void SetTurbo(DVS_CarControllerV4* vehicle, bool state);
  static void SetExhaustFlame(DVS_CarControllerV4* vehicle, bool state);
  static void SetRevLimiter(DVS_CarControllerV4* vehicle, bool state);
  static void SetESP(DVS_CarControllerV4* vehicle, bool state);
  static void SetABS(DVS_CarControllerV4* vehicle, bool state);
  static void SetTCS(DVS_CarControllerV4* vehicle, bool state);
  static void SetSH(DVS_CarControllerV4* vehicle, bool state);
  static void SetSHStrength(DVS_CarControllerV4* vehicle, float value);
  static void SetTransmission(DVS_CarControllerV4* vehicle, bool automatic);
  static void SetMaximumSpeed(DVS_CarControllerV4* vehicle, float maxSpeed);
  static void SetMaximumTorque(DVS_CarControllerV4* vehicle, float maxTorque);
  static void SetMaximumBrake(DVS_CarControllerV4* vehicle, float maxBrake);
  static void Repair(DVS_CarControllerV4* vehicle);
  static void SaveStats(DVS_CarControllerV4* vehicle);
  static void LoadStats(DVS_CarControllerV4* vehicle);
  // Both parameters have the same type, so swapped arguments still compile: the vehicle comes
  // first, the one standing for the defaults second.
  static void ResetStats(DVS_CarControllerV4* vehicle, DVS_CarControllerV4* defaultVehicle);

  // The store key of one stat of a vehicle: its object's name and the suffix.
  static std::string Key(const DVS_CarControllerV4& vehicle, std::string_view suffix);
};

}  // namespace cw
