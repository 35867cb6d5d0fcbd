#pragma once
// One point of an AI waypoint loop: the speed to arrive at and how near counts as passed.

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_Waypoint final : public DVS_Core {
  CW_COMPONENT(DVS_Waypoint)

 public:
  float targetSpeed = 240.0f;  // km/h to arrive at
  float radius = 20.0f;        // metres: nearer than this the waypoint is passed

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
