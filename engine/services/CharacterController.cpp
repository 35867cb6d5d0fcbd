#include "engine/services/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

CW_REGISTER_COMPONENT(CharacterController);

namespace {
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;
}  // namespace

void CharacterController::Awake() {
  CapsuleCollider* capsule = GetComponent<CapsuleCollider>();
  if (!capsule) capsule = gameObject()->AddComponent<CapsuleCollider>();
  capsule->radius = radius;
  capsule->height = height;
  capsule->direction = 1;
  capsule->center = Vector3(0.0f, height * 0.5f, 0.0f);
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) body = gameObject()->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  state_.body = body;
}

float CharacterController::cosSlope() const { return std::cos(slopeLimit * Mathf::Deg2Rad); }

bool CharacterController::Sweep(const Vector3& foot, const Vector3& direction, float distance, RaycastHit& hit) const {
  const Vector3 bottom = foot + Vector3(0.0f, radius, 0.0f);
  const Vector3 top = foot + Vector3(0.0f, std::max(height - radius, radius), 0.0f);
  return PhysicsWorld::Get().CapsuleCast(bottom, top, radius, direction, distance,
                                         static_cast<uint32_t>(collisionMask), QueryTriggerInteraction::Ignore,
                                         state_.body, hit);
}

// Moves along `motion`, and on each contact goes on along what is left of it in the plane of
// what was met. With `wallsUpright` steep faces count as upright walls, so pushing into a
// steep bank never climbs it.
Vector3 CharacterController::Slide(Vector3 foot, const Vector3& motion, bool wallsUpright, int& flags) const {
  Vector3 remaining = motion;
  const float walkable = cosSlope();
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = remaining.magnitude();
    if (length < kTiny) break;
    const Vector3 direction = remaining / length;
    RaycastHit hit;
    if (!Sweep(foot, direction, length + skinWidth, hit)) {
      foot += remaining;
      break;
    }
    const float travel = std::max(hit.distance - skinWidth, 0.0f);
    foot += direction * travel;
    remaining -= direction * travel;
    Vector3 normal = hit.normal;
    if (normal.y >= walkable) {
      flags |= kCollidedBelow;
    } else if (normal.y < -0.5f) {
      flags |= kCollidedAbove;
    } else {
      flags |= kCollidedSides;
    }
    if (wallsUpright && normal.y < walkable) {
      normal.y = 0.0f;
      if (normal.sqrMagnitude() < kTiny) break;
      normal = normal.normalized();
    }
    remaining -= normal * Vector3::Dot(remaining, normal);
  }
  return foot;
}

// The capsule's round bottom meets the edge of a kerb with a slanting normal; what counts is
// the faces either side of that point, looked at by short rays just off the edge.
bool CharacterController::StandsOn(const Vector3& foot, const Vector3& contact) const {
  Vector3 across(foot.x - contact.x, 0.0f, foot.z - contact.z);
  const float length = across.magnitude();
  if (length < kTiny) return false;
  across = across * (0.01f / length);
  const float walkable = cosSlope();
  for (const float side : {1.0f, -1.0f}) {
    RaycastHit ground;
    const Vector3 from = contact + across * side + Vector3(0.0f, 0.05f, 0.0f);
    if (PhysicsWorld::Get().RaycastIgnoring(from, Vector3::down, 0.1f, static_cast<uint32_t>(collisionMask),
                                            state_.body, ground) &&
        ground.normal.y >= walkable) {
      return true;
    }
  }
  return false;
}

int CharacterController::Move(const Vector3& motion) {
  Transform* moved = transform();
  const Vector3 start = moved->position();
  const bool wasGrounded = state_.grounded;
  const float walkable = cosSlope();
  const Vector3 horizontal(motion.x, 0.0f, motion.z);
  int flags = kCollidedNone;
  Vector3 foot = start;

  // Up by a step's height first, so a kerb in the way is passed over instead of met.
  float lift = 0.0f;
  if (wasGrounded && horizontal.sqrMagnitude() > kTiny * kTiny) {
    RaycastHit hit;
    lift = Sweep(foot, Vector3::up, stepOffset + skinWidth, hit) ? std::max(hit.distance - skinWidth, 0.0f) : stepOffset;
    foot.y += lift;
  }
  foot = Slide(foot, horizontal, true, flags);
  if (motion.y > 0.0f) foot = Slide(foot, Vector3(0.0f, motion.y, 0.0f), false, flags);

  // Then down: the lift, the fall, and on the ground as far again as a step, so walking down
  // stairs or a slope keeps the feet on it.
  const float fall = std::max(-motion.y, 0.0f);
  const float snap = wasGrounded && motion.y <= 0.0f ? stepOffset : 0.0f;
  const float down = lift + fall + snap;
  state_.grounded = false;
  if (down > 0.0f) {
    RaycastHit hit;
    if (Sweep(foot, Vector3::down, down + skinWidth, hit)) {
      foot.y -= std::max(hit.distance - skinWidth, 0.0f);
      if (hit.normal.y >= walkable || StandsOn(foot, hit.point)) {
        state_.grounded = true;
        state_.groundNormal = hit.normal;
        flags |= kCollidedBelow;
      } else if (wasGrounded && foot.y > start.y + kTiny) {
        // Stepped onto ground too steep to stand on, higher up: no step taken.
        foot = start;
        state_.grounded = true;
        flags |= kCollidedSides;
      }
    } else {
      foot.y -= lift + fall;
    }
  }

  moved->SetPosition(foot);
  const float dt = Time::deltaTime();
  state_.velocity = dt > 0.0f ? (foot - start) / dt : Vector3::zero;
  state_.flags = flags;
  return flags;
}

void CharacterController::Teleport(const Vector3& foot) {
  transform()->SetPosition(foot);
  state_.velocity = Vector3::zero;
  state_.grounded = false;
  if (state_.body) Physics::SyncTransforms();
}

void CharacterController::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, radius);
  CW_FIELD(v, height);
  CW_FIELD(v, stepOffset);
  CW_FIELD(v, slopeLimit);
  CW_FIELD(v, skinWidth);
  CW_FIELD(v, collisionMask);
}

}  // namespace cw
