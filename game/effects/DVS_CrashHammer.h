#pragma once
// A swinging hammer of the proving ground: pushed to and fro along `torque` on its hinge.

#include "engine/math/Vector3.h"
#include "game/effects/DVS_CrashObstacle.h"

namespace cw {

class DVS_CrashHammer final : public DVS_CrashObstacle {
  CW_COMPONENT(DVS_CrashHammer)

 public:
  Vector3 torque = Vector3::zero;  // m/s² of push at full swing, in the hammer's frame
  float length = 1.0f;             // scale of the push
  float speed = 1.0f;              // rad/s of the swing's sine

  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  bool disableWithoutJoint() const override { return true; }
};

}  // namespace cw
