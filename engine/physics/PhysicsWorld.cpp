// The physics world: the pair filter, continuous collision for compound bodies, and the
// world's making, settings and lookups. Registration, the step, contacts and queries have
// their own files.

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
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

namespace cw {

namespace {

PhysicsWorld* gWorld = nullptr;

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
  // Bullet's own pass, less its damping: a body here has none in Bullet (drag is applied with
  // the gathered forces), and its damping would scale every velocity by 1 for two powers.
  // The pose it predicts is read only by the broadphase, for the box the body sweeps over the
  // step (candidate pairs: contacts come from the poses at the start of the step), and by the
  // continuous sweep, which reads its origin alone; so the origin goes where the step's
  // integration takes it and the turn is left to the step itself.
  void predictUnconstraintMotion(btScalar dt) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject()) continue;
      if (body->getLinearDamping() != 0.0f || body->getAngularDamping() != 0.0f) body->applyDamping(dt);
      const btTransform& now = body->getWorldTransform();
      btTransform& predicted = body->getInterpolationWorldTransform();
      predicted.setBasis(now.getBasis());
      predicted.setOrigin(now.getOrigin() + body->getLinearVelocity() * dt);
    }
  }

  // Bullet's own pass over the awake objects, with one shape box a moving body: the box it
  // sweeps over the step is its box now joined with that box carried along the predicted
  // travel, since the predicted pose is this one moved (predictUnconstraintMotion).
  void updateAabbs() override {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const bool swept = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
      const btTransform& now = object->getWorldTransform();
      const btTransform& predicted = object->getInterpolationWorldTransform();
      if (!swept || object->getInternalType() != btCollisionObject::CO_RIGID_BODY ||
          object->isStaticOrKinematicObject() || !(predicted.getBasis() == now.getBasis())) {
        updateSingleAabb(object);
        continue;
      }
      btVector3 min, max;
      object->getCollisionShape()->getAabb(now, min, max);
      min -= threshold;
      max += threshold;
      const btVector3 travel = predicted.getOrigin() - now.getOrigin();
      const btVector3 sweptMin = min + travel, sweptMax = max + travel;
      min.setMin(sweptMin);
      max.setMax(sweptMax);
      if ((max - min).length2() >= btScalar(1e12)) {
        updateSingleAabb(object);  // Bullet's own answer to a body flung out of all measure
        continue;
      }
      getBroadphase()->setAabb(object->getBroadphaseHandle(), min, max, m_dispatcher1);
    }
  }

  void createPredictiveContacts(btScalar dt) override {
    // Bullet's own pass predicts every body's pose again only to sweep convex bodies, and a
    // body here is never one: only last step's contacts need letting go.
    releasePredictiveContacts();
    if (!getDispatchInfo().m_useContinuous) return;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isActive() || body->isStaticOrKinematicObject() || body->getCollisionShape()->isConvex()) continue;
      const btScalar threshold = body->getCcdSquareMotionThreshold();
      if (threshold <= 0.0f) continue;
      // The step predicted every moving body's pose before this (predictUnconstraintMotion
      // keeps it as the interpolation pose) and nothing has moved it since: no second
      // integration per body.
      const btTransform& predicted = body->getInterpolationWorldTransform();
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

// ---------------------------------------------------------------- the world

PhysicsWorld::PhysicsWorld() {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  // A moving body's box in the broadphase tree reaches this fraction of its half size ahead
  // of it along its motion, so a vehicle at speed is moved in the tree (and its new pairs
  // sought) every few steps rather than every step. Pairs are only candidates: contacts are
  // the same either way.
  broadphase->setVelocityPrediction(kBroadphasePrediction);
  broadphase_ = std::move(broadphase);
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

}  // namespace cw
