#pragma once
// What the physics world's source files share and nothing outside them needs: limits, the
// lookups from Bullet's objects back to ours, and the contact records. Private to
// engine/physics; the world itself is split along its parts (PhysicsWorld.cpp: filtering,
// continuous collision and the world; PhysicsRegistration.cpp; PhysicsStep.cpp;
// PhysicsContacts.cpp; PhysicsQueries.cpp).

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace cw {

// Manifold points farther apart than this are not touching.
constexpr float kContactSlop = 0.005f;
// Rays and sweeps asked for an infinite length stop here.
constexpr float kQueryReach = 1.0e5f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// How far ahead (a fraction of its half size) a moving body's broadphase box reaches.
constexpr float kBroadphasePrediction = 0.15f;
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1u;

inline PhysicsObjectTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsObjectTag*>(object->getUserPointer()) : nullptr;
}

inline Collider* ShapeCollider(const btCollisionShape* shape) {
  return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

inline bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
  return p.x == p2.x && p.y == p2.y && p.z == p2.z && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

// A transform's pose in the world without working its matrix out now: a root's world pose is
// its local one, as it was set (its matrix is made when something asks for it).
inline void PoseOf(const Transform& t, Vector3& position, Quaternion& rotation) {
  if (t.parent()) {
    position = t.position();
    rotation = t.rotation();
  } else {
    position = t.localPosition();
    rotation = t.localRotation();
  }
}

// Whether a transform still stands where the world last wrote it.
inline bool StandsAsWritten(const Transform& t, const Vector3& writtenPosition, const Quaternion& writtenRotation) {
  Vector3 position;
  Quaternion rotation;
  PoseOf(t, position, rotation);
  return SamePose(position, rotation, writtenPosition, writtenRotation);
}

// The collider's shape pose in the world: its object's pose with the shape centre applied.
inline void ColliderWorldPose(const Collider& collider, const Vector3& center, Vector3& position,
                              Quaternion& rotation) {
  const Transform* t = collider.transform();
  rotation = t->rotation();
  position = t->position() + rotation * Vector3::Scale(t->lossyScale(), center);
}

// ---------------------------------------------------------------- contact records

struct PhysicsWorld::ContactRecord {
  uint64_t key;
  Vector3 point;
  Vector3 normal;  // toward the pair's first collider
  float separation;
  float impulse;
};

struct PhysicsWorld::ContactPairRecord {
  uint64_t key;
  uint32_t firstId, secondId;
  bool trigger;
  uint32_t begin, count;  // in points_
  Vector3 impulse;        // on the first collider
};

}  // namespace cw
