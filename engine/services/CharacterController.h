#pragma once
// CharacterController: a capsule that moves by sweeping rather than by forces. It slides along
// walls, climbs steps up to `stepOffset` and slopes up to `slopeLimit`, stands on the ground
// and follows it down steps and slopes. Its object's position is the capsule's foot.
//
// It carries a kinematic body and a capsule collider of its size (added at Awake when
// missing), so triggers see it and a vehicle meets it; its own sweeps pass through that body
// and through triggers.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"

namespace cw {

class CapsuleCollider;
class Rigidbody;

enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterController final : public Component {
  CW_COMPONENT(CharacterController)

 public:
  // ---- settings ----
  float radius = 0.3f;       // m
  float height = 1.8f;       // m, foot to crown, caps included
  float stepOffset = 0.35f;  // m: the highest kerb or stair it walks up
  float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
  float skinWidth = 0.02f;   // m kept between the capsule and what it meets
  int collisionMask = static_cast<int>(LayerMask::kDefaultRaycastLayers);

  // Moves by `motion` (metres, world), sliding and stepping; returns the CollisionFlags met.
  int Move(const Vector3& motion);
  // Places the foot at a point at once (a spawn or a start point).
  void Teleport(const Vector3& foot);

  // ---- state ----
  bool isGrounded() const { return state_.grounded; }
  Vector3 velocity() const { return state_.velocity; }  // m/s over the last Move
  Vector3 groundNormal() const { return state_.groundNormal; }
  int collisionFlags() const { return state_.flags; }

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool Sweep(const Vector3& foot, const Vector3& direction, float distance, struct RaycastHit& hit) const;
  Vector3 Slide(Vector3 foot, const Vector3& motion, bool wallsUpright, int& flags) const;
  bool StandsOn(const Vector3& foot, const Vector3& contact) const;
  float cosSlope() const;

  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    Rigidbody* body = nullptr;
    bool grounded = false;
    Vector3 velocity;
    Vector3 groundNormal = Vector3::up;
    int flags = 0;
  } state_;
};

}  // namespace cw
