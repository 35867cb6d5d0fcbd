#pragma once
// ConfigurableJoint: ties its object's Rigidbody to a connected body (or to the world) with
// six motions, each locked, limited or free. The frame is `axis` (x), `secondaryAxis` (y) and
// their cross product (z) at `anchor`, in the body's local space; the relative pose at the
// moment the joint is made is its rest pose. Destroying or disabling the joint frees the part.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector3.h"

class btGeneric6DofSpring2Constraint;
class btRigidBody;
struct btJointFeedback;

namespace cw {

class Rigidbody;

enum class ConfigurableJointMotion { Locked, Limited, Free };
constexpr std::array<std::string_view, 3> kConfigurableJointMotionNames = {"Locked", "Limited", "Free"};
constexpr std::span<const std::string_view> EnumNames(ConfigurableJointMotion) { return kConfigurableJointMotionNames; }

// A limit (metres, or degrees for angles) with its bounce and the distance at which it starts
// to act.
struct SoftJointLimit {
  float limit = 0.0f;
  float bounciness = 0.0f;
  float contactDistance = 0.0f;
  void VisitFields(FieldVisitor& v) {
    CW_FIELD(v, limit);
    CW_FIELD(v, bounciness);
    CW_FIELD(v, contactDistance);
  }
};

// A spring on a limit; zero spring keeps the limit hard.
struct SoftJointLimitSpring {
  float spring = 0.0f;
  float damper = 0.0f;
  void VisitFields(FieldVisitor& v) {
    CW_FIELD(v, spring);
    CW_FIELD(v, damper);
  }
};

class ConfigurableJoint final : public Component {
  CW_COMPONENT(ConfigurableJoint)

 public:
  ConfigurableJoint();
  ConfigurableJoint(const ConfigurableJoint& other);
  ~ConfigurableJoint() override;

  Ptr<Rigidbody> connectedBody;  // null ties the body to the world
  Vector3 anchor = Vector3::zero;
  Vector3 axis = Vector3::right;
  Vector3 secondaryAxis = Vector3::up;
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
  SoftJointLimit lowAngularXLimit;
  SoftJointLimit highAngularXLimit;
  SoftJointLimit angularYLimit;
  SoftJointLimit angularZLimit;
  SoftJointLimitSpring linearLimitSpring;
  SoftJointLimitSpring angularXLimitSpring;
  SoftJointLimitSpring angularYZLimitSpring;
  // Kept with the joint's settings; Bullet's solver weighs both bodies by their own masses.
  float massScale = 1.0f;
  float connectedMassScale = 1.0f;
  // The joint breaks (and goes as a destroyed joint goes) in the step its force (N) or its
  // torque about the anchor (N·m) passes these.
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();

  // Motions and limits apply at the next step; the connected body or anchor remake the joint.
  void Apply();

  Rigidbody* body() const;
  bool isBroken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  void ApplyLimits();
  // After a step: whether the constraint's force or torque passed the break values.
  bool Overloaded() const;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
  std::unique_ptr<btJointFeedback> feedback_;  // what the constraint did last step
  // What the constraint was made from; a change remakes it.
  const void* madeWith_[2] = {nullptr, nullptr};
  Vector3 madeAnchor, madeAxis, madeSecondaryAxis;
  bool registered_ = false;
  bool broken_ = false;
};

}  // namespace cw
