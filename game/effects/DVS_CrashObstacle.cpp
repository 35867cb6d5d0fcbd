/*
 * Anchors an obstacle's joint to a kinematic body created at the hinge point, and keeps the
 * obstacle's own body for the derived classes to push.
 */
#include "game/effects/DVS_CrashObstacle.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

Rigidbody* DVS_CrashObstacle::body() const { return state.body.get(); }

void DVS_CrashObstacle::CreateHingePoint() {
  if (hingePoint) return;
  GameObject* point = GameObject::Create("Hinge Point", transform());
  point->transform()->SetLocalPosition(Vector3::zero);
  hingePoint = point->transform();
}

void DVS_CrashObstacle::Start() {
  state.body = GetComponent<Rigidbody>();
  // Without a hinge point the obstacle's own position and rotation place the hinge.
  const Transform* at = hingePoint ? hingePoint.get() : transform();
  GameObject* hinge = GameObject::Create(Str("Hinge_", name()));
  hinge->transform()->SetPositionAndRotation(at->position(), at->rotation());
  auto* hingeBody = hinge->AddComponent<Rigidbody>();
  // Kinematic, so the swinging obstacle cannot drag its own anchor away.
  hingeBody->SetIsKinematic(true);
  hingeBody->SetUseGravity(false);
  ConfigurableJoint* joint = GetComponent<ConfigurableJoint>();
  if (!joint) {
    Debug::Log(Str("Configurable Joint of the ", name(),
                   " not found! Be sure this gameobject has Configurable Joint with right config."));
    // Kinds that keep the default stay enabled and go on pushing their body without an anchor.
    if (disableWithoutJoint()) SetEnabled(false);
    return;
  }
  joint->connectedBody = hingeBody;
}

void DVS_CrashObstacle::VisitFields(FieldVisitor& v) { CW_FIELD(v, hingePoint); }

}  // namespace cw
