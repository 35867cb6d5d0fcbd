#pragma once
// The shared part of the proving ground's moving crash obstacles (hammer, press, shredder): at
// start the obstacle hangs its configurable joint on a kinematic hinge body made at its hinge
// point; each physics step the obstacle pushes itself (see the three kinds).

#include <string_view>

#include "game/vehicle/DVS_Core.h"

namespace cw {

class Rigidbody;

class DVS_CrashObstacle : public DVS_Core {
 public:
  Ptr<Transform> hingePoint;  // where the joint's hinge body is made

  void Start() override;
  // Set-up aid: a "Hinge Point" child at the obstacle's origin, when it has none.
  void CreateHingePoint();
  void VisitFields(FieldVisitor& v) override;

 protected:
  Rigidbody* body() const;
  // Whether the obstacle stops moving when it finds no joint (the hammer does).
  virtual bool disableWithoutJoint() const { return false; }

 private:
  struct State {
    Ptr<Rigidbody> body;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

}  // namespace cw
