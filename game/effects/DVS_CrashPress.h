#pragma once
// A press of the proving ground: its head pushed up and down along its own up axis.

#include "game/effects/DVS_CrashObstacle.h"

namespace cw {

class DVS_CrashPress final : public DVS_CrashObstacle {
  CW_COMPONENT(DVS_CrashPress)

 public:
  float length = 1.0f;  // m/s² of push at the stroke's peak
  float speed = 1.0f;   // rad/s of the stroke's sine

  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
