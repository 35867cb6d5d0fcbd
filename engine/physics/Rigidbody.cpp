/*
 * Component side of a Bullet rigid body. Settings live in the component's members, while the
 * Bullet body, velocities, gathered forces and kinematic targets live in a RigidbodyState that
 * PhysicsWorld shares. Most setters store a value and push it to Bullet through ApplySettings; a
 * changed centre of mass instead marks the body dirty for the world to rebuild. Until a Bullet
 * body exists, getters fall back to stored values or the transform. Forces and kinematic moves are
 * only recorded here and wait for the world's fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace cw {

CW_REGISTER_COMPONENT(Rigidbody);

Rigidbody::Rigidbody() : state_(std::make_unique<RigidbodyState>()) { state_->owner = this; }

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      interpolation_(other.interpolation_),
      collisionDetection_(other.collisionDetection_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      customCenterOfMass_(other.customCenterOfMass_),
      customCenterOfMassValue_(other.customCenterOfMassValue_),
      state_(std::make_unique<RigidbodyState>()) {
  // The copy owns a fresh state. Velocities are read through the accessors, so a live Bullet
  // velocity is carried over, but gathered forces, move targets and a pending sleep are not.
  state_->owner = this;
  state_->velocity = other.velocity();
  state_->angularVelocity = other.angularVelocity();
}

Rigidbody::~Rigidbody() {
  // Current() is used because Get() would make a new world while the old one is going away.
  if (state_->registered) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(this);
  }
}

void Rigidbody::Awake() {}
void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(this);
}
void Rigidbody::OnDestroy() {}

// A visitor that writes these members bypasses the setters, so neither their limits nor
// ApplySettings run.
void Rigidbody::VisitFields(FieldVisitor& v) {
  v("mass", mass_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
  v("useGravity", useGravity_);
  v("isKinematic", isKinematic_);
  v("interpolation", interpolation_);
  v("collisionDetectionMode", collisionDetection_);
  v("maxAngularVelocity", maxAngularVelocity_);
}

void Rigidbody::EnsureBuilt() const {
  // Flush settles everything pending in the world, not just this body, so a plain getter can
  // trigger a rebuild.
  if (state_->registered && state_->dirty) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Flush();
  }
}

void Rigidbody::ApplySettings() {
  btRigidBody* body = state_->body.get();
  if (!body) return;
  PhysicsWorld* world = PhysicsWorld::Current();
  // Bullet calls its contact-added callback only for objects that carry this flag.
  int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (isKinematic_) {
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Must follow setMassProps: a mass of zero makes Bullet mark the body static, and writing back
    // the flags read earlier undoes that.
    body->setCollisionFlags(flags);
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body->setMassProps(mass_, ToBt(state_->inertia));
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Bullet's ordinary state change refuses to leave DISABLE_DEACTIVATION, so without forcing it
    // a formerly kinematic body could never fall asleep again.
    if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    // Any setting applied to a dynamic body therefore wakes it.
    body->activate(true);
  }
  body->updateInertiaTensor();
  // Keeps Bullet's world from overwriting the per-body gravity set below. setFlags replaces the
  // whole set of flags rather than adding one.
  body->setFlags(BT_DISABLE_WORLD_GRAVITY);
  const Vector3 g = world && useGravity_ && !isKinematic_ ? world->gravity() : Vector3::zero;
  body->setGravity(ToBt(g));
  if (collisionDetection_ != CollisionDetectionMode::Discrete && state_->compound) {
    // Bullet sweeps a sphere inside the shape when a step moves the body farther than it.
    btVector3 lo, hi;
    state_->compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // Compound bounds of 2 x 1 x 4 give half sizes 1, 0.5 and 2, so smallest is 0.5: the sweep
    // starts above 0.25 of motion in a step, with a sphere of radius 0.4. The floor keeps a flat
    // shape's threshold above zero, which Bullet reads as off.
    const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.001f);
    body->setCcdMotionThreshold(smallest * 0.5f);
    body->setCcdSweptSphereRadius(smallest * 0.8f);
  } else {
    body->setCcdMotionThreshold(0.0f);
    body->setCcdSweptSphereRadius(0.0f);
  }
}

void Rigidbody::SetMass(float mass) {
  const float next = std::max(mass, 1e-7f);
  // Inertia is proportional to mass, so going from 2 to 3 scales it by 1.5 and no rebuild is
  // needed. The old mass must still be in mass_ here.
  if (state_->body && mass_ > 0.0f) state_->inertia *= next / mass_;
  mass_ = next;
  ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not wake the body or clear its velocity.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (btRigidBody* body = state_->body.get()) {
    if (kinematic) {
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
      // The next step starts from here, not from where the body was made.
      body->setInterpolationWorldTransform(body->getWorldTransform());
    }
  }
  ApplySettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionDetection_ = mode;
  ApplySettings();
}

Vector3 Rigidbody::centerOfMass() const {
  EnsureBuilt();
  // Before the body is made, the state may not hold the custom centre yet, so the requested value
  // is returned directly.
  if (!state_->body) return customCenterOfMass_ ? customCenterOfMassValue_ : state_->centerOfMass;
  return state_->centerOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  customCenterOfMass_ = true;
  customCenterOfMassValue_ = local;
  // The Bullet body's origin is its centre of mass, so a new centre needs a rebuild, which waits
  // for the next Flush.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->MarkBodyDirty(this);
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->MarkBodyDirty(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  EnsureBuilt();
  if (state_->body) return FromBt(state_->body->getWorldTransform().getOrigin());
  return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
  EnsureBuilt();
  return state_->inertia;
}

Vector3 Rigidbody::position() const {
  if (!state_->body) return transform()->position();
  return state_->currentPosition;
}

Quaternion Rigidbody::rotation() const {
  if (!state_->body) return transform()->rotation();
  return state_->currentRotation;
}

void Rigidbody::SetPosition(const Vector3& position) {
  // The transform goes first because TeleportBody takes the pose from it.
  transform()->SetPosition(position);
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->TeleportBody(*this);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  transform()->SetRotation(rotation);
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->TeleportBody(*this);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!isKinematic_) {
    SetPosition(position);
    return;
  }
  // Only the last target set before the step counts. Position and rotation have separate flags, so
  // either can be moved alone.
  state_->hasTargetPosition = true;
  state_->targetPosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!isKinematic_) {
    SetRotation(rotation);
    return;
  }
  state_->hasTargetRotation = true;
  state_->targetRotation = rotation.normalized();
}

Vector3 Rigidbody::velocity() const {
  return state_->body ? FromBt(state_->body->getLinearVelocity()) : state_->velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (btRigidBody* body = state_->body.get()) {
    if (isKinematic_) return;
    body->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake a Bullet body by itself, and a sleeping one would not move.
    // Zero leaves a sleeper asleep.
    if (velocity.sqrMagnitude() > 0.0f) body->activate(true);
  } else {
    state_->velocity = velocity;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return state_->body ? FromBt(state_->body->getAngularVelocity()) : state_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  Vector3 clamped = velocity;
  // Limits the speed but keeps the axis: with a maximum of 7, (0, 14, 0) becomes (0, 7, 0).
  if (clamped.magnitude() > maxAngularVelocity_) clamped = clamped.normalized() * maxAngularVelocity_;
  if (btRigidBody* body = state_->body.get()) {
    if (isKinematic_) return;
    body->setAngularVelocity(ToBt(clamped));
    if (clamped.sqrMagnitude() > 0.0f) body->activate(true);
  } else {
    state_->angularVelocity = clamped;
  }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // A body spinning at (0, 2, 0) with no linear velocity gives (0, 0, -2) at a point (1, 0, 0)
  // from its centre of mass.
  return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
  return GetPointVelocity(transform()->TransformPoint(localPoint));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Each mode has its own sum, since they differ in how mass and time enter. Calls add up until
  // ClearForces.
  RigidbodyState& s = *state_;
  switch (mode) {
    case ForceMode::Force: s.force += force; break;
    case ForceMode::Acceleration: s.acceleration += force; break;
    case ForceMode::Impulse: s.impulse += force; break;
    case ForceMode::VelocityChange: s.velocityChange += force; break;
  }
  s.hasForces = true;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  RigidbodyState& s = *state_;
  switch (mode) {
    case ForceMode::Force: s.torque += torque; break;
    case ForceMode::Acceleration: s.angularAcceleration += torque; break;
    case ForceMode::Impulse: s.angularImpulse += torque; break;
    case ForceMode::VelocityChange: s.angularVelocityChange += torque; break;
  }
  s.hasForces = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
  const Vector3 arm = worldPosition - worldCenterOfMass();
  AddForce(force, mode);
  // A mass-free mode at a point turns as the matching force on this body would.
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Impulse: AddTorque(Vector3::Cross(arm, force), mode); break;
    // With mass 2, an acceleration of (0, 0, 3) at arm (1, 0, 0) counts as force (0, 0, 6) and
    // adds torque (0, -6, 0). Passing it on as Force lets the body's inertia resist the turn.
    case ForceMode::Acceleration: AddTorque(Vector3::Cross(arm, force * mass_), ForceMode::Force); break;
    case ForceMode::VelocityChange: AddTorque(Vector3::Cross(arm, force * mass_), ForceMode::Impulse); break;
  }
}

void Rigidbody::ClearForces() {
  RigidbodyState& s = *state_;
  s.force = s.impulse = s.acceleration = s.velocityChange = Vector3::zero;
  s.torque = s.angularImpulse = s.angularAcceleration = s.angularVelocityChange = Vector3::zero;
  // Kinematic move targets are kept; only the force and torque sums are dropped.
  s.hasForces = false;
}

void Rigidbody::Sleep() {
  btRigidBody* body = state_->body.get();
  // A body not yet in the world (made with the next step) falls asleep as it is made.
  if (!body) state_->sleepWhenMade = !isKinematic_;
  if (body) {
    // Kinematic bodies stay in DISABLE_DEACTIVATION, which forcing sleep would override.
    if (isKinematic_) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = state_->body.get()) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = state_->body.get();
  // A body that Bullet merely considers ready to sleep still counts as awake, and one not made yet
  // is never reported asleep, even after Sleep().
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace cw
