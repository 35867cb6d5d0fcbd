#pragma once
// The physics world's own records for bodies, colliders and joints, and the conversions
// between our math and Bullet's. Private to engine/physics.
//
// Bullet's vector and quaternion algebra is the same component algebra as ours (the same
// cross product, the same Hamilton product), so values map 1:1; the handedness is only a
// matter of how the axes are read.

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelRayShapes.h"

namespace cw {

class Collider;
class ConfigurableJoint;
class Rigidbody;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// The edges between a ground's triangles that are inside its surface, so that a body sliding
// or rolling across them is not knocked by a triangle's own edge. Kept with what the shape
// reads (`data`: the mesh, when there is one).
struct GroundEdges {
  std::shared_ptr<const void> data;
  btTriangleInfoMap map;
};

// What a Bullet collision object stands for; kept in its user pointer.
struct PhysicsObjectTag {
  Rigidbody* body = nullptr;      // the body this object is, or follows (attached triggers)
  Collider* collider = nullptr;   // the one collider of a static or trigger object; null for a body
  bool isBody = false;            // a compound of a body's colliders
};

// The fields a collider's shape is built from; a change rebuilds the shape.
struct ShapeKey {
  float values[10] = {};
  const void* data = nullptr;
  uint32_t version = 0;
  // Compared bit for bit: every collider's key is checked each step.
  bool operator==(const ShapeKey& other) const {
    return std::memcmp(values, other.values, sizeof(values)) == 0 && data == other.data && version == other.version;
  }
};

struct ColliderState : ColliderPlacement {
  Collider* owner = nullptr;
  uint32_t id = 0;                 // slot and generation, stable while registered
  bool wheel = false;              // a wheel: listed, but has no shape
  bool trigger = false;            // isTrigger when the shape was placed
  int layer = 0;                   // the object's layer and the excluded layers last seen: a
  uint32_t exclude = 0;            // change re-decides the pairs already in contact
  int childIndex = -1;             // in the body's compound
  ShapeKey key;
  Vector3 scale = Vector3::one;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btStridingMeshInterface> mesh;  // triangle data the mesh shape reads
  std::vector<float> heights;      // heightfield samples the terrain shape reads
  std::shared_ptr<const void> keepAlive;  // the mesh data the shape points into
  // Static colliders and triggers are objects of their own.
  std::unique_ptr<btCollisionObject> object;
  PhysicsObjectTag tag;
  bool inWorld = false;
  Matrix4x4 placedMatrix;          // the transform matrix when last placed (static objects)
  btTransform bodyLocal = btTransform::getIdentity();  // pose relative to the body (attached triggers)
};

// The triangles of one mesh under a vehicle's wheels, gathered for a box somewhat larger than
// the wheels' rays need, so that the steps after reuse them until the rays leave that box (or
// the mesh changes or moves) rather than walk the mesh's tree each step.
struct WheelGroundCache {
  static constexpr int kMaxTriangles = 128;
  const btCollisionObject* mesh = nullptr;  // null: nothing cached
  const btCollisionShape* shape = nullptr;
  uint32_t colliderId = 0;
  ShapeKey key;
  btTransform pose;      // the mesh's pose when gathered
  Vector3 min, max;      // the world box gathered for, m
  int count = 0;
  float widestX = 0.0f;  // m: the widest of the triangles along the mesh's x, which orders them
  WheelRayTriangle triangle[kMaxTriangles];
};

// The objects at rest around a vehicle's wheels: the statics and sleeping bodies, which the
// broadphase keeps in a tree of their own (any of them moved goes back to the moving tree).
// Gathered for a box larger than the wheels' rays need, and kept while the rays stay in it and
// that tree holds the same objects (the world's resting generation).
struct WheelRestingNeighbours {
  static constexpr int kMaxObjects = 32;
  uint64_t generation = 0;  // 0: nothing kept
  Vector3 min, max;         // the world box gathered for, m
  int count = 0;
  const btCollisionObject* objects[kMaxObjects] = {};
};

struct RigidbodyState {
  Rigidbody* owner = nullptr;
  bool registered = false;
  bool dirty = true;               // compound, mass or flags to rebuild
  bool sleepWhenMade = false;      // Sleep() came before the body was made
  int depth = 0;                   // hierarchy depth: parents are written back first
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  PhysicsObjectTag tag;
  bool inWorld = false;
  std::vector<Collider*> colliders;  // compound children, in child order
  std::vector<Collider*> attached;   // every collider attached (triggers and wheels included)
  int attachedWheels = 0;            // of them, wheels (no shape, nothing to place)
  WheelReach wheelReach;             // of the wheels stepped with this body

  Vector3 centerOfMass = Vector3::zero;  // body local
  Vector3 inertia = Vector3::one;
  // Pending values while there is no Bullet body yet.
  Vector3 velocity = Vector3::zero;
  Vector3 angularVelocity = Vector3::zero;

  // Gathered forces, applied at the next step.
  Vector3 force = Vector3::zero;          // N
  Vector3 impulse = Vector3::zero;        // N·s
  Vector3 acceleration = Vector3::zero;   // m/s²
  Vector3 velocityChange = Vector3::zero; // m/s
  Vector3 torque = Vector3::zero;
  Vector3 angularImpulse = Vector3::zero;
  Vector3 angularAcceleration = Vector3::zero;
  Vector3 angularVelocityChange = Vector3::zero;
  bool hasForces = false;

  bool hasTargetPosition = false;
  bool hasTargetRotation = false;
  Vector3 targetPosition;
  Quaternion targetRotation;

  // Poses before and after the last step, for interpolation.
  Vector3 previousPosition, currentPosition;
  Quaternion previousRotation, currentRotation;
  // What the transform read after the world last wrote it: anything else was moved by hand.
  Vector3 writtenPosition;
  Quaternion writtenRotation;
  bool written = false;
  // Asleep at `restingPose` (Bullet's) since a write-back found nothing to write: while it
  // sleeps there, nothing is. Cleared wherever the world sets the body's pose itself.
  bool resting = false;
  btTransform restingPose;

  // Velocities before the step, for the relative velocity of new contacts.
  Vector3 stepVelocity, stepAngularVelocity;

  // Of a vehicle: the ground triangles under its wheels (made when its wheels first meet a mesh).
  std::unique_ptr<WheelGroundCache> wheelGround;
  // Of a vehicle: the resting objects around its wheels (made when its wheels first step).
  std::unique_ptr<WheelRestingNeighbours> wheelResting;
};

}  // namespace cw
