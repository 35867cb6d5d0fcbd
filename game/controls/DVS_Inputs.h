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
    v("throttleInput", throttleInput);
    v("brakeInput", brakeInput);
    v("steerInput", steerInput);
    v("clutchInput", clutchInput);
    v("handbrakeInput", handbrakeInput);
    v("boostInput", boostInput);
    v("gearInput", gearInput);
    v("orbitX", orbitX);
    v("orbitY", orbitY);
    v("scroll", scroll);
  }
};

}  // namespace cw
