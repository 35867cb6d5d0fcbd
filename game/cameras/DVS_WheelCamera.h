#pragma once
// The anchor of the wheel view: an object low on the vehicle's side by a wheel. The player
// camera finds it below the vehicle and holds its rig here in WHEEL mode.

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_WheelCamera final : public DVS_Core {
  CW_COMPONENT(DVS_WheelCamera)
};

}  // namespace cw
