#pragma once
// A braking zone before a junction or a bend: an AI driver nearer than `distance` and faster
// than `targetSpeed` brakes fully. Its volume is a trigger, so the obstacle rays pass through.

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_AIBrakeZone final : public DVS_Core {
  CW_COMPONENT(DVS_AIBrakeZone)

 public:
  float targetSpeed = 50.0f;  // km/h
  float distance = 100.0f;    // metres from the zone's centre at which it starts to hold

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
