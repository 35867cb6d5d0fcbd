#pragma once
// The authored set-up of a detachable part's hinge, taken when the part starts, so that a
// joint destroyed when the part came off can be made again as it was.

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"

namespace cw {

class Rigidbody;
class Transform;

class DVS_JointSnapshot {
 public:
  Ptr<Rigidbody> connectedBody;
  bool hadConnectedBody = false;  // tells a hinge to the world from one whose body is gone
  Vector3 anchor = Vector3::zero;
  Vector3 axis = Vector3::right;
  Vector3 secondaryAxis = Vector3::up;  // kept too: a joint made again must turn the same way
  // Angular X, Y, Z, then linear X, Y, Z.
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
  SoftJointLimit lowAngularXLimit;
  SoftJointLimit highAngularXLimit;
  SoftJointLimit angularYLimit;
  SoftJointLimit angularZLimit;
  // The joint's object: where it sat and under what.
  Vector3 localPosition = Vector3::zero;
  Quaternion localRotation = Quaternion::identity;
  Ptr<Transform> parent;

  void Capture(const ConfigurableJoint& joint);
  // Puts the object back under its parent at its pose, then the joint's set-up.
  void Restore(ConfigurableJoint& joint) const;
  // Sets the six motions back to those captured.
  void RestoreMotions(ConfigurableJoint& joint) const;
  static void LockJoint(ConfigurableJoint& joint);
};

}  // namespace cw
