// The physics world's queries: rays, sphere sweeps and overlaps against the world, and the
// wheels' rays against the few neighbours gathered for their vehicle.

#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

namespace cw {

// ---------------------------------------------------------------- queries

struct PhysicsQueryFilter {
  uint32_t mask;
  bool triggers;
  const Rigidbody* ignore;

  bool Accepts(const Collider* collider) const {
    if (!collider) return false;
    const ColliderState& s = *collider->state();
    if (s.wheel || (!triggers && s.trigger) || (ignore && s.body == ignore)) return false;
    const int layer = collider->gameObject()->layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
  }
  bool AcceptsObject(const btCollisionObject* object) const {
    const PhysicsObjectTag* tag = TagOf(object);
    if (!tag) return false;
    if (ignore && tag->body == ignore) return false;
    return tag->collider ? Accepts(tag->collider) : true;
  }
};

namespace {

// A ray against a box, exactly: the slab test in the box's own frame. Bullet casts rays at
// convex shapes iteratively, to a tolerance that grows with the shape, so against a large box
// (a ground slab kilometres wide) it reports hits decimetres off or misses them. Gives the
// fraction along from..to and the face normal in world space; a ray that starts inside
// the box does not meet it. The box comes as its axes and offset (WheelRayBox), so a vehicle's
// rays share one inverse of its pose.
bool RayBoxExact(const WheelRayBox& box, const btVector3& from, const btVector3& to, btScalar& fraction,
                 btVector3& normal) {
  const Vector3 f = FromBt(from), t = FromBt(to);
  const Vector3 a(Vector3::Dot(box.axes[0], f) + box.offset.x, Vector3::Dot(box.axes[1], f) + box.offset.y,
                  Vector3::Dot(box.axes[2], f) + box.offset.z);
  const Vector3 d = Vector3(Vector3::Dot(box.axes[0], t) + box.offset.x, Vector3::Dot(box.axes[1], t) + box.offset.y,
                            Vector3::Dot(box.axes[2], t) + box.offset.z) - a;
  btScalar enter = 0.0f, leave = 1.0f;
  int axis = -1;
  btScalar side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] < -box.half[i] || a[i] > box.half[i]) return false;
      continue;
    }
    const btScalar t0 = (-box.half[i] - a[i]) / d[i];
    const btScalar t1 = (box.half[i] - a[i]) / d[i];
    const btScalar near = std::min(t0, t1), far = std::max(t0, t1);
    if (near > enter) {
      enter = near;
      axis = i;
      side = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside: like Bullet's own cast, the box is not met
  fraction = enter;
  normal = ToBt(box.axes[axis] * side);
  return true;
}

// A box at `pose`, for RayBoxExact.
WheelRayBox BoxAt(const btTransform& pose, const btBoxShape& shape, int child) {
  const btMatrix3x3& basis = pose.getBasis();
  WheelRayBox box;
  for (int i = 0; i < 3; ++i) box.axes[i] = FromBt(basis.getColumn(i));
  const Vector3 origin = FromBt(pose.getOrigin());
  box.offset = -Vector3(Vector3::Dot(box.axes[0], origin), Vector3::Dot(box.axes[1], origin),
                        Vector3::Dot(box.axes[2], origin));
  box.half = FromBt(shape.getHalfExtentsWithMargin());
  box.child = child;
  return box;
}

// Whether a shape is hit as boxes (a box, or a compound of boxes alone).
bool MadeOfBoxes(const btCollisionShape* shape) {
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) return true;
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  }
  return true;
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsWorld& world, const PhysicsQueryFilter& filter, const btVector3& from, const btVector3& to)
      : world(world), filter(filter), from(from), to(to) {}
  const PhysicsWorld& world;
  const PhysicsQueryFilter& filter;
  btVector3 from, to;
  Collider* collider = nullptr;
  btVector3 normal;
  int triangle = -1;

  // The closest hit as the query's answer, along `direction` (unit) out to `reach` metres.
  bool Report(const Vector3& origin, const Vector3& direction, float reach, RaycastHit& hit) const {
    if (!collider) return false;
    hit.collider = collider;
    hit.distance = m_closestHitFraction * reach;
    hit.point = origin + direction * hit.distance;
    hit.normal = FromBt(normal).normalized();
    hit.triangleIndex = triangle;
    return true;
  }

  // Boxes, and bodies made only of boxes, are hit here exactly and skipped by Bullet.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.AcceptsObject(object)) return false;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!MadeOfBoxes(shape)) return true;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      HitBox(object, BoxAt(object->getWorldTransform(), *static_cast<const btBoxShape*>(shape), -1));
      return false;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      HitBox(object, BoxAt(object->getWorldTransform() * compound->getChildTransform(i),
                           *static_cast<const btBoxShape*>(compound->getChildShape(i)), i));
    }
    return false;
  }
  // A box gathered for a vehicle's rays, whose collider the filter was asked about at the
  // gathering: the answer stands as addSingleResult would give it, without the lookups.
  void HitGatheredBox(const btCollisionObject* object, const WheelRayBox& box) {
    if ((filter.mask & box.layerBit) == 0) return;
    btScalar fraction;
    btVector3 worldNormal;
    if (!RayBoxExact(box, from, to, fraction, worldNormal) || fraction >= m_closestHitFraction) return;
    m_closestHitFraction = fraction;
    m_collisionObject = object;
    collider = box.collider;
    normal = worldNormal;
    triangle = -1;  // a box has no triangles, and a body's child is not one
  }
  void HitBox(const btCollisionObject* object, const WheelRayBox& box) const {
    btScalar fraction;
    btVector3 worldNormal;
    if (!RayBoxExact(box, from, to, fraction, worldNormal)) return;
    btCollisionWorld::LocalShapeInfo info{-1, box.child};
    btCollisionWorld::LocalRayResult result(object, box.child >= 0 ? &info : nullptr, worldNormal, fraction);
    const_cast<RayCallback*>(this)->addSingleResult(result, true);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = world.ResolveCollider(result.m_collisionObject, index);
    if (!filter.Accepts(hit)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider = hit;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    const PhysicsObjectTag* tag = TagOf(result.m_collisionObject);
    triangle = tag && !tag->isBody ? index : -1;
    return m_closestHitFraction;
  }
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const PhysicsWorld& world, const PhysicsQueryFilter& filter) : world(world), filter(filter) {}
  const PhysicsWorld& world;
  const PhysicsQueryFilter& filter;
  Collider* collider = nullptr;
  btVector3 normal, point;
  int triangle = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = world.ResolveCollider(result.m_hitCollisionObject, index);
    if (!filter.Accepts(hit)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    collider = hit;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    point = result.m_hitPointLocal;
    const PhysicsObjectTag* tag = TagOf(result.m_hitCollisionObject);
    triangle = tag && !tag->isBody ? index : -1;
    return m_closestHitFraction;
  }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsWorld& world, const btCollisionObject* self, const PhysicsQueryFilter& filter,
                  std::span<Collider*> results)
      : world(world), self(self), filter(filter), results(results) {}
  const PhysicsWorld& world;
  const btCollisionObject* self;
  const PhysicsQueryFilter& filter;
  std::span<Collider*> results;
  int count = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && filter.AcceptsObject(object);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    const bool firstIsSelf = wrap0->getCollisionObject() == self;
    const btCollisionObject* other = firstIsSelf ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    Collider* hit = world.ResolveCollider(other, firstIsSelf ? index1 : index0);
    if (!filter.Accepts(hit)) return 0;
    for (int i = 0; i < count; ++i) {
      if (results[static_cast<size_t>(i)] == hit) return 0;
    }
    if (static_cast<size_t>(count) < results.size()) results[static_cast<size_t>(count++)] = hit;
    return 0;
  }
};

}  // namespace

// ---------------------------------------------------------------- queries

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction triggers) const {
  switch (triggers) {
    case QueryTriggerInteraction::Ignore: return false;
    case QueryTriggerInteraction::Collide: return true;
    default: return queriesHitTriggers;
  }
}

bool PhysicsWorld::RayQuery(const Vector3& from, const Vector3& dir, float maxDist, const PhysicsQueryFilter& filter,
                            RaycastHit& hit) {
  const Vector3 direction = dir.normalized();
  if (direction == Vector3::zero || !(maxDist > 0.0f)) return false;
  Flush();
  const float reach = std::min(maxDist, kQueryReach);
  const btVector3 a = ToBt(from);
  const btVector3 b = ToBt(from + direction * reach);
  RayCallback callback(*this, filter, a, b);
  world_->rayTest(a, b, callback);
  return callback.Report(from, direction, reach, hit);
}

bool PhysicsWorld::SweepQuery(const Vector3& from, float radius, const Vector3& dir, float maxDist,
                              const PhysicsQueryFilter& filter, RaycastHit& hit) {
  const Vector3 direction = dir.normalized();
  if (direction == Vector3::zero || !(maxDist > 0.0f) || !(radius > 0.0f)) return false;
  Flush();
  const float reach = std::min(maxDist, kQueryReach);
  querySphere_->setUnscaledRadius(radius);
  const btTransform a(btMatrix3x3::getIdentity(), ToBt(from));
  const btTransform b(btMatrix3x3::getIdentity(), ToBt(from + direction * reach));
  SweepCallback callback(*this, filter);
  world_->convexSweepTest(querySphere_.get(), a, b, callback, 0.0f);
  if (!callback.collider) return false;
  hit.collider = callback.collider;
  hit.distance = callback.m_closestHitFraction * reach;
  hit.point = FromBt(callback.point);
  hit.normal = FromBt(callback.normal).normalized();
  hit.triangleIndex = callback.triangle;
  return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
  const PhysicsQueryFilter filter{layerMask, HitTriggers(triggers), nullptr};
  return RayQuery(origin, direction, maxDistance, filter, hit);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
  const PhysicsQueryFilter filter{layerMask, HitTriggers(triggers), nullptr};
  return SweepQuery(origin, radius, direction, maxDistance, filter, hit);
}

bool PhysicsWorld::RaycastIgnoring(const Vector3& from, const Vector3& dir, float maxDist, uint32_t mask,
                                   const Rigidbody* ignore, RaycastHit& hit) {
  const PhysicsQueryFilter filter{mask, false, ignore};
  if (ignore && ignore == wheelNeighbours_.body && !wheelNeighbours_.overflow) {
    return NeighbourRayQuery(from, dir, maxDist, filter, hit);
  }
  return RayQuery(from, dir, maxDist, filter, hit);
}

namespace {

// Collects the objects whose broadphase bounds meet a box, bar those the filter turns away
// (the vehicle's own body among them, by identity).
struct NeighbourGatherer final : btBroadphaseAabbCallback {
  NeighbourGatherer(const PhysicsQueryFilter& filter, const btCollisionObject** objects, int capacity)
      : filter(filter), objects(objects), capacity(capacity) {}
  const PhysicsQueryFilter& filter;
  const btCollisionObject** objects;
  int capacity;
  int count = 0;
  bool overflow = false;

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.AcceptsObject(object)) return true;
    if (count == capacity) {
      overflow = true;
      return false;
    }
    objects[count++] = object;
    return true;
  }
};

// Hands each leaf of a broadphase tree that meets a box to a broadphase callback.
struct LeafForwarder final : btDbvt::ICollide {
  explicit LeafForwarder(btBroadphaseAabbCallback& callback) : callback(callback) {}
  btBroadphaseAabbCallback& callback;
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

// Collects every object of a tree's leaves that meet a box, unfiltered.
struct RestingGatherer final : btDbvt::ICollide {
  explicit RestingGatherer(WheelRestingNeighbours& store) : store(store) {}
  WheelRestingNeighbours& store;
  bool overflow = false;
  void Process(const btDbvtNode* leaf) override {
    if (store.count == WheelRestingNeighbours::kMaxObjects) {
      overflow = true;
      return;
    }
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    store.objects[store.count++] = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  }
};

// Copies the triangles a mesh reports into the neighbours' store, after those already there.
struct TriangleGatherer final : btTriangleCallback {
  TriangleGatherer(WheelRayTriangle* store, int used, int capacity)
      : store(store), count(used), capacity(capacity) {}
  WheelRayTriangle* store;
  int count;
  int capacity;
  bool overflow = false;

  void processTriangle(btVector3* corners, int part, int index) override {
    if (count == capacity) {
      overflow = true;
      return;
    }
    const Vector3 a = FromBt(corners[0]), b = FromBt(corners[1]), c = FromBt(corners[2]);
    const btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    store[count++] = {a, b, c, Vector3::Min(a, Vector3::Min(b, c)), Vector3::Max(a, Vector3::Max(b, c)),
                      FromBt(normal), corners[0].dot(normal), part, index};
  }
};

// A ray from..to (in the mesh's frame) against one triangle, as Bullet's own triangle ray test
// has it (btTriangleRaycastCallback): the crossing of the triangle's plane inside its edges,
// closer than `closest`; the normal faces the ray's start unless the flags keep it as wound.
bool RayTriangle(const btVector3& from, const btVector3& to, const WheelRayTriangle& t,
                 unsigned flags, btScalar closest, btScalar& fraction, btVector3& normal) {
  const btVector3 v0 = ToBt(t.a), v1 = ToBt(t.b), v2 = ToBt(t.c);
  btVector3 n = ToBt(t.normal);
  const btScalar plane = t.plane;
  const btScalar a = n.dot(from) - plane;
  const btScalar b = n.dot(to) - plane;
  if (a * b >= 0.0f) return false;
  if ((flags & btTriangleRaycastCallback::kF_FilterBackfaces) != 0 && a <= 0.0f) return false;
  const btScalar distance = a / (a - b);
  if (!(distance < closest)) return false;
  const btScalar tolerance = n.length2() * btScalar(-0.0001);
  btVector3 point;
  point.setInterpolate3(from, to, distance);
  const btVector3 p0 = v0 - point, p1 = v1 - point, p2 = v2 - point;
  if (p0.cross(p1).dot(n) < tolerance || p1.cross(p2).dot(n) < tolerance || p2.cross(p0).dot(n) < tolerance) {
    return false;
  }
  n.normalize();
  const bool flip = (flags & btTriangleRaycastCallback::kF_KeepUnflippedNormal) == 0 && a <= 0.0f;
  normal = flip ? -n : n;
  fraction = distance;
  return true;
}

}  // namespace

void PhysicsWorld::GatherWheelNeighbours(const Rigidbody* body, const Vector3& min, const Vector3& max) {
  WheelNeighbours& n = wheelNeighbours_;
  // Masks and triggers as the wheels' rays have them (RaycastIgnoring): every layer is let
  // through here, and each ray's own filter still judges every collider it meets.
  const PhysicsQueryFilter filter{~0u, false, body};
  NeighbourGatherer gatherer(filter, n.objects, kMaxWheelNeighbours);
  if (const WheelRestingNeighbours* resting = RestingNeighbours(*body->state_, min, max)) {
    // The moving tree walked, then the resting objects kept for this vehicle that meet the box
    // (in the order the broadphase's own test takes them).
    const btDbvt& moving = static_cast<const btDbvtBroadphase&>(*broadphase_).m_sets[0];
    LeafForwarder forwarder(gatherer);
    moving.collideTV(moving.m_root, btDbvtVolume::FromMM(ToBt(min), ToBt(max)), forwarder);
    for (int i = 0; i < resting->count; ++i) {
      const btBroadphaseProxy* proxy = resting->objects[i]->getBroadphaseHandle();
      const Vector3 lo = FromBt(proxy->m_aabbMin), hi = FromBt(proxy->m_aabbMax);
      if (lo.x <= max.x && hi.x >= min.x && lo.y <= max.y && hi.y >= min.y && lo.z <= max.z && hi.z >= min.z) {
        gatherer.process(proxy);
      }
    }
  } else {
    broadphase_->aabbTest(ToBt(min), ToBt(max), gatherer);
  }
  n.body = body;
  n.min = min;
  n.max = max;
  n.count = gatherer.count;
  n.overflow = gatherer.overflow;
  n.triangles = 0;
  n.boxes = 0;
  for (int i = 0; i < n.count; ++i) {
    n.triangleCount[i] = -1;
    n.widestX[i] = -1.0f;
    n.boxCount[i] = -1;
    const btCollisionObject* object = n.objects[i];
    const btCollisionShape* shape = object->getCollisionShape();
    if (MadeOfBoxes(shape)) {
      // Each box's inverse pose once, for all the vehicle's rays.
      const bool single = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
      const auto* compound = single ? nullptr : static_cast<const btCompoundShape*>(shape);
      const int count = single ? 1 : compound->getNumChildShapes();
      if (n.boxes + count > kMaxWheelBoxes) continue;  // no room: these rays go to the callback whole
      n.firstBox[i] = n.boxes;
      n.boxCount[i] = count;
      for (int k = 0; k < count; ++k) {
        WheelRayBox& box = n.box[n.boxes++];
        box = single ? BoxAt(object->getWorldTransform(), *static_cast<const btBoxShape*>(shape), -1)
                     : BoxAt(object->getWorldTransform() * compound->getChildTransform(k),
                             *static_cast<const btBoxShape*>(compound->getChildShape(k)), k);
        box.collider = ResolveCollider(object, box.child);
        box.layerBit = filter.Accepts(box.collider) ? 1u << box.collider->gameObject()->layer() : 0u;
      }
      continue;
    }
    if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) continue;
    if (const WheelGroundCache* cached = CachedGround(*body->state_, object, min, max)) {
      n.meshTriangles[i] = cached->triangle;
      n.triangleCount[i] = cached->count;
      n.widestX[i] = cached->widestX;
      continue;
    }
    // The box in the mesh's own frame, and the mesh's triangles in it.
    btVector3 localMin, localMax;
    btTransformAabb(ToBt(min), ToBt(max), 0.0f, object->getWorldTransform().inverse(), localMin, localMax);
    TriangleGatherer triangles(n.triangle, n.triangles, kMaxWheelTriangles);
    static_cast<const btConcaveShape*>(shape)->processAllTriangles(&triangles, localMin, localMax);
    if (triangles.overflow) continue;  // too many: this mesh's rays go to Bullet whole
    n.meshTriangles[i] = n.triangle + n.triangles;
    n.triangleCount[i] = triangles.count - n.triangles;
    n.triangles = triangles.count;
  }
}

void PhysicsWorld::NoteRestingObjects() {
  auto& tree = static_cast<btDbvtBroadphase&>(*broadphase_);
  // Every object that joins the resting tree goes to the head of its list, and any that leaves
  // it (moved, removed) shrinks it; a head and count both unchanged since the last step leave
  // the same objects in it, where they were.
  const void* head = tree.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
  const int leaves = tree.m_sets[1].m_leaves;
  if (head == restingHead_ && leaves == restingLeaves_) return;
  restingHead_ = head;
  restingLeaves_ = leaves;
  ++restingGeneration_;
}

const WheelRestingNeighbours* PhysicsWorld::RestingNeighbours(RigidbodyState& vehicle, const Vector3& min,
                                                              const Vector3& max) {
  if (!vehicle.wheelResting) vehicle.wheelResting = std::make_unique<WheelRestingNeighbours>();
  WheelRestingNeighbours& kept = *vehicle.wheelResting;
  const bool inside = min.x >= kept.min.x && min.y >= kept.min.y && min.z >= kept.min.z && max.x <= kept.max.x &&
                      max.y <= kept.max.y && max.z <= kept.max.z;
  if (kept.generation == restingGeneration_ && inside) return &kept;
  const Vector3 margin(kWheelRestingMargin, kWheelRestingMargin, kWheelRestingMargin);
  kept.generation = 0;
  kept.min = min - margin;
  kept.max = max + margin;
  kept.count = 0;
  const btDbvt& resting = static_cast<const btDbvtBroadphase&>(*broadphase_).m_sets[1];
  RestingGatherer gatherer(kept);
  resting.collideTV(resting.m_root, btDbvtVolume::FromMM(ToBt(kept.min), ToBt(kept.max)), gatherer);
  if (gatherer.overflow) return nullptr;  // too many to keep: the whole broadphase this step
  kept.generation = restingGeneration_;
  return &kept;
}

const WheelGroundCache* PhysicsWorld::CachedGround(RigidbodyState& vehicle, const btCollisionObject* mesh,
                                                   const Vector3& min, const Vector3& max) {
  const PhysicsObjectTag* tag = TagOf(mesh);
  const ColliderState* collider = tag && tag->collider ? tag->collider->state() : nullptr;
  if (!collider) return nullptr;
  if (!vehicle.wheelGround) vehicle.wheelGround = std::make_unique<WheelGroundCache>();
  WheelGroundCache& cache = *vehicle.wheelGround;
  const bool inside = min.x >= cache.min.x && min.y >= cache.min.y && min.z >= cache.min.z && max.x <= cache.max.x &&
                      max.y <= cache.max.y && max.z <= cache.max.z;
  if (cache.mesh == mesh && inside && cache.shape == mesh->getCollisionShape() && cache.colliderId == collider->id &&
      cache.key == collider->key && cache.pose == mesh->getWorldTransform()) {
    return &cache;
  }
  // Gathered afresh, for the box grown on every side by the margin.
  const Vector3 margin(kWheelGroundMargin, kWheelGroundMargin, kWheelGroundMargin);
  cache.mesh = nullptr;
  cache.min = min - margin;
  cache.max = max + margin;
  btVector3 localMin, localMax;
  btTransformAabb(ToBt(cache.min), ToBt(cache.max), 0.0f, mesh->getWorldTransform().inverse(), localMin, localMax);
  TriangleGatherer triangles(cache.triangle, 0, WheelGroundCache::kMaxTriangles);
  static_cast<const btConcaveShape*>(mesh->getCollisionShape())->processAllTriangles(&triangles, localMin, localMax);
  if (triangles.overflow) return nullptr;  // too dense to keep: gathered for this step alone
  cache.mesh = mesh;
  cache.shape = mesh->getCollisionShape();
  cache.colliderId = collider->id;
  cache.key = collider->key;
  cache.pose = mesh->getWorldTransform();
  cache.count = triangles.count;
  // In order of least x, for the rays' search: an insertion sort, in place (no memory) and
  // stable, so that of two triangles a ray meets at the same distance the one Bullet reports
  // first still comes first.
  cache.widestX = 0.0f;
  for (int k = 0; k < cache.count; ++k) {
    const WheelRayTriangle moving = cache.triangle[k];
    cache.widestX = std::max(cache.widestX, moving.max.x - moving.min.x);
    int j = k;
    for (; j > 0 && cache.triangle[j - 1].min.x > moving.min.x; --j) cache.triangle[j] = cache.triangle[j - 1];
    cache.triangle[j] = moving;
  }
  return &cache;
}

// RayQuery over the gathered neighbours alone: the same callback, the same exact box test and
// Bullet's own single-object ray test, without walking the broadphase tree per ray. A ray that
// leaves the gathered box asks the world.
bool PhysicsWorld::NeighbourRayQuery(const Vector3& from, const Vector3& dir, float maxDist,
                                     const PhysicsQueryFilter& filter, RaycastHit& hit) {
  const Vector3 direction = dir.normalized();
  if (direction == Vector3::zero || !(maxDist > 0.0f)) return false;
  const float reach = std::min(maxDist, kQueryReach);
  const Vector3 end = from + direction * reach;
  const Vector3 rayMin = Vector3::Min(from, end), rayMax = Vector3::Max(from, end);
  const WheelNeighbours& n = wheelNeighbours_;
  if (rayMin.x < n.min.x || rayMin.y < n.min.y || rayMin.z < n.min.z || rayMax.x > n.max.x || rayMax.y > n.max.y ||
      rayMax.z > n.max.z) {
    return RayQuery(from, dir, maxDist, filter, hit);
  }
  const btVector3 a = ToBt(from), b = ToBt(end);
  const btVector3 boundsMin = ToBt(rayMin), boundsMax = ToBt(rayMax);
  RayCallback callback(*this, filter, a, b);
  for (int i = 0; i < n.count; ++i) {
    const btCollisionObject* object = n.objects[i];
    btBroadphaseProxy* proxy = const_cast<btCollisionObject*>(object)->getBroadphaseHandle();
    if (!proxy || !TestAabbAgainstAabb2(boundsMin, boundsMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    if (n.boxCount[i] >= 0) {
      // Boxes whose inverse poses and colliders were worked out at the gathering, hit exactly.
      for (int k = 0; k < n.boxCount[i]; ++k) callback.HitGatheredBox(object, n.box[n.firstBox[i] + k]);
      continue;
    }
    if (!callback.needsCollision(proxy)) continue;  // boxes were hit exactly in there
    if (n.triangleCount[i] >= 0) {
      // A mesh whose triangles in the box were gathered: each against the ray, in the
      // mesh's frame, and the hit handed on as Bullet's mesh test would.
      const btTransform& pose = object->getWorldTransform();
      const btTransform toMesh = pose.inverse();
      const btVector3 from = toMesh * a, to = toMesh * b;
      const Vector3 lo = Vector3::Min(FromBt(from), FromBt(to)), hi = Vector3::Max(FromBt(from), FromBt(to));
      const WheelRayTriangle* triangles = n.meshTriangles[i];
      const int count = n.triangleCount[i];
      // Triangles kept in order of their least x (a ground cache) are searched from the
      // first that may reach the ray, up to the first that starts past it.
      const bool ordered = n.widestX[i] >= 0.0f;
      int k = 0;
      if (ordered) {
        const float start = lo.x - n.widestX[i];
        k = static_cast<int>(std::lower_bound(triangles, triangles + count, start,
                                              [](const WheelRayTriangle& t, float x) { return t.min.x < x; }) -
                             triangles);
      }
      for (; k < count; ++k) {
        const WheelRayTriangle& t = triangles[k];
        if (ordered && t.min.x > hi.x) break;
        // Across the ray in one branch, not four: which few triangles a ray meets cannot be
        // predicted. Along it (nearly always met by ground under a wheel) after.
        const bool apart = (t.max.x < lo.x) | (t.min.x > hi.x) | (t.max.z < lo.z) | (t.min.z > hi.z);
        if (apart || t.max.y < lo.y || t.min.y > hi.y) continue;
        btScalar fraction;
        btVector3 normal;
        if (!RayTriangle(from, to, t, callback.m_flags, callback.m_closestHitFraction, fraction, normal)) continue;
        btCollisionWorld::LocalShapeInfo info{t.part, t.index};
        btCollisionWorld::LocalRayResult result(object, &info, pose.getBasis() * normal, fraction);
        callback.addSingleResult(result, true);
      }
      continue;
    }
    // The identity basis as it is, not rebuilt from the identity quaternion.
    const btTransform fromPose(btMatrix3x3::getIdentity(), a), toPose(btMatrix3x3::getIdentity(), b);
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object),
                                    object->getCollisionShape(), object->getWorldTransform(), callback);
  }
  return callback.Report(from, direction, reach, hit);
}

bool PhysicsWorld::SphereCastIgnoring(const Vector3& from, float radius, const Vector3& dir, float maxDist,
                                      uint32_t mask, const Rigidbody* ignore, RaycastHit& hit) {
  const PhysicsQueryFilter filter{mask, false, ignore};
  return SweepQuery(from, radius, dir, maxDist, filter, hit);
}

bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& dir,
                               float maxDist, uint32_t mask, QueryTriggerInteraction triggers, const Rigidbody* ignore,
                               RaycastHit& hit) {
  const Vector3 direction = dir.normalized();
  if (direction == Vector3::zero || !(maxDist > 0.0f) || !(radius > 0.0f)) return false;
  Flush();
  const Vector3 axis = point2 - point1;
  const float halfHeight = axis.magnitude() * 0.5f;
  if (!queryCapsule_ || queryCapsule_->getRadius() != radius || queryCapsule_->getHalfHeight() != halfHeight) {
    queryCapsule_ = std::make_unique<btCapsuleShape>(radius, halfHeight * 2.0f);
  }
  // Bullet's capsule lies along its y axis.
  const Quaternion turn = halfHeight > 0.0f ? Quaternion::FromToRotation(Vector3::up, axis) : Quaternion::identity;
  const btQuaternion basis = ToBt(turn);
  const Vector3 centre = (point1 + point2) * 0.5f;
  const float reach = std::min(maxDist, kQueryReach);
  const btTransform a(basis, ToBt(centre));
  const btTransform b(basis, ToBt(centre + direction * reach));
  const PhysicsQueryFilter filter{mask, HitTriggers(triggers), ignore};
  SweepCallback callback(*this, filter);
  world_->convexSweepTest(queryCapsule_.get(), a, b, callback, 0.0f);
  if (!callback.collider) return false;
  hit.collider = callback.collider;
  hit.distance = callback.m_closestHitFraction * reach;
  hit.point = FromBt(callback.point);
  hit.normal = FromBt(callback.normal).normalized();
  hit.triangleIndex = callback.triangle;
  return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
  if (!(radius > 0.0f) || results.empty()) return 0;
  Flush();
  const PhysicsQueryFilter filter{layerMask, HitTriggers(triggers), nullptr};
  querySphere_->setUnscaledRadius(radius);
  queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback callback(*this, queryObject_.get(), filter, results);
  world_->contactTest(queryObject_.get(), callback);
  return callback.count;
}

}  // namespace cw
