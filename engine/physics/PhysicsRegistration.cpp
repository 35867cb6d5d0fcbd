// The physics world's registration of bodies, colliders and joints, and the settling of
// pending shapes, compounds, bodies and joints before a step or a query.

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

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddBody(Rigidbody* body) {
  // Registering twice is a no-op. The Bullet body is not made here: the entry in dirtyBodies_
  // makes the next Flush build it.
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
  // Every joint is queued, because one whose ends lacked a body was left without a constraint by
  // RebuildJoint and may now be buildable.
  for (ConfigurableJoint* joint : joints_) MarkJointDirty(joint);
}

// Constraints go first, because Bullet constraints hold references to the rigid bodies they join.
// The affected joints are queued again, so the next Flush decides whether they can still be made.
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
  // Keeps the motion in the state, so a body that is registered again starts from it when
  // RebuildBody makes a new Bullet body.
  if (s.body) {
    s.velocity = FromBt(s.body->getLinearVelocity());
    s.angularVelocity = FromBt(s.body->getAngularVelocity());
  }
  RemoveBodyFromWorld(s);
  // The fields are reset by hand rather than through DetachColliderFromBody, which would erase
  // from s.attached during this walk. Each collider is queued, and SettleCollider then finds it a
  // body further up or none.
  for (Collider* collider : s.attached) {
    ColliderState& cs = *collider->state_;
    cs.body = nullptr;
    cs.childIndex = -1;
    RemoveOwnObject(cs);
    cs.key = ShapeKey{};  // placed afresh
    MarkColliderDirty(collider);
  }
  s.attached.clear();
  s.attachedWheels = 0;
  s.colliders.clear();
  s.body.reset();
  s.compound.reset();
  s.registered = false;
  s.written = false;
  std::erase(bodies_, body);
  std::erase(dirtyBodies_, body);
}

// The dirty flag keeps a body from being listed twice. RebuildBody clears it, so a later change
// can queue the body again.
void PhysicsWorld::MarkBodyDirty(Rigidbody* body) {
  RigidbodyState& s = *body->state_;
  if (!s.registered || s.dirty) return;
  s.dirty = true;
  dirtyBodies_.push_back(body);
}

// Gives the collider a slot and an id that packs the slot's generation above kSlotBits and the
// slot index below. Slots are reused, last freed first: slot 5 on its third use has generation 2
// and id (2 << kSlotBits) | 5.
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

// The order matters: the collider leaves its body and the world before its shape is retired. The
// shape is not destroyed yet, because the body's compound still points to it until Flush rebuilds
// that body.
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
  // Changes the id that the next user of this slot receives, so an id kept from the removed
  // collider no longer matches it. The count has 12 bits: 4095 is followed by 0.
  generations_[slot] = static_cast<uint16_t>((generations_[slot] + 1) & 0xFFF);
  freeSlots_.push_back(slot);
  std::erase(colliders_, collider);
  if (s.wheel) std::erase(wheels_, static_cast<WheelCollider*>(collider));
  if (s.pending) std::erase(pendingColliders_, collider);
  s.pending = false;
}

// The pending flag keeps the list free of duplicates. Flush clears it just before settling, so a
// mark made during settling is appended and handled in the same pass.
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

// The constraint leaves the world before it is destroyed, since the world holds only a raw pointer
// to it.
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
// Returns the nearest registered body, starting at the collider's own object. Unregistered bodies
// are passed over, so a collider below one attaches to the next registered body above; null means
// it belongs to none.
Rigidbody* FindBody(const Collider* collider) {
  for (const Transform* t = collider->transform(); t; t = t->parent()) {
    if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>()) {
      if (body->state()->registered) return body;
    }
  }
  return nullptr;
}

}  // namespace

// Each stage feeds the next: colliders build their shapes and pick a body, bodies gather those
// shapes into compounds and queue their joints, and joints need the finished Bullet bodies.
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
  // Only now has each rebuilt body dropped its old compound, so nothing there points to these
  // shapes. Shapes go before the meshes, data and heights they may read from.
  retiredShapes_.clear();
  retiredMeshes_.clear();
  retiredData_.clear();
  retiredHeights_.clear();
}

// Moves the shape and the data behind it to lists that live until the end of Flush. Bullet's mesh
// and heightfield shapes do not own their data, so both must be kept together.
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

// Puts bodies nearer the root of the hierarchy first, so a parent comes before its children. Depth
// counts transforms, not bodies: depths 2, 0, 1 become 0, 1, 2, and equal depths keep their order.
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

// The attached list holds wheels, triggers and shapeless colliders too, while colliders holds just
// the solid ones in the compound. So only the loss of a solid collider makes the body rebuild.
void PhysicsWorld::DetachColliderFromBody(ColliderState& s) {
  if (!s.body) return;
  RigidbodyState& bs = *s.body->state_;
  if (std::erase(bs.attached, s.owner) > 0 && s.wheel) --bs.attachedWheels;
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
    // A wheel gets no shape or collision object here; only its link to a body and that body's
    // wheel count are kept up to date.
    if (body != s.body) {
      DetachColliderFromBody(s);
      s.body = body;
      if (body) {
        body->state_->attached.push_back(collider);
        ++body->state_->attachedWheels;
      }
    }
    return;
  }
  s.layer = collider->gameObject()->layer();
  s.exclude = collider->excludeLayers;
  ShapeKey key;
  collider->WriteShapeKey(key);
  const Vector3 scale = collider->transform()->lossyScale();
  const bool trigger = collider->isTrigger;
  // Scale is compared apart from the key because it is passed to BuildShape. A collider whose last
  // build gave no shape counts as changed, so each settling tries again.
  const bool shapeChanged = !s.shape || !(key == s.key) || scale != s.scale;
  if (shapeChanged || body != s.body || trigger != s.trigger) {
    // Must run while s.body still names the old body, so that the old one is the one detached from
    // and rebuilt. The collider's own object goes before the shape it uses is replaced.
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
    // Without a shape the collider stays attached, so RemoveBody still finds it, but it joins no
    // compound and gets no object.
    if (!s.shape) return;
    // A solid collider on a body becomes part of the compound. Triggers, and colliders without a
    // body, get a collision object of their own.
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

// Creates the collider's own object or moves the existing one, and needs s.shape to be set.
// Despite the name, it also serves triggers attached to a moving body, which are not flagged
// static.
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
    // Solves bodyPose * bodyLocal = pose. With an unrotated body at x = 10 and the trigger at x =
    // 12, the local offset is x = 2.
    s.bodyLocal = ToBt(bt->position(), bt->rotation()).inverse() * pose;
    // Bullet skips pairs in which neither object is active, so a trigger on a body is kept awake
    // to meet sleeping or static objects.
    s.object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    s.object->forceActivationState(ISLAND_SLEEPING);
  }
  s.placedMatrix = collider->transform()->localToWorldMatrix();
  // Adding computes the broadphase bounds from the pose set above. An object already in the world
  // needs its bounds refreshed, or the broadphase would keep it at its old place.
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
  // Solid box formula, mass / 12 times the sum of the two other squared edges. Edges 2, 1, 4 with
  // mass 12 give (17, 20, 5).
  return btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
         (mass / 12.0f);
}
}  // namespace

// Rebuilds the compound, centre of mass and inertia from the current collider poses. An existing
// Bullet body is kept and given the new compound, so constraints that refer to it stay valid.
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
    // The floor keeps flat bounds from giving a zero volume, so the total is never zero when there
    // are colliders and the divisions below hold.
    volumes[i] = std::max(e.x() * e.y() * e.z(), 1e-9f);
    totalVolume += volumes[i];
    centroid += FromBt(locals[i].getOrigin()) * volumes[i];
    cs.childIndex = static_cast<int>(i);
  }
  // Volumes 1 and 3 at x = 0 and x = 4 give a centroid of x = 3, and a mass of 8 is split into 2
  // and 6. Without colliders the centroid stays at the body's origin.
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
    // Turns the child's inertia into the body's axes; the parallel axis term then moves it to the
    // centre of mass. A share of 2 at offset (3, 0, 0) adds 0 about x and 18 about y and z.
    btMatrix3x3 rotated = r * d * r.transpose();
    const btVector3 offset = locals[i].getOrigin() - com;
    const float dd = offset.dot(offset);
    btMatrix3x3 parallel(dd - offset.x() * offset.x(), -offset.x() * offset.y(), -offset.x() * offset.z(),
                         -offset.y() * offset.x(), dd - offset.y() * offset.y(), -offset.y() * offset.z(),
                         -offset.z() * offset.x(), -offset.z() * offset.y(), dd - offset.z() * offset.z());
    for (int row = 0; row < 3; ++row) tensor[row] += rotated[row] + parallel[row] * share;
    // Bullet takes a body's origin as its centre of mass, so children are placed relative to that
    // point and not to the transform's origin.
    compound->addChildShape(btTransform(r, offset), shape);
  }
  // Only the diagonal is kept, since Bullet takes inertia as three values along the body's axes. A
  // body without colliders gets its mass as the value on each axis.
  s.inertia = count > 0 ? Vector3(tensor[0][0], tensor[1][1], tensor[2][2]) : Vector3::one * mass;
  // Bullet reads a zero inertia as infinite and would lock that axis, hence the small minimum.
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
  // The old compound is destroyed here, after the body has been switched to the new one.
  s.compound = std::move(compound);

  // The Bullet body sits at the centre of mass: an unrotated transform at (10, 0, 0) with centre
  // (0, 1, 0) gives (10, 1, 0).
  const btTransform pose(ToBt(rotation), ToBt(position + rotation * s.centerOfMass));
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.resting = false;
  rb.ApplySettings();
  s.body->setLinearVelocity(rb.isKinematic() ? btVector3(0, 0, 0) : ToBt(s.velocity));
  s.body->setAngularVelocity(rb.isKinematic() ? btVector3(0, 0, 0) : ToBt(s.angularVelocity));
  s.body->setInterpolationLinearVelocity(s.body->getLinearVelocity());
  s.body->setInterpolationAngularVelocity(s.body->getAngularVelocity());
  world_->addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  s.inWorld = true;
  if (s.sleepWhenMade) {
    s.sleepWhenMade = false;
    s.body->forceActivationState(ISLAND_SLEEPING);
  }
  // Previous and current are set alike, so blending between them gives this pose rather than a
  // sweep from an older one.
  s.previousPosition = s.currentPosition = position;
  s.previousRotation = s.currentRotation = rotation;
  s.writtenPosition = position;
  s.writtenRotation = rotation;
  s.written = true;
  s.dirty = false;
  // Only colliders with their own object, such as triggers, need this: their offset from the body
  // is computed again.
  for (Collider* collider : s.attached) {
    ColliderState& cs = *collider->state_;
    if (cs.object) PlaceStaticObject(cs);
  }
  // Joint frames are stored relative to the centre of mass, which may have moved, so they have to
  // be made again.
  for (ConfigurableJoint* joint : joints_) {
    if (joint->body() == &rb || joint->connectedBody.get() == &rb) MarkJointDirty(joint);
  }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::RebuildJoint(ConfigurableJoint* joint) {
  // The old constraint is dropped before any early return, so a broken joint, or one missing a
  // body, is left with none.
  if (joint->constraint_) world_->removeConstraint(joint->constraint_.get());
  joint->constraint_.reset();
  joint->madeWith_[0] = joint->madeWith_[1] = nullptr;
  if (!joint->registered_ || joint->broken_) return;
  Rigidbody* own = joint->body();
  Rigidbody* other = joint->connectedBody.get();
  btRigidBody* a = own ? own->state_->body.get() : nullptr;
  btRigidBody* b = other ? other->state_->body.get() : nullptr;
  // A connected body that is not built yet must not be taken for no connection, which would pin
  // the joint to the world. A body joined to itself gets no constraint.
  if (!a || (other && !b) || a == b) return;  // made once both bodies exist

  const Transform* t = joint->transform();
  Vector3 x = t->TransformDirection(joint->axis).normalized();
  // The secondary axis only has to differ in direction from the first. Axis (1, 0, 0) with
  // secondary (0, 1, 0) gives z = (0, 0, 1) and y = (0, 1, 0).
  Vector3 z = Vector3::Cross(x, t->TransformDirection(joint->secondaryAxis)).normalized();
  // Normalized vectors have squared length 1, or 0 if there was no direction, as with a zero or
  // parallel axis. Both are then replaced, to keep them perpendicular.
  if (x.sqrMagnitude() < 0.5f || z.sqrMagnitude() < 0.5f) {
    x = t->right();
    z = t->forward();
  }
  const Vector3 y = Vector3::Cross(z, x);
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const btTransform frame(basis, ToBt(t->TransformPoint(joint->anchor)));
  // The same world frame is expressed in each body's space, so the pose at this moment becomes the
  // joint's zero position.
  const btTransform frameA = a->getWorldTransform().inverse() * frame;
  if (b) {
    const btTransform frameB = b->getWorldTransform().inverse() * frame;
    joint->constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, frameA, frameB, RO_XYZ);
  } else {
    // This constructor takes the body as Bullet's second side, with a fixed body as the first, the
    // reverse of the two-body case.
    joint->constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*a, frameA, RO_XYZ);
  }
  joint->madeWith_[0] = a;
  joint->madeWith_[1] = b;
  joint->madeAnchor = joint->anchor;
  joint->madeAxis = joint->axis;
  joint->madeSecondaryAxis = joint->secondaryAxis;
  joint->ApplyLimits();
  // The true flag turns off collisions between the two linked bodies.
  world_->addConstraint(joint->constraint_.get(), true);
  // Sleeping bodies are not solved, so both are woken for the new constraint to act.
  a->activate(true);
  if (b) b->activate(true);
}

}  // namespace cw
