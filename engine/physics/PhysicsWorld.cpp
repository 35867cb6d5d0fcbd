#include "engine/physics/PhysicsWorld.h"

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
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

namespace cw {

namespace {

PhysicsWorld* gWorld = nullptr;

// Manifold points farther apart than this are not touching.
constexpr float kContactSlop = 0.005f;
// Rays and sweeps asked for an infinite length stop here.
constexpr float kQueryReach = 1.0e5f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1u;

PhysicsObjectTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsObjectTag*>(object->getUserPointer()) : nullptr;
}

Collider* ShapeCollider(const btCollisionShape* shape) {
  return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
  return p.x == p2.x && p.y == p2.y && p.z == p2.z && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

float Combine(PhysicMaterialCombine mode, float a, float b) {
  switch (mode) {
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
    default: return 0.5f * (a + b);
  }
}

const PhysicMaterial& MaterialOf(const Collider* collider) {
  static const PhysicMaterial kDefault;
  const PhysicMaterial* material = collider ? collider->sharedMaterial.get() : nullptr;
  return material ? *material : kDefault;
}

// Friction and bounce of each new contact point from the two colliders' materials.
bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                  const btCollisionObjectWrapper* wrap1, int part1, int index1) {
  if (!gWorld) return true;
  // Against a ground's triangle, the normal of an inside edge becomes the surface's.
  if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
  } else if (wrap0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    btAdjustInternalEdgeContacts(point, wrap0, wrap1, part0, index0);
  }
  Collider* a = ShapeCollider(wrap0->getCollisionShape());
  Collider* b = ShapeCollider(wrap1->getCollisionShape());
  if (!a) a = gWorld->ResolveCollider(wrap0->getCollisionObject(), index0);
  if (!b) b = gWorld->ResolveCollider(wrap1->getCollisionObject(), index1);
  const PhysicMaterial& ma = MaterialOf(a);
  const PhysicMaterial& mb = MaterialOf(b);
  const auto frictionMode = std::max(ma.frictionCombine, mb.frictionCombine);
  const auto bounceMode = std::max(ma.bounceCombine, mb.bounceCombine);
  point.m_combinedFriction = Combine(frictionMode, ma.dynamicFriction, mb.dynamicFriction);
  point.m_combinedRestitution = Combine(bounceMode, ma.bounciness, mb.bounciness);
  return true;
}

bool ChildShapesCollide(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  const Collider* a = ShapeCollider(shape0);
  const Collider* b = ShapeCollider(shape1);
  if (!gWorld || !a || !b) return true;
  return gWorld->LayersCollide(a->gameObject()->layer(), a->excludeLayers, b->gameObject()->layer(), b->excludeLayers);
}

bool IsDynamicBody(const PhysicsObjectTag& tag) { return tag.isBody && tag.body && !tag.body->isKinematic(); }

}  // namespace

// ---------------------------------------------------------------- pair filtering

// Which objects may touch: one of them moves, a body never meets its own triggers, kinematic
// bodies only meet dynamic bodies and triggers, and the layers allow it.
class PhysicsWorld::FilterCallback final : public btOverlapFilterCallback {
 public:
  explicit FilterCallback(PhysicsWorld* world) : world_(world) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    return Pairable(static_cast<btCollisionObject*>(proxy0->m_clientObject),
                    static_cast<btCollisionObject*>(proxy1->m_clientObject));
  }

  bool Pairable(const btCollisionObject* a, const btCollisionObject* b) const {
    const PhysicsObjectTag* ta = TagOf(a);
    const PhysicsObjectTag* tb = TagOf(b);
    if (!ta || !tb) return true;
    if (ta->body && ta->body == tb->body) return false;
    if (!ta->body && !tb->body) return false;
    const bool trigger = (ta->collider && ta->collider->state()->trigger) || (tb->collider && tb->collider->state()->trigger);
    if (!trigger && !IsDynamicBody(*ta) && !IsDynamicBody(*tb)) return false;
    // A body's compound stands for its solid colliders: the pair is kept while any two parts
    // may touch (parts are sorted out again shape by shape).
    const std::span<Collider* const> partsA = Parts(*ta);
    const std::span<Collider* const> partsB = Parts(*tb);
    for (const Collider* ca : partsA) {
      for (const Collider* cb : partsB) {
        if (world_->LayersCollide(ca->gameObject()->layer(), ca->excludeLayers, cb->gameObject()->layer(),
                                  cb->excludeLayers)) {
          return true;
        }
      }
    }
    return partsA.empty() || partsB.empty();
  }

  static std::span<Collider* const> Parts(const PhysicsObjectTag& tag) {
    if (tag.collider) return {&tag.collider, 1};
    if (tag.isBody && tag.body) return tag.body->state()->colliders;
    return {};
  }

 private:
  PhysicsWorld* world_;
};

namespace {
btManifoldArray* gNearManifolds = nullptr;

// Pairs made earlier are checked again each step: a layer or kinematic flag may have changed.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* filter = gWorld ? static_cast<const btOverlapFilterCallback*>(
                              gWorld->bulletWorld()->getPairCache()->getOverlapFilterCallback())
                        : nullptr;
  if (filter && !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1)) {
    if (pair.m_algorithm && gNearManifolds) {
      gNearManifolds->resize(0);
      pair.m_algorithm->getAllContactManifolds(*gNearManifolds);
      for (int i = 0; i < gNearManifolds->size(); ++i) (*gNearManifolds)[i]->clearManifold();
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}  // namespace

// ---------------------------------------------------------------- continuous collision

namespace {

// What a fast body's sweep may meet: not itself, not triggers, only what its layers allow.
struct CcdSweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  CcdSweepCallback(const PhysicsWorld& world, btRigidBody* me, btOverlappingPairCache* pairs)
      : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), world(world), me(me), pairs(pairs) {}
  const PhysicsWorld& world;
  btRigidBody* me;
  btOverlappingPairCache* pairs;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == me || !other->hasContactResponse()) return false;
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    return pairs->needsBroadphaseCollision(proxy, me->getBroadphaseHandle());
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const PhysicsObjectTag* mine = TagOf(me);
    const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const Collider* hit = world.ResolveCollider(result.m_hitCollisionObject, index);
    if (mine && mine->body && hit) {
      bool any = false;
      for (const Collider* part : mine->body->state()->colliders) {
        any = any || world.LayersCollide(part->gameObject()->layer(), part->excludeLayers, hit->gameObject()->layer(),
                                         hit->excludeLayers);
      }
      if (!any) return 1.0f;
    }
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
};

}  // namespace

// Bullet's continuous collision only serves bodies whose own shape is convex; ours are always
// compounds, so a fast body gets the same predictive contact here: a sphere of its swept
// radius is cast along this step's motion, and what it meets becomes a contact ahead of time
// that the solver respects.
class PhysicsWorld::DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

 protected:
  void createPredictiveContacts(btScalar dt) override {
    btDiscreteDynamicsWorld::createPredictiveContacts(dt);  // also releases last step's
    if (!getDispatchInfo().m_useContinuous) return;
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isActive() || body->isStaticOrKinematicObject() || body->getCollisionShape()->isConvex()) continue;
      const btScalar threshold = body->getCcdSquareMotionThreshold();
      if (threshold <= 0.0f) continue;
      body->predictIntegratedTransform(dt, predicted);
      const btVector3 motion = predicted.getOrigin() - body->getWorldTransform().getOrigin();
      if (motion.length2() <= threshold) continue;
      btSphereShape sphere(body->getCcdSweptSphereRadius());
      CcdSweepCallback sweep(owner_, body, getBroadphase()->getOverlappingPairCache());
      sweep.m_collisionFilterGroup = body->getBroadphaseProxy()->m_collisionFilterGroup;
      sweep.m_collisionFilterMask = body->getBroadphaseProxy()->m_collisionFilterMask;
      const btTransform from(btQuaternion::getIdentity(), body->getWorldTransform().getOrigin());
      const btTransform to(btQuaternion::getIdentity(), predicted.getOrigin());
      convexSweepTest(&sphere, from, to, sweep, getDispatchInfo().m_allowedCcdPenetration);
      if (!sweep.hasHit() || sweep.m_closestHitFraction >= 1.0f) continue;
      const btVector3 travel = motion * sweep.m_closestHitFraction;
      const btVector3 normal = sweep.m_hitNormalWorld;
      const btCollisionObject* other = sweep.m_hitCollisionObject;
      btPersistentManifold* manifold = m_dispatcher1->getNewManifold(body, other);
      m_predictiveManifolds.push_back(manifold);
      const btVector3 pointB = body->getWorldTransform().getOrigin() + travel;
      btManifoldPoint point(btVector3(0, 0, 0), other->getWorldTransform().inverse() * pointB, normal,
                            travel.dot(-normal));
      btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
      added.m_combinedRestitution = 0.0f;
      const PhysicMaterial& a = MaterialOf(owner_.ResolveCollider(body, -1));
      const PhysicMaterial& b = MaterialOf(owner_.ResolveCollider(other, -1));
      added.m_combinedFriction =
          Combine(std::max(a.frictionCombine, b.frictionCombine), a.dynamicFriction, b.dynamicFriction);
      added.m_positionWorldOnA = body->getWorldTransform().getOrigin();
      added.m_positionWorldOnB = pointB;
    }
  }

 private:
  PhysicsWorld& owner_;
};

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
// the box does not meet it.
bool RayBoxExact(const btTransform& boxPose, const btVector3& half, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal) {
  const btTransform inverse = boxPose.inverse();
  const btVector3 a = inverse * from;
  const btVector3 d = inverse * to - a;
  btScalar enter = 0.0f, leave = 1.0f;
  int axis = -1;
  btScalar side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    const btScalar t0 = (-half[i] - a[i]) / d[i];
    const btScalar t1 = (half[i] - a[i]) / d[i];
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
  btVector3 local(0, 0, 0);
  local[axis] = side;
  normal = boxPose.getBasis() * local;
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

  // Boxes, and bodies made only of boxes, are hit here exactly and skipped by Bullet.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.AcceptsObject(object)) return false;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      HitBox(object, static_cast<const btBoxShape*>(shape), object->getWorldTransform(), -1);
      return false;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    }
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      HitBox(object, static_cast<const btBoxShape*>(compound->getChildShape(i)),
             object->getWorldTransform() * compound->getChildTransform(i), i);
    }
    return false;
  }
  void HitBox(const btCollisionObject* object, const btBoxShape* box, const btTransform& pose, int child) const {
    btScalar fraction;
    btVector3 worldNormal;
    if (!RayBoxExact(pose, box->getHalfExtentsWithMargin(), from, to, fraction, worldNormal)) return;
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult result(object, child >= 0 ? &info : nullptr, worldNormal, fraction);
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

// ---------------------------------------------------------------- the world

PhysicsWorld::PhysicsWorld() {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           configuration_.get());
  world_->setGravity(ToBt(gravity_));
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<FilterCallback>(this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dispatcher_->setNearCallback(&NearCallback);
  querySphere_ = std::make_unique<btSphereShape>(0.5f);
  queryObject_ = std::make_unique<btCollisionObject>();
  queryObject_->setCollisionShape(querySphere_.get());
  static btManifoldArray nearManifolds;
  gNearManifolds = &nearManifolds;
  gContactAddedCallback = &ContactAdded;
  gCompoundChildShapePairCallback = &ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
  points_.reserve(256);
  pairs_.reserve(64);
  previousPairs_.reserve(64);
  events_.reserve(64);
  deliveryScratch_.reserve(16);
  collision_.contacts.reserve(16);
  gWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
  for (ConfigurableJoint* joint : joints_) {
    if (joint->constraint_) world_->removeConstraint(joint->constraint_.get());
    joint->constraint_.reset();
    joint->registered_ = false;
  }
  for (Collider* collider : colliders_) {
    ColliderState& s = *collider->state_;
    RemoveOwnObject(s);
    s.registered = false;
    s.pending = false;
  }
  for (Rigidbody* body : bodies_) {
    RigidbodyState& s = *body->state_;
    RemoveBodyFromWorld(s);
    s.registered = false;
  }
  world_.reset();
  if (gWorld == this) gWorld = nullptr;
  gContactAddedCallback = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
  if (gWorld) return *gWorld;
  return Engine::current().GetOrAddSubsystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() { return gWorld; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  for (Rigidbody* body : bodies_) {
    if (btRigidBody* rb = body->state_->body.get()) {
      rb->setGravity(body->useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
      rb->activate();
    }
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return;
  if (GetIgnoreLayerCollision(layer1, layer2) != ignore) collisionRulesChanged_ = true;
  if (ignore) {
    ignoreMatrix_[layer1] |= 1u << layer2;
    ignoreMatrix_[layer2] |= 1u << layer1;
  } else {
    ignoreMatrix_[layer1] &= ~(1u << layer2);
    ignoreMatrix_[layer2] &= ~(1u << layer1);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
  return (ignoreMatrix_[layer1] & (1u << layer2)) != 0;
}

bool PhysicsWorld::LayersCollide(int layerA, uint32_t excludeA, int layerB, uint32_t excludeB) const {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return true;
  if (ignoreMatrix_[layerA] & (1u << layerB)) return false;
  return (excludeA & (1u << layerB)) == 0 && (excludeB & (1u << layerA)) == 0;
}

Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int index) const {
  const PhysicsObjectTag* tag = TagOf(object);
  if (!tag) return nullptr;
  if (!tag->isBody) return tag->collider;
  const std::vector<Collider*>& children = tag->body->state_->colliders;
  if (index >= 0 && static_cast<size_t>(index) < children.size()) return children[static_cast<size_t>(index)];
  return children.size() == 1 ? children.front() : nullptr;
}

Collider* PhysicsWorld::ColliderById(uint32_t id) const {
  const uint32_t slot = id & kSlotMask;
  if (slot >= slots_.size() || generations_[slot] != (id >> kSlotBits)) return nullptr;
  return slots_[slot];
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddBody(Rigidbody* body) {
  RigidbodyState& s = *body->state_;
  if (s.registered) return;
  s.registered = true;
  s.owner = body;
  s.tag.body = body;
  s.tag.isBody = true;
  s.dirty = true;
  bodies_.push_back(body);
  dirtyBodies_.push_back(body);
  bodiesUnsorted_ = true;
  // Colliders below may now belong to this body rather than to one further up or none.
  for (Collider* collider : body->gameObject()->GetComponentsInChildren<Collider>()) {
    if (collider->state_->registered) MarkColliderDirty(collider);
  }
  for (ConfigurableJoint* joint : joints_) MarkJointDirty(joint);
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  RigidbodyState& s = *body->state_;
  if (!s.registered) return;
  for (ConfigurableJoint* joint : joints_) {
    if (joint->madeWith_[0] == s.body.get() || joint->madeWith_[1] == s.body.get()) {
      if (joint->constraint_) world_->removeConstraint(joint->constraint_.get());
      joint->constraint_.reset();
      MarkJointDirty(joint);
    }
  }
  if (s.body) {
    s.velocity = FromBt(s.body->getLinearVelocity());
    s.angularVelocity = FromBt(s.body->getAngularVelocity());
  }
  RemoveBodyFromWorld(s);
  for (Collider* collider : s.attached) {
    ColliderState& cs = *collider->state_;
    cs.body = nullptr;
    cs.childIndex = -1;
    RemoveOwnObject(cs);
    cs.key = ShapeKey{};  // placed afresh
    MarkColliderDirty(collider);
  }
  s.attached.clear();
  s.colliders.clear();
  s.body.reset();
  s.compound.reset();
  s.registered = false;
  s.written = false;
  std::erase(bodies_, body);
  std::erase(dirtyBodies_, body);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody* body) {
  RigidbodyState& s = *body->state_;
  if (!s.registered || s.dirty) return;
  s.dirty = true;
  dirtyBodies_.push_back(body);
}

void PhysicsWorld::AddCollider(Collider* collider) {
  ColliderState& s = *collider->state_;
  if (s.registered) return;
  s.registered = true;
  s.owner = collider;
  s.wheel = collider->className() == WheelCollider::StaticClassName();
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back(nullptr);
    generations_.push_back(0);
  }
  slots_[slot] = collider;
  s.id = (static_cast<uint32_t>(generations_[slot]) << kSlotBits) | slot;
  colliders_.push_back(collider);
  if (s.wheel) wheels_.push_back(static_cast<WheelCollider*>(collider));
  s.key = ShapeKey{};
  MarkColliderDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  ColliderState& s = *collider->state_;
  if (!s.registered) return;
  DetachColliderFromBody(s);
  RemoveOwnObject(s);
  RetireShape(s);
  s.key = ShapeKey{};
  s.registered = false;
  const uint32_t slot = s.id & kSlotMask;
  slots_[slot] = nullptr;
  generations_[slot] = static_cast<uint16_t>((generations_[slot] + 1) & 0xFFF);
  freeSlots_.push_back(slot);
  std::erase(colliders_, collider);
  if (s.wheel) std::erase(wheels_, static_cast<WheelCollider*>(collider));
  if (s.pending) std::erase(pendingColliders_, collider);
  s.pending = false;
}

void PhysicsWorld::MarkColliderDirty(Collider* collider) {
  ColliderState& s = *collider->state_;
  if (!s.registered || s.pending) return;
  s.pending = true;
  pendingColliders_.push_back(collider);
}

void PhysicsWorld::AddJoint(ConfigurableJoint* joint) {
  if (joint->registered_) return;
  joint->registered_ = true;
  joints_.push_back(joint);
  MarkJointDirty(joint);
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint* joint) {
  if (!joint->registered_) return;
  if (joint->constraint_) world_->removeConstraint(joint->constraint_.get());
  joint->constraint_.reset();
  joint->madeWith_[0] = joint->madeWith_[1] = nullptr;
  joint->registered_ = false;
  std::erase(joints_, joint);
  std::erase(dirtyJoints_, joint);
  // The freed bodies may have been resting against each other.
  if (Rigidbody* body = joint->body()) {
    if (btRigidBody* rb = body->state_->body.get()) rb->activate(true);
  }
}

void PhysicsWorld::MarkJointDirty(ConfigurableJoint* joint) {
  if (!joint->registered_) return;
  if (std::find(dirtyJoints_.begin(), dirtyJoints_.end(), joint) == dirtyJoints_.end()) dirtyJoints_.push_back(joint);
}

// ---------------------------------------------------------------- settling shapes and bodies

namespace {
Rigidbody* FindBody(const Collider* collider) {
  for (const Transform* t = collider->transform(); t; t = t->parent()) {
    if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>()) {
      if (body->state()->registered) return body;
    }
  }
  return nullptr;
}

// The collider's shape pose in the world: its object's pose with the shape centre applied.
void ColliderWorldPose(const Collider& collider, const Vector3& center, Vector3& position, Quaternion& rotation) {
  const Transform* t = collider.transform();
  rotation = t->rotation();
  position = t->position() + rotation * Vector3::Scale(t->lossyScale(), center);
}
}  // namespace

void PhysicsWorld::Flush() {
  // Settling a collider can mark others (never itself) again, so walk by index.
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    Collider* collider = pendingColliders_[i];
    collider->state_->pending = false;
    SettleCollider(collider);
  }
  pendingColliders_.clear();
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
    RigidbodyState& s = *dirtyBodies_[i]->state_;
    if (s.dirty && s.registered) RebuildBody(s);
  }
  dirtyBodies_.clear();
  if (bodiesUnsorted_) SortBodies();
  for (size_t i = 0; i < dirtyJoints_.size(); ++i) RebuildJoint(dirtyJoints_[i]);
  dirtyJoints_.clear();
  retiredShapes_.clear();
  retiredMeshes_.clear();
  retiredData_.clear();
  retiredHeights_.clear();
}

void PhysicsWorld::RetireShape(ColliderState& s) {
  if (s.shape) retiredShapes_.push_back(std::move(s.shape));
  if (s.mesh) retiredMeshes_.push_back(std::move(s.mesh));
  if (s.keepAlive) retiredData_.push_back(std::move(s.keepAlive));
  if (!s.heights.empty()) retiredHeights_.push_back(std::move(s.heights));
  s.shape.reset();
  s.mesh.reset();
  s.keepAlive.reset();
  s.heights = {};
}

void PhysicsWorld::SortBodies() {
  for (Rigidbody* body : bodies_) {
    int depth = 0;
    for (const Transform* t = body->transform()->parent(); t; t = t->parent()) ++depth;
    body->state_->depth = depth;
  }
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](const Rigidbody* a, const Rigidbody* b) { return a->state_->depth < b->state_->depth; });
  bodiesUnsorted_ = false;
}

void PhysicsWorld::DetachColliderFromBody(ColliderState& s) {
  if (!s.body) return;
  RigidbodyState& bs = *s.body->state_;
  std::erase(bs.attached, s.owner);
  if (std::find(bs.colliders.begin(), bs.colliders.end(), s.owner) != bs.colliders.end()) {
    std::erase(bs.colliders, s.owner);
    MarkBodyDirty(s.body);
  }
  s.body = nullptr;
  s.childIndex = -1;
}

void PhysicsWorld::SettleCollider(Collider* collider) {
  ColliderState& s = *collider->state_;
  if (!s.registered) return;
  Rigidbody* body = FindBody(collider);
  if (s.wheel) {
    if (body != s.body) {
      DetachColliderFromBody(s);
      s.body = body;
      if (body) body->state_->attached.push_back(collider);
    }
    return;
  }
  s.layer = collider->gameObject()->layer();
  s.exclude = collider->excludeLayers;
  ShapeKey key;
  collider->WriteShapeKey(key);
  const Vector3 scale = collider->transform()->lossyScale();
  const bool trigger = collider->isTrigger;
  const bool shapeChanged = !s.shape || !(key == s.key) || scale != s.scale;
  if (shapeChanged || body != s.body || trigger != s.trigger) {
    DetachColliderFromBody(s);
    RemoveOwnObject(s);
    if (shapeChanged) {
      RetireShape(s);
      s.shape = collider->BuildShape(s, scale);
      s.key = key;
      s.scale = scale;
      if (s.shape) s.shape->setUserPointer(collider);
    }
    s.body = body;
    s.trigger = trigger;
    if (body) body->state_->attached.push_back(collider);
    if (!s.shape) return;
    if (body && !trigger) {
      body->state_->colliders.push_back(collider);
      MarkBodyDirty(body);
    } else {
      PlaceStaticObject(s);
    }
  } else if (!body || trigger) {
    PlaceStaticObject(s);
  } else {
    MarkBodyDirty(body);  // the shape moved within its body
  }
}

void PhysicsWorld::PlaceStaticObject(ColliderState& s) {
  Collider* collider = s.owner;
  Vector3 position;
  Quaternion rotation;
  ColliderWorldPose(*collider, collider->shapeCenter(), position, rotation);
  const btTransform pose = ToBt(position, rotation);
  if (!s.object) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&s.tag);
  }
  s.tag.collider = collider;
  s.tag.body = s.body;
  s.tag.isBody = false;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!s.body) flags |= btCollisionObject::CF_STATIC_OBJECT;
  s.object->setCollisionFlags(flags);
  s.object->setWorldTransform(pose);
  s.object->setInterpolationWorldTransform(pose);
  if (s.body) {
    // A trigger riding on a body keeps its pose relative to the body's transform.
    const Transform* bt = s.body->transform();
    s.bodyLocal = ToBt(bt->position(), bt->rotation()).inverse() * pose;
    s.object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    s.object->forceActivationState(ISLAND_SLEEPING);
  }
  s.placedMatrix = collider->transform()->localToWorldMatrix();
  if (!s.inWorld) {
    world_->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    s.inWorld = true;
  } else {
    world_->updateSingleAabb(s.object.get());
  }
}

void PhysicsWorld::RemoveOwnObject(ColliderState& s) {
  if (s.object && s.inWorld) world_->removeCollisionObject(s.object.get());
  s.inWorld = false;
  s.object.reset();
}

void PhysicsWorld::RemoveBodyFromWorld(RigidbodyState& s) {
  if (s.body && s.inWorld) world_->removeRigidBody(s.body.get());
  s.inWorld = false;
}

namespace {
// Inertia of a concave shape (meshes, heightfields): that of its bounding box.
btVector3 ShapeInertia(const btCollisionShape& shape, float mass) {
  btVector3 inertia(0, 0, 0);
  if (!shape.isConcave()) {
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
  }
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 e = hi - lo;
  return btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
         (mass / 12.0f);
}
}  // namespace

void PhysicsWorld::RebuildBody(RigidbodyState& s) {
  Rigidbody& rb = *s.owner;
  const Transform* t = rb.transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  const Quaternion inverse = Quaternion::Inverse(rotation);
  if (s.body) {
    s.velocity = FromBt(s.body->getLinearVelocity());
    s.angularVelocity = FromBt(s.body->getAngularVelocity());
  }
  RemoveBodyFromWorld(s);

  // Each child's pose in the body frame and its share of the mass (by the volume of its bounds).
  const size_t count = s.colliders.size();
  std::vector<btTransform> locals(count);
  std::vector<float> volumes(count);
  float totalVolume = 0.0f;
  Vector3 centroid = Vector3::zero;
  for (size_t i = 0; i < count; ++i) {
    Collider* collider = s.colliders[i];
    ColliderState& cs = *collider->state_;
    Vector3 p;
    Quaternion q;
    ColliderWorldPose(*collider, collider->shapeCenter(), p, q);
    locals[i] = ToBt(inverse * (p - position), inverse * q);
    btVector3 lo, hi;
    cs.shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = hi - lo;
    volumes[i] = std::max(e.x() * e.y() * e.z(), 1e-9f);
    totalVolume += volumes[i];
    centroid += FromBt(locals[i].getOrigin()) * volumes[i];
    cs.childIndex = static_cast<int>(i);
  }
  if (count > 0) centroid /= totalVolume;
  s.centerOfMass = rb.customCenterOfMass_ ? rb.customCenterOfMassValue_ : centroid;

  const float mass = rb.mass();
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(count));
  const btVector3 com = ToBt(s.centerOfMass);
  for (size_t i = 0; i < count; ++i) {
    btCollisionShape* shape = s.colliders[i]->state_->shape.get();
    const float share = mass * volumes[i] / totalVolume;
    const btVector3 diagonal = ShapeInertia(*shape, share);
    const btMatrix3x3& r = locals[i].getBasis();
    btMatrix3x3 d(diagonal.x(), 0, 0, 0, diagonal.y(), 0, 0, 0, diagonal.z());
    btMatrix3x3 rotated = r * d * r.transpose();
    const btVector3 offset = locals[i].getOrigin() - com;
    const float dd = offset.dot(offset);
    btMatrix3x3 parallel(dd - offset.x() * offset.x(), -offset.x() * offset.y(), -offset.x() * offset.z(),
                         -offset.y() * offset.x(), dd - offset.y() * offset.y(), -offset.y() * offset.z(),
                         -offset.z() * offset.x(), -offset.z() * offset.y(), dd - offset.z() * offset.z());
    for (int row = 0; row < 3; ++row) tensor[row] += rotated[row] + parallel[row] * share;
    compound->addChildShape(btTransform(r, offset), shape);
  }
  s.inertia = count > 0 ? Vector3(tensor[0][0], tensor[1][1], tensor[2][2]) : Vector3::one * mass;
  s.inertia = Vector3::Max(s.inertia, Vector3::one * 1e-6f);

  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), ToBt(s.inertia));
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(&s.tag);
  } else {
    s.body->setCollisionShape(compound.get());
  }
  s.compound = std::move(compound);

  const btTransform pose(ToBt(rotation), ToBt(position + rotation * s.centerOfMass));
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  rb.ApplySettings();
  s.body->setLinearVelocity(rb.isKinematic() ? btVector3(0, 0, 0) : ToBt(s.velocity));
  s.body->setAngularVelocity(rb.isKinematic() ? btVector3(0, 0, 0) : ToBt(s.angularVelocity));
  s.body->setInterpolationLinearVelocity(s.body->getLinearVelocity());
  s.body->setInterpolationAngularVelocity(s.body->getAngularVelocity());
  world_->addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  s.inWorld = true;
  s.previousPosition = s.currentPosition = position;
  s.previousRotation = s.currentRotation = rotation;
  s.writtenPosition = position;
  s.writtenRotation = rotation;
  s.written = true;
  s.dirty = false;
  for (Collider* collider : s.attached) {
    ColliderState& cs = *collider->state_;
    if (cs.object) PlaceStaticObject(cs);
  }
  for (ConfigurableJoint* joint : joints_) {
    if (joint->body() == &rb || joint->connectedBody.get() == &rb) MarkJointDirty(joint);
  }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::RebuildJoint(ConfigurableJoint* joint) {
  if (joint->constraint_) world_->removeConstraint(joint->constraint_.get());
  joint->constraint_.reset();
  joint->madeWith_[0] = joint->madeWith_[1] = nullptr;
  if (!joint->registered_ || joint->broken_) return;
  Rigidbody* own = joint->body();
  Rigidbody* other = joint->connectedBody.get();
  btRigidBody* a = own ? own->state_->body.get() : nullptr;
  btRigidBody* b = other ? other->state_->body.get() : nullptr;
  if (!a || (other && !b) || a == b) return;  // made once both bodies exist

  const Transform* t = joint->transform();
  Vector3 x = t->TransformDirection(joint->axis).normalized();
  Vector3 z = Vector3::Cross(x, t->TransformDirection(joint->secondaryAxis)).normalized();
  if (x.sqrMagnitude() < 0.5f || z.sqrMagnitude() < 0.5f) {
    x = t->right();
    z = t->forward();
  }
  const Vector3 y = Vector3::Cross(z, x);
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const btTransform frame(basis, ToBt(t->TransformPoint(joint->anchor)));
  const btTransform frameA = a->getWorldTransform().inverse() * frame;
  if (b) {
    const btTransform frameB = b->getWorldTransform().inverse() * frame;
    joint->constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, frameA, frameB, RO_XYZ);
  } else {
    joint->constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*a, frameA, RO_XYZ);
  }
  joint->madeWith_[0] = a;
  joint->madeWith_[1] = b;
  joint->madeAnchor = joint->anchor;
  joint->madeAxis = joint->axis;
  joint->madeSecondaryAxis = joint->secondaryAxis;
  joint->ApplyLimits();
  world_->addConstraint(joint->constraint_.get(), true);
  a->activate(true);
  if (b) b->activate(true);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::CheckColliderShapes() {
  ShapeKey key;
  for (Collider* collider : colliders_) {
    ColliderState& s = *collider->state_;
    if (s.pending || s.wheel) continue;
    key = ShapeKey{};
    collider->WriteShapeKey(key);
    if (collider->gameObject()->layer() != s.layer || collider->excludeLayers != s.exclude) {
      s.layer = collider->gameObject()->layer();
      s.exclude = collider->excludeLayers;
      collisionRulesChanged_ = true;
    }
    if (!(key == s.key) || collider->isTrigger != s.trigger) {
      MarkColliderDirty(collider);
    } else if (s.object && !s.body && collider->transform()->localToWorldMatrix() != s.placedMatrix) {
      PlaceStaticObject(s);  // a static collider moved by hand
    }
  }
}

void PhysicsWorld::ApplyCollisionRuleChange() {
  collisionRulesChanged_ = false;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) dispatcher_->getManifoldByIndexInternal(i)->clearManifold();
  for (Rigidbody* body : bodies_) {
    if (btRigidBody* rb = body->state_->body.get()) {
      if (!body->isKinematic()) rb->activate(true);
    }
  }
}

void PhysicsWorld::PushBodyPose(RigidbodyState& s, bool resetVelocity) {
  btRigidBody* body = s.body.get();
  if (!body) return;
  const Transform* t = s.owner->transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  const btTransform pose(ToBt(rotation), ToBt(position + rotation * s.centerOfMass));
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  if (resetVelocity || s.owner->isKinematic()) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  }
  body->setInterpolationLinearVelocity(body->getLinearVelocity());
  body->setInterpolationAngularVelocity(body->getAngularVelocity());
  if (s.inWorld) world_->updateSingleAabb(body);
  body->activate(true);
  s.previousPosition = s.currentPosition = position;
  s.previousRotation = s.currentRotation = rotation;
  s.writtenPosition = position;
  s.writtenRotation = rotation;
  s.written = true;
  s.hasTargetPosition = s.hasTargetRotation = false;
}

void PhysicsWorld::TeleportBody(Rigidbody& body) {
  RigidbodyState& s = *body.state_;
  if (!s.registered) return;
  Flush();
  PushBodyPose(s, false);
  PlaceTriggersOf(s);  // the other bodies' triggers are where they were
}

void PhysicsWorld::PushTransforms() {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    btRigidBody* body = s.body.get();
    if (!body) continue;
    const Transform* t = rb->transform();
    if (!SamePose(t->position(), t->rotation(), s.writtenPosition, s.writtenRotation)) PushBodyPose(s, false);
    if (rb->isKinematic() && (s.hasTargetPosition || s.hasTargetRotation)) {
      // Moved over the step: Bullet takes the velocity from the old pose to this one.
      const Quaternion rotation = s.hasTargetRotation ? s.targetRotation : s.currentRotation;
      const Vector3 position = s.hasTargetPosition ? s.targetPosition : s.currentPosition;
      body->setWorldTransform(btTransform(ToBt(rotation), ToBt(position + rotation * s.centerOfMass)));
      body->activate(true);
      s.hasTargetPosition = s.hasTargetRotation = false;
    }
  }
  CheckColliderShapes();
}

void PhysicsWorld::SyncTransforms() {
  Flush();
  // Colliders that moved within their body rebuild its compound.
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    if (!s.compound) continue;
    const Transform* t = rb->transform();
    const Quaternion inverse = Quaternion::Inverse(t->rotation());
    for (size_t i = 0; i < s.colliders.size(); ++i) {
      Vector3 p;
      Quaternion q;
      ColliderWorldPose(*s.colliders[i], s.colliders[i]->shapeCenter(), p, q);
      const Vector3 local = inverse * (p - t->position()) - s.centerOfMass;
      const btTransform& child = s.compound->getChildTransform(static_cast<int>(i));
      if ((FromBt(child.getOrigin()) - local).sqrMagnitude() > 1e-10f ||
          Quaternion::Angle(FromBt(child.getRotation()), inverse * q) > 0.01f) {
        MarkBodyDirty(rb);
        break;
      }
    }
  }
  Flush();
  PushTransforms();
  Flush();
  PlaceAttachedTriggers();
}

void PhysicsWorld::ObjectTeleported(GameObject& object) { SyncTransforms(); }

// A vehicle's wheels are registered together, so they stand side by side in wheels_: each run
// of wheels on one body gathers that body's neighbours once, and its rays test only those.
void PhysicsWorld::StepWheels(float dt) {
  Flush();
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider* wheel = wheels_[i];
    if (!wheel->isActiveAndEnabled()) continue;
    const Rigidbody* body = wheel->state_->body;
    if (!body || body->isKinematic() || !body->state_->body) continue;
    if (body != wheelNeighbours_.body) {
      size_t end = i + 1;
      while (end < wheels_.size() && wheels_[end]->state_->body == body) ++end;
      GatherWheelNeighbours(body, std::span<WheelCollider* const>(wheels_).subspan(i, end - i), dt);
    }
    StepWheel(*wheel, dt);
  }
  wheelNeighbours_.body = nullptr;  // the bodies move on: later rays ask the world
}

void PhysicsWorld::ApplyForcesAndDrag(float dt) {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    btRigidBody* body = s.body.get();
    if (!body) continue;
    if (rb->isKinematic()) {
      s.stepVelocity = FromBt(body->getLinearVelocity());
      s.stepAngularVelocity = FromBt(body->getAngularVelocity());
      rb->ClearForces();
      continue;
    }
    btVector3 v = body->getLinearVelocity();
    btVector3 w = body->getAngularVelocity();
    if (s.hasForces) {
      const float inverseMass = body->getInvMass();
      v += ToBt(s.force * dt + s.impulse) * inverseMass + ToBt(s.acceleration * dt + s.velocityChange);
      w += body->getInvInertiaTensorWorld() * ToBt(s.torque * dt + s.angularImpulse) +
           ToBt(s.angularAcceleration * dt + s.angularVelocityChange);
      rb->ClearForces();
      body->activate();
    }
    v *= 1.0f / (1.0f + rb->drag() * dt);
    w *= 1.0f / (1.0f + rb->angularDrag() * dt);
    // The spin limit holds through the step as well as after it (the solver may add more).
    const float spin = w.length();
    if (spin > rb->maxAngularVelocity() && spin > 0.0f) w *= rb->maxAngularVelocity() / spin;
    body->setLinearVelocity(v);
    body->setAngularVelocity(w);
    s.stepVelocity = FromBt(v);
    s.stepAngularVelocity = FromBt(w);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    btRigidBody* body = s.body.get();
    if (!body) continue;
    if (!rb->isKinematic()) {
      const btVector3 w = body->getAngularVelocity();
      const float limit = rb->maxAngularVelocity();
      const float speed = w.length();
      if (speed > limit && speed > 0.0f) body->setAngularVelocity(w * (limit / speed));
    }
    const btTransform& pose = body->getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    const Vector3 position = FromBt(pose.getOrigin()) - rotation * s.centerOfMass;
    s.previousPosition = s.currentPosition;
    s.previousRotation = s.currentRotation;
    s.currentPosition = position;
    s.currentRotation = rotation;
    if (!body->isActive() && s.written && SamePose(s.previousPosition, s.previousRotation, position, rotation)) continue;
    Transform* t = rb->transform();
    t->SetPositionAndRotation(position, rotation);
    s.writtenPosition = t->position();
    s.writtenRotation = t->rotation();
    s.written = true;
  }
}

void PhysicsWorld::PlaceAttachedTriggers() {
  for (Rigidbody* rb : bodies_) PlaceTriggersOf(*rb->state_);
}

void PhysicsWorld::PlaceTriggersOf(RigidbodyState& s) {
  if (!s.body || s.attached.size() == s.colliders.size()) return;
  const btTransform& pose = s.body->getWorldTransform();
  const btTransform bodyPose(pose.getRotation(), pose.getOrigin() - pose.getBasis() * ToBt(s.centerOfMass));
  for (Collider* collider : s.attached) {
    ColliderState& cs = *collider->state_;
    if (!cs.object || !cs.inWorld) continue;
    cs.object->setWorldTransform(bodyPose * cs.bodyLocal);
    world_->updateSingleAabb(cs.object.get());
  }
}

void PhysicsWorld::FixedStep() {
  const float dt = Time::fixedDeltaTime();
  if (dt <= 0.0f) return;
  Flush();
  PushTransforms();
  Flush();
  for (ConfigurableJoint* joint : joints_) {
    if (joint->constraint_ &&
        (joint->anchor != joint->madeAnchor || joint->axis != joint->madeAxis ||
         joint->secondaryAxis != joint->madeSecondaryAxis ||
         joint->madeWith_[1] != (joint->connectedBody ? joint->connectedBody->state_->body.get() : nullptr))) {
      MarkJointDirty(joint);
    } else if (joint->constraint_) {
      joint->ApplyLimits();
    } else if (!joint->broken_) {
      MarkJointDirty(joint);  // waiting for its bodies
    }
  }
  Flush();
  if (collisionRulesChanged_) ApplyCollisionRuleChange();
  StepWheels(dt);
  ApplyForcesAndDrag(dt);
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  PlaceAttachedTriggers();
  // Joints that broke this step go the way a destroyed joint goes.
  for (ConfigurableJoint* joint : joints_) {
    if (joint->constraint_ && !joint->broken_ && (!joint->constraint_->isEnabled() || joint->Overloaded())) {
      joint->broken_ = true;
      Object::Destroy(joint);
    }
  }
  GatherContacts();
  DeliverContacts();
}

void PhysicsWorld::AfterFixedSteps() {
  const TimeState& time = Engine::current().time();
  if (time.fixedDeltaTime <= 0.0f) return;
  const float alpha = std::clamp(static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime), 0.0f, 1.0f);
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    if (!s.body || rb->interpolation() == RigidbodyInterpolation::None) continue;
    Vector3 position;
    Quaternion rotation;
    if (rb->interpolation() == RigidbodyInterpolation::Interpolate) {
      position = Vector3::LerpUnclamped(s.previousPosition, s.currentPosition, alpha);
      rotation = Quaternion::Slerp(s.previousRotation, s.currentRotation, alpha);
    } else {
      const float ahead = alpha * time.fixedDeltaTime;
      position = s.currentPosition + FromBt(s.body->getLinearVelocity()) * ahead;
      const Vector3 w = FromBt(s.body->getAngularVelocity());
      const float angle = w.magnitude() * ahead;
      rotation = angle > 1e-7f ? Quaternion::AngleAxis(angle * 57.29578f, w.normalized()) * s.currentRotation
                               : s.currentRotation;
    }
    Transform* t = rb->transform();
    if (!SamePose(t->position(), t->rotation(), s.writtenPosition, s.writtenRotation)) continue;  // moved by hand
    t->SetPositionAndRotation(position, rotation);
    s.writtenPosition = t->position();
    s.writtenRotation = t->rotation();
  }
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
  // The scene's components leave one by one as they are torn down; no contact outlives them.
  previousPairs_.clear();
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::GatherContacts() {
  points_.clear();
  pairs_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = manifold->getContactPoint(j);
      if (p.getDistance() > kContactSlop) continue;
      Collider* a = ResolveCollider(o0, p.m_index0);
      Collider* b = ResolveCollider(o1, p.m_index1);
      if (!a || !b || a == b) continue;
      const uint32_t ia = a->state_->id;
      const uint32_t ib = b->state_->id;
      const bool swap = ia > ib;
      ContactRecord record;
      record.key = swap ? (static_cast<uint64_t>(ib) << 32 | ia) : (static_cast<uint64_t>(ia) << 32 | ib);
      // Bullet's normal points from the second object toward the first.
      const Vector3 normal = FromBt(p.m_normalWorldOnB);
      record.normal = swap ? -normal : normal;
      record.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      record.separation = p.getDistance();
      record.impulse = p.getAppliedImpulse();
      points_.push_back(record);
    }
  }
  std::sort(points_.begin(), points_.end(),
            [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });
  for (uint32_t i = 0; i < points_.size();) {
    uint32_t end = i;
    Vector3 impulse = Vector3::zero;
    while (end < points_.size() && points_[end].key == points_[i].key) {
      impulse += points_[end].normal * points_[end].impulse;
      ++end;
    }
    ContactPairRecord pair;
    pair.key = points_[i].key;
    pair.firstId = static_cast<uint32_t>(pair.key >> 32);
    pair.secondId = static_cast<uint32_t>(pair.key & 0xFFFFFFFFu);
    const Collider* first = ColliderById(pair.firstId);
    const Collider* second = ColliderById(pair.secondId);
    pair.trigger = (first && first->state_->trigger) || (second && second->state_->trigger);
    pair.begin = i;
    pair.count = end - i;
    pair.impulse = impulse;
    pairs_.push_back(pair);
    i = end;
  }
  events_.clear();
  size_t c = 0, p = 0;
  while (c < pairs_.size() || p < previousPairs_.size()) {
    if (p >= previousPairs_.size() || (c < pairs_.size() && pairs_[c].key < previousPairs_[p].key)) {
      events_.push_back({0, true, static_cast<uint32_t>(c++)});
    } else if (c >= pairs_.size() || previousPairs_[p].key < pairs_[c].key) {
      events_.push_back({2, false, static_cast<uint32_t>(p++)});
    } else {
      events_.push_back({1, true, static_cast<uint32_t>(c++)});
      ++p;
    }
  }
}

namespace {
Vector3 PointVelocity(const Collider* collider, const Vector3& point) {
  const Rigidbody* body = collider->state()->body;
  if (!body || !body->state()->body) return Vector3::zero;
  const RigidbodyState& s = *body->state();
  const Vector3 center = FromBt(s.body->getWorldTransform().getOrigin());
  return s.stepVelocity + Vector3::Cross(s.stepAngularVelocity, point - center);
}
}  // namespace

void PhysicsWorld::DeliverTo(GameObject* object, int kind, const Collision* collision, Collider* other) {
  if (!object || !object->activeInHierarchy()) return;
  deliveryScratch_.clear();
  for (size_t i = 0; i < object->componentCount(); ++i) deliveryScratch_.emplace_back(object->componentAt(i));
  PtrBase otherAlive(other);
  for (const PtrBase& handle : deliveryScratch_) {
    auto* component = static_cast<Component*>(handle.object());
    if (!component) continue;
    switch (kind) {
      case 0: component->OnCollisionEnter(*collision); break;
      case 1: component->OnCollisionStay(*collision); break;
      case 2: component->OnCollisionExit(*collision); break;
      case 3:
        if (otherAlive) component->OnTriggerEnter(*other);
        break;
      case 4:
        if (otherAlive) component->OnTriggerStay(*other);
        break;
      default:
        if (otherAlive) component->OnTriggerExit(*other);
        break;
    }
  }
  deliveryScratch_.clear();
}

void PhysicsWorld::DeliverContacts() {
  if (delivering_) return;
  delivering_ = true;
  for (const ContactEvent& event : events_) {
    const ContactPairRecord& pair = event.current ? pairs_[event.pair] : previousPairs_[event.pair];
    for (int side = 0; side < 2; ++side) {
      Collider* self = ColliderById(side == 0 ? pair.firstId : pair.secondId);
      Collider* other = ColliderById(side == 0 ? pair.secondId : pair.firstId);
      if (!self || !other) break;
      GameObject* selfObject = self->gameObject();
      Rigidbody* selfBody = self->state_->body;
      GameObject* bodyObject = selfBody && selfBody->gameObject() != selfObject ? selfBody->gameObject() : nullptr;
      if (pair.trigger) {
        const int kind = 3 + event.kind;
        PtrBase bodyAlive(bodyObject);
        DeliverTo(selfObject, kind, nullptr, other);
        if (bodyAlive) DeliverTo(bodyObject, kind, nullptr, other);
        continue;
      }
      Collision& c = collision_;
      const float sign = side == 0 ? 1.0f : -1.0f;
      c.collider = other;
      c.rigidbody = other->state_->body;
      c.gameObject = other->gameObject();
      c.contacts.clear();
      c.impulse = Vector3::zero;
      c.relativeVelocity = Vector3::zero;
      if (event.current) {
        c.impulse = pair.impulse * sign;
        for (uint32_t i = 0; i < pair.count; ++i) {
          const ContactRecord& r = points_[pair.begin + i];
          c.contacts.push_back({r.point, r.normal * sign, r.separation, self, other});
        }
        const Vector3 at = points_[pair.begin].point;
        c.relativeVelocity = PointVelocity(other, at) - PointVelocity(self, at);
      }
      PtrBase bodyAlive(bodyObject);
      DeliverTo(selfObject, event.kind, &c, nullptr);
      if (bodyAlive) DeliverTo(bodyObject, event.kind, &c, nullptr);
    }
  }
  // Pairs whose colliders went away during the callbacks are dropped with them.
  previousPairs_.swap(pairs_);
  pairs_.clear();
  delivering_ = false;
}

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
  if (!callback.collider) return false;
  hit.collider = callback.collider;
  hit.distance = callback.m_closestHitFraction * reach;
  hit.point = from + direction * hit.distance;
  hit.normal = FromBt(callback.normal).normalized();
  hit.triangleIndex = callback.triangle;
  return true;
}

bool PhysicsWorld::SweepQuery(const Vector3& from, float radius, const Vector3& dir, float maxDist,
                              const PhysicsQueryFilter& filter, RaycastHit& hit) {
  const Vector3 direction = dir.normalized();
  if (direction == Vector3::zero || !(maxDist > 0.0f) || !(radius > 0.0f)) return false;
  Flush();
  const float reach = std::min(maxDist, kQueryReach);
  querySphere_->setUnscaledRadius(radius);
  const btTransform a(btQuaternion::getIdentity(), ToBt(from));
  const btTransform b(btQuaternion::getIdentity(), ToBt(from + direction * reach));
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

}  // namespace

void PhysicsWorld::GatherWheelNeighbours(const Rigidbody* body, std::span<WheelCollider* const> wheels, float dt) {
  WheelNeighbours& n = wheelNeighbours_;
  n.body = nullptr;
  Vector3 min(kQueryReach, kQueryReach, kQueryReach);
  Vector3 max = -min;
  bool any = false;
  for (WheelCollider* wheel : wheels) {
    if (!wheel->isActiveAndEnabled()) continue;
    const WheelState& s = *wheel->wheelState();
    if (s.layoutGeneration != WheelCollider::layoutGeneration() || s.layoutBodyMass != body->mass()) {
      RefreshWheelLayout(*wheel);
    }
    GrowByWheelRays(*wheel, dt, min, max);
    any = true;
  }
  if (!any) return;
  // Masks and triggers as the wheels' rays have them (RaycastIgnoring): every layer is let
  // through here, and each ray's own filter still judges every collider it meets.
  const PhysicsQueryFilter filter{~0u, false, body};
  NeighbourGatherer gatherer(filter, n.objects, kMaxWheelNeighbours);
  broadphase_->aabbTest(ToBt(min), ToBt(max), gatherer);
  n.body = body;
  n.min = min;
  n.max = max;
  n.count = gatherer.count;
  n.overflow = gatherer.overflow;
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
  const btTransform fromPose(btQuaternion::getIdentity(), a), toPose(btQuaternion::getIdentity(), b);
  RayCallback callback(*this, filter, a, b);
  for (int i = 0; i < n.count; ++i) {
    const btCollisionObject* object = n.objects[i];
    btBroadphaseProxy* proxy = const_cast<btCollisionObject*>(object)->getBroadphaseHandle();
    if (!proxy || !TestAabbAgainstAabb2(boundsMin, boundsMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    if (!callback.needsCollision(proxy)) continue;  // boxes were hit exactly in there
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object),
                                    object->getCollisionShape(), object->getWorldTransform(), callback);
  }
  if (!callback.collider) return false;
  hit.collider = callback.collider;
  hit.distance = callback.m_closestHitFraction * reach;
  hit.point = from + direction * hit.distance;
  hit.normal = FromBt(callback.normal).normalized();
  hit.triangleIndex = callback.triangle;
  return true;
}

bool PhysicsWorld::SphereCastIgnoring(const Vector3& from, float radius, const Vector3& dir, float maxDist,
                                      uint32_t mask, const Rigidbody* ignore, RaycastHit& hit) {
  const PhysicsQueryFilter filter{mask, false, ignore};
  return SweepQuery(from, radius, dir, maxDist, filter, hit);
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
