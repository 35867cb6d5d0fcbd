#pragma once
// The static face of the vehicle simulation for the dashboard buttons, the game modes and
// the example scripts: control scheme, handling preset, the player vehicle, camera, replay,
// transport, vehicle shortcuts and skid marks.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

class DVS_CarControllerV4;

struct DVS_API {
  static void SetMobileController(DVS_Settings::MobileController kind);
  static void SetBehavior(int index);

  // A copy of the template at the pose, active; registered as the player's when asked.
  static DVS_CarControllerV4* SpawnVehicle(const DVS_CarControllerV4* vehicle, const Vector3& position,
                                           const Quaternion& rotation, bool registerAsPlayerVehicle,
                                           bool isControllable, bool isEngineRunning);

  static void RegisterPlayerVehicle(DVS_CarControllerV4* vehicle);
  static void RegisterPlayerVehicle(DVS_CarControllerV4* vehicle, bool isControllable);
  static void RegisterPlayerVehicle(DVS_CarControllerV4* vehicle, bool isControllable, bool engineState);
  static void DeRegisterPlayerVehicle();

  static void StartStopRecord();
  static void StartStopReplay();
  static void StopRecordReplay();
  static void ChangeCamera();

  static void Transport(const Vector3& position, const Quaternion& rotation);
  static void Transport(DVS_CarControllerV4* vehicle, const Vector3& position, const Quaternion& rotation);

  static void SetControl(DVS_CarControllerV4* vehicle, bool state);
  static void SetEngine(DVS_CarControllerV4* vehicle, bool state);
  // Asks the vehicle's damage record (the active player vehicle's, without one) to repair.
  static void Repair(DVS_CarControllerV4* vehicle);
  static void Repair();
  // Forgets the skid marks of every ground, or of one.
  static void CleanSkidmarks();
  static void CleanSkidmarks(int groundIndex);
};

}  // namespace cw
