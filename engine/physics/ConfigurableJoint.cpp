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
// Free when low > high, fixed when both are zero.
void SetAxis(btGeneric6DofSpring2Constraint& c, int index, ConfigurableJointMotion motion, float low, float high,
             float bounce, const SoftJointLimitSpring& spring, float dt) {
  switch (motion) {
    case ConfigurableJointMotion::Locked: c.setLimit(index, 0.0f, 0.0f); break;
    case ConfigurableJointMotion::Limited: c.setLimit(index, low, high); break;
    case ConfigurableJointMotion::Free: c.setLimit(index, 1.0f, -1.0f); break;
  }
  c.setBounce(index, motion == ConfigurableJointMotion::Limited ? bounce : 0.0f);
  if (motion == ConfigurableJointMotion::Limited && spring.spring > 0.0f) {
    // A soft limit: the stop acts as a spring and damper (the usual ERP/CFM pairing).
    const float kh = spring.spring * dt;
    const float denominator = kh + spring.damper;
    c.setParam(BT_CONSTRAINT_STOP_ERP, kh / denominator, index);
    c.setParam(BT_CONSTRAINT_STOP_CFM, 1.0f / denominator, index);
  } else {
    c.setParam(BT_CONSTRAINT_STOP_ERP, 0.2f, index);
    c.setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, index);
  }
}
}  // namespace

void ConfigurableJoint::ApplyLimits() {
  if (!constraint_) return;
  btGeneric6DofSpring2Constraint& c = *constraint_;
  const float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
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
  c.setBreakingImpulseThreshold(std::isfinite(breakForce) ? breakForce * dt : SIMD_INFINITY);
}

void ConfigurableJoint::VisitFields(FieldVisitor& v) {
  v("connectedBody", connectedBody);
  v("anchor", anchor);
  v("axis", axis);
  v("secondaryAxis", secondaryAxis);
  v("xMotion", xMotion);
  v("yMotion", yMotion);
  v("zMotion", zMotion);
  v("angularXMotion", angularXMotion);
  v("angularYMotion", angularYMotion);
  v("angularZMotion", angularZMotion);
  v("linearLimit", linearLimit);
  v("lowAngularXLimit", lowAngularXLimit);
  v("highAngularXLimit", highAngularXLimit);
  v("angularYLimit", angularYLimit);
  v("angularZLimit", angularZLimit);
  v("linearLimitSpring", linearLimitSpring);
  v("angularXLimitSpring", angularXLimitSpring);
  v("angularYZLimitSpring", angularYZLimitSpring);
  v("massScale", massScale);
  v("connectedMassScale", connectedMassScale);
  v("breakForce", breakForce);
  v("breakTorque", breakTorque);
}

}  // namespace cw
