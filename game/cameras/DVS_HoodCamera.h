#pragma once
// The anchor of the driver's-seat view: an object inside the vehicle at the driver's eyes. The
// player camera finds it below the vehicle and hangs its rig here in FPS mode. An anchor may
// carry a rigid body on a configurable joint (a head that sways with the body); the joint is
// tied to the vehicle's body when it has no body of its own to hang on.

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_HoodCamera final : public DVS_Core {
  CW_COMPONENT(DVS_HoodCamera)

 public:
  // Steps the rigid body (if any) once without interpolation, so the view does not swing in
  // from where the body was drawn last (the player camera asks for it when it enters FPS).
  void ResetInterpolation();
  void StartResetInterpolation() { ResetInterpolation(); }

  void Awake() override;
};

}  // namespace cw
