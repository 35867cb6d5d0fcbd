/*
 * Copies a hinge's set-up and its object's local pose out of a joint and writes them back, whole
 * for a joint made again or the six motions alone to free a locked one.
 */
#include "game/damage/DVS_JointSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

// Must run before LockJoint touches the joint: captured afterwards, the six motions would all read
// Locked and RestoreMotions could never let the part swing.
void DVS_JointSnapshot::Capture(const ConfigurableJoint& joint) {
  connectedBody = joint.connectedBody;
  hadConnectedBody = joint.connectedBody != nullptr;
  anchor = joint.anchor;
  axis = joint.axis;
  secondaryAxis = joint.secondaryAxis;
  angularXMotion = joint.angularXMotion;
  angularYMotion = joint.angularYMotion;
  angularZMotion = joint.angularZMotion;
  xMotion = joint.xMotion;
  yMotion = joint.yMotion;
  zMotion = joint.zMotion;
  linearLimit = joint.linearLimit;
  lowAngularXLimit = joint.lowAngularXLimit;
  highAngularXLimit = joint.highAngularXLimit;
  angularYLimit = joint.angularYLimit;
  angularZLimit = joint.angularZLimit;
  const Transform* t = joint.transform();
  localPosition = t->localPosition();
  localRotation = t->localRotation();
  parent = t->parent();
}

// The connected body may have gone since the capture, leaving null here, so RebuildJoint sets its
// own target afterwards, along with connectedMassScale, which is not captured.
void DVS_JointSnapshot::Restore(ConfigurableJoint& joint) const {
  Transform* t = joint.transform();
  t->SetParent(parent.get(), false);
  t->SetLocalPosition(localPosition);
  t->SetLocalRotation(localRotation);
  joint.connectedBody = connectedBody;
  joint.anchor = anchor;
  joint.axis = axis;
  joint.secondaryAxis = secondaryAxis;
  RestoreMotions(joint);
  joint.linearLimit = linearLimit;
  joint.lowAngularXLimit = lowAngularXLimit;
  joint.highAngularXLimit = highAngularXLimit;
  joint.angularYLimit = angularYLimit;
  joint.angularZLimit = angularZLimit;
  // RestoreMotions applied the joint before these limits were written, so they need an Apply of
  // their own.
  joint.Apply();
}

void DVS_JointSnapshot::RestoreMotions(ConfigurableJoint& joint) const {
  joint.angularXMotion = angularXMotion;
  joint.angularYMotion = angularYMotion;
  joint.angularZMotion = angularZMotion;
  joint.xMotion = xMotion;
  joint.yMotion = yMotion;
  joint.zMotion = zMotion;
  joint.Apply();
}

// Overwrites only the motions; limits, anchor and axes stay on the joint, which is why
// RestoreMotions alone undoes it.
void DVS_JointSnapshot::LockJoint(ConfigurableJoint& joint) {
  joint.angularXMotion = ConfigurableJointMotion::Locked;
  joint.angularYMotion = ConfigurableJointMotion::Locked;
  joint.angularZMotion = ConfigurableJointMotion::Locked;
  joint.xMotion = ConfigurableJointMotion::Locked;
  joint.yMotion = ConfigurableJointMotion::Locked;
  joint.zMotion = ConfigurableJointMotion::Locked;
  joint.Apply();
}

}  // namespace cw
