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
