#pragma once
// The static face of the vehicle simulation for the dashboard buttons, the game modes and
// the example scripts: control scheme, handling preset, vehicle shortcuts and skid marks.

#include "game/vehicle/DVS_Settings.h"

namespace cw {

class DVS_CarControllerV4;

struct DVS_API {
  static void SetMobileController(DVS_Settings::MobileController kind);
  static void SetBehavior(int index);
  static void SetControl(DVS_CarControllerV4* vehicle, bool state);
  static void SetEngine(DVS_CarControllerV4* vehicle, bool state);
  // Forgets the skid marks of every ground, or of one.
  static void CleanSkidmarks();
  static void CleanSkidmarks(int groundIndex);
};

}  // namespace cw
