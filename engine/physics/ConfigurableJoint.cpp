#include "engine/physics/ConfigurableJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

CW_REGISTER_COMPONENT(ConfigurableJoint);

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::ConfigurableJoint(const ConfigurableJoint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      secondaryAxis(other.secondaryAxis),
      xMotion(other.xMotion),
      yMotion(other.yMotion),
      zMotion(other.zMotion),
      angularXMotion(other.angularXMotion),
      angularYMotion(other.angularYMotion),
      angularZMotion(other.angularZMotion),
      linearLimit(other.linearLimit),
      lowAngularXLimit(other.lowAngularXLimit),
      highAngularXLimit(other.highAngularXLimit),
      angularYLimit(other.angularYLimit),
      angularZLimit(other.angularZLimit),
      linearLimitSpring(other.linearLimitSpring),
      angularXLimitSpring(other.angularXLimitSpring),
      angularYZLimitSpring(other.angularYZLimitSpring),
      massScale(other.massScale),
      connectedMassScale(other.connectedMassScale),
      breakForce(other.breakForce),
      breakTorque(other.breakTorque) {}

ConfigurableJoint::~ConfigurableJoint() {
  if (registered_) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(this);
  }
}

Rigidbody* ConfigurableJoint::body() const { return gameObject() ? GetComponent<Rigidbody>() : nullptr; }

void ConfigurableJoint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }

void ConfigurableJoint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(this);
}

void ConfigurableJoint::OnDestroy() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(this);
}

void ConfigurableJoint::Apply() {
  if (constraint_) {
    ApplyLimits();
  } else if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->MarkJointDirty(this);
  }
}

namespace {
// A limited motion with a spring: free inside its limit, pulled back past it.
bool SoftLimit(ConfigurableJointMotion motion, const SoftJointLimitSpring& spring) {
  return motion == ConfigurableJointMotion::Limited && spring.spring > 0.0f;
}

// One of the six motions. Bullet reads a limit with low > high as free and low == high as
// fixed. A limit with a spring is soft: inside it the motion is free, past it a spring and
// damper pull it back toward the limit (decided each step from where the joint is now).
void SetAxis(btGeneric6DofSpring2Constraint& c, int index, ConfigurableJointMotion motion, float low, float high,
             float bounce, const SoftJointLimitSpring& spring, float dt) {
  const bool soft = SoftLimit(motion, spring);
  switch (motion) {
    case ConfigurableJointMotion::Locked: c.setLimit(index, 0.0f, 0.0f); break;
    case ConfigurableJointMotion::Limited:
      if (soft) {
        c.setLimit(index, 1.0f, -1.0f);
      } else {
        c.setLimit(index, low, high);
      }
      break;
    case ConfigurableJointMotion::Free: c.setLimit(index, 1.0f, -1.0f); break;
  }
  c.setBounce(index, motion == ConfigurableJointMotion::Limited && !soft ? bounce : 0.0f);
  if (!soft) {
    c.enableSpring(index, false);
    return;
  }
  const float at = index < 3 ? c.getRelativePivotPosition(index) : c.getAngle(index - 3);
  const bool beyond = at < low || at > high;
  c.enableSpring(index, beyond);
  if (beyond) {
    // Bullet would soften any spring faster than a quarter turn per step; ours keeps its
    // stiffness up to a full radian per step (still stable) and only then gives way.
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    const float inverse = std::max(a.getInvMass(), b.getInvMass());
    const float mass = index < 3 ? (inverse > 0.0f ? 1.0f / inverse : 0.0f) : 0.0f;
    const float stiffest = mass > 0.0f ? mass / (dt * dt) : spring.spring;
    c.setStiffness(index, std::min(spring.spring, stiffest), index >= 3);
    c.setDamping(index, spring.damper);
    c.setEquilibriumPoint(index, at < low ? low : high);
  }
}
}  // namespace

void ConfigurableJoint::ApplyLimits() {
  if (!constraint_) return;
  btGeneric6DofSpring2Constraint& c = *constraint_;
  const float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
  // Where the joint is now, for the soft limits; Bullet works it out itself before solving.
  if (SoftLimit(xMotion, linearLimitSpring) || SoftLimit(yMotion, linearLimitSpring) ||
      SoftLimit(zMotion, linearLimitSpring) || SoftLimit(angularXMotion, angularXLimitSpring) ||
      SoftLimit(angularYMotion, angularYZLimitSpring) || SoftLimit(angularZMotion, angularYZLimitSpring)) {
    c.calculateTransforms();
  }
  const float linear = std::fabs(linearLimit.limit);
  SetAxis(c, 0, xMotion, -linear, linear, linearLimit.bounciness, linearLimitSpring, dt);
  SetAxis(c, 1, yMotion, -linear, linear, linearLimit.bounciness, linearLimitSpring, dt);
  SetAxis(c, 2, zMotion, -linear, linear, linearLimit.bounciness, linearLimitSpring, dt);
  const float d2r = Mathf::Deg2Rad;
  SetAxis(c, 3, angularXMotion, lowAngularXLimit.limit * d2r, highAngularXLimit.limit * d2r,
          highAngularXLimit.bounciness, angularXLimitSpring, dt);
  const float y = std::fabs(angularYLimit.limit) * d2r;
  const float z = std::fabs(angularZLimit.limit) * d2r;
  SetAxis(c, 4, angularYMotion, -y, y, angularYLimit.bounciness, angularYZLimitSpring, dt);
  SetAxis(c, 5, angularZMotion, -z, z, angularZLimit.bounciness, angularYZLimitSpring, dt);
  (void)dt;
  // Breaking is judged after the step from the force and torque the joint passed on
  // (Bullet's own threshold would weigh turning impulses as pushing ones).
  const bool breakable = std::isfinite(breakForce) || std::isfinite(breakTorque);
  if (breakable && !feedback_) feedback_ = std::make_unique<btJointFeedback>();
  c.setJointFeedback(breakable ? feedback_.get() : nullptr);
  c.enableFeedback(breakable);
}

bool ConfigurableJoint::Overloaded() const {
  if (!constraint_ || !feedback_ || constraint_->getJointFeedback() != feedback_.get()) return false;
  const btVector3& force = feedback_->m_appliedForceBodyA;
  // The torque on body A about its centre includes the force's lever from the anchor.
  const btRigidBody& a = constraint_->getRigidBodyA();
  const btVector3 anchor = (a.getWorldTransform() * constraint_->getFrameOffsetA()).getOrigin();
  const btVector3 torque = feedback_->m_appliedTorqueBodyA - (anchor - a.getWorldTransform().getOrigin()).cross(force);
  return force.length() > breakForce || torque.length() > breakTorque;
}

void ConfigurableJoint::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, connectedBody);
  CW_FIELD(v, anchor);
  CW_FIELD(v, axis);
  CW_FIELD(v, secondaryAxis);
  CW_FIELD(v, xMotion);
  CW_FIELD(v, yMotion);
  CW_FIELD(v, zMotion);
  CW_FIELD(v, angularXMotion);
  CW_FIELD(v, angularYMotion);
  CW_FIELD(v, angularZMotion);
  CW_FIELD(v, linearLimit);
  CW_FIELD(v, lowAngularXLimit);
  CW_FIELD(v, highAngularXLimit);
  CW_FIELD(v, angularYLimit);
  CW_FIELD(v, angularZLimit);
  CW_FIELD(v, linearLimitSpring);
  CW_FIELD(v, angularXLimitSpring);
  CW_FIELD(v, angularYZLimitSpring);
  CW_FIELD(v, massScale);
  CW_FIELD(v, connectedMassScale);
  CW_FIELD(v, breakForce);
  CW_FIELD(v, breakTorque);
}

}  // namespace cw
