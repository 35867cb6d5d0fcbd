#pragma once
// One frame of driver input, as the input manager gathers it and a vehicle reads it.

#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"

namespace cw {

struct DVS_Inputs {
  float throttleInput = 0.0f;
  float brakeInput = 0.0f;
  float steerInput = 0.0f;
  float clutchInput = 0.0f;
  float handbrakeInput = 0.0f;
  float boostInput = 0.0f;
  int gearInput = 0;
  float orbitX = 0.0f;
  float orbitY = 0.0f;
  Vector2 scroll;

  // A driver's pedals, steering and handbrake, with everything else at rest.
  static DVS_Inputs Driving(float throttle, float brake = 0.0f, float steer = 0.0f, float handbrake = 0.0f) {
    DVS_Inputs record;
    record.throttleInput = throttle;
    record.brakeInput = brake;
    record.steerInput = steer;
    record.handbrakeInput = handbrake;
    return record;
  }

  void VisitFields(FieldVisitor& v) {
    CW_FIELD(v, throttleInput);
    CW_FIELD(v, brakeInput);
    CW_FIELD(v, steerInput);
    CW_FIELD(v, clutchInput);
    CW_FIELD(v, handbrakeInput);
    CW_FIELD(v, boostInput);
    CW_FIELD(v, gearInput);
    CW_FIELD(v, orbitX);
    CW_FIELD(v, orbitY);
    CW_FIELD(v, scroll);
  }
};

}  // namespace cw
