#pragma once
// A shredder of the proving ground: a roller kept turning about `direction` on its hinge.

#include "engine/math/Vector3.h"
#include "game/effects/DVS_CrashObstacle.h"

namespace cw {

class DVS_CrashShredder final : public DVS_CrashObstacle {
  CW_COMPONENT(DVS_CrashShredder)

 public:
  Vector3 direction = Vector3::zero;  // the turn's axis in the roller's frame
  float force = 1.0f;                 // rad/s² of turning push

  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
