#include "game/damage/DVS_DetachablePart.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_DetachablePart);

namespace {
constexpr float kPartMassKg = 35.0f;
}

ConfigurableJoint* DVS_DetachablePart::Joint() {
  ConfigurableJoint* joint = state.joint.get();
  if (!joint) {
    joint = GetComponentInParent<ConfigurableJoint>(true);
    state.joint = joint;
  }
  // The joint torn off waits for the frame's end to go; it is gone already.
  if (joint && joint == state.removedJoint.get()) return nullptr;
  return joint;
}

void DVS_DetachablePart::SetRigidbody(cw::Rigidbody* body) { state.rigidbody = body; }

cw::Rigidbody* DVS_DetachablePart::Rigidbody() {
  if (!state.rigidbody) state.rigidbody = GetComponentInParent<cw::Rigidbody>(true);
  return state.rigidbody.get();
}

void DVS_DetachablePart::SetPartCollider(bool on) {
  if (Collider* collider = partCollider.get()) collider->SetEnabled(on);
}

// ---------------------------------------------------------------- start

// A part to be locked rests on its hinge from the moment it wakes, before any physics step can
// let it sag on its authored hinge and jolt its vehicle.
void DVS_DetachablePart::Awake() {
  if (!lockAtStart) return;
  ConfigurableJoint* joint = Joint();
  if (!joint) return;
  state.jointSnapshot.Capture(*joint);
  RestOnHinge();
}

void DVS_DetachablePart::Start() {
  state.started = true;
  state.initialStrength = strength;
  CarController();  // found while the part hangs below its vehicle, kept once it comes off
  if (!partCollider) partCollider = GetComponentInChildren<Collider>(true);
  SetPartCollider(false);
  cw::Rigidbody* body = Rigidbody();
  if (COM && body) body->SetCenterOfMass(transform()->InverseTransformPoint(COM->position()));

  ConfigurableJoint* joint = Joint();
  if (!joint) {
    Debug::LogWarning("Configurable Joint not found for " + name() + "!");
    SetEnabled(false);
    return;
  }
  joint->connectedMassScale = 0.0f;
  state.jointSnapshot.Capture(*joint);
  if (lockAtStart) StartCoroutine(LockAfterFirstStep(this));
}

Coroutine DVS_DetachablePart::LockAfterFirstStep(DVS_DetachablePart* part) {
  co_await WaitForFixedUpdate{};
  if (ConfigurableJoint* joint = part->Joint()) {
    DVS_JointSnapshot::LockJoint(*joint);
    part->RestOnHinge();
  }
}

// A locked hinge holds the part where a child object sits anyway: while it is locked, the
// part's body and joint stay out of the physics world (each would cost a body and a
// constraint a step for every part of every vehicle) and the part rides on its vehicle as a
// child, at its place.
void DVS_DetachablePart::RestOnHinge() {
  ConfigurableJoint* joint = Joint();
  cw::Rigidbody* body = Rigidbody();
  if (!joint || !body || body->gameObject() != gameObject() || !state.jointSnapshot.parent) return;
  joint->SetEnabled(false);
  body->SetEnabled(false);
  Transform* t = transform();
  t->SetParent(state.jointSnapshot.parent.get(), false);
  t->SetLocalPosition(state.jointSnapshot.localPosition);
  t->SetLocalRotation(state.jointSnapshot.localRotation);
  state.resting = true;
}

// Back into the physics world where it rests, moving as its vehicle does there, on its hinge.
void DVS_DetachablePart::LeaveHinge() {
  if (!state.resting) return;
  state.resting = false;
  cw::Rigidbody* body = Rigidbody();
  ConfigurableJoint* joint = Joint();
  if (!body || !joint) return;
  body->SetEnabled(true);
  body->SetPosition(transform()->position());
  body->SetRotation(transform()->rotation());
  if (const cw::Rigidbody* hinge = joint->connectedBody.get()) {
    body->SetVelocity(hinge->GetPointVelocity(transform()->position()));
    body->SetAngularVelocity(hinge->angularVelocity());
  }
  joint->SetEnabled(true);
}

// ---------------------------------------------------------------- every frame

// Only a loose part has work each frame: any other idles out of the frame until its strength
// or settings change (CheckJoint, Repair or a field written wake it).
void DVS_DetachablePart::Update() {
  if (broken || addTorqueAfterLoose.sqrMagnitude() < 9.99999944e-11f || strength > static_cast<float>(loosePoint)) {
    IdleFrameHooks();
    return;
  }
  if (frameHooksIdle()) WakeFrameHooks();  // loosened by a direct write, and stepped directly
  cw::Rigidbody* body = Rigidbody();
  if (!body) return;
  const float forward = transform()->InverseTransformDirection(body->velocity()).z;
  body->AddRelativeTorque(addTorqueAfterLoose * forward, ForceMode::Force);
}

// ---------------------------------------------------------------- damage and repair

void DVS_DetachablePart::ApplyImpact(float impulse) {
  if (broken) return;
  if (!(impulse > 0.0f)) return;  // nothing to take, and never a NaN into the strength
  strength = std::max(0.0f, strength - 10.0f * impulse);
  CheckJoint();
}

void DVS_DetachablePart::CheckJoint() {
  WakeFrameHooks();
  if (broken) return;
  if (isBreakable && strength <= static_cast<float>(detachPoint)) {
    ConfigurableJoint* joint = Joint();
    if (!joint) return;
    LeaveHinge();
    SetPartCollider(true);
    broken = true;
    // Off the world at once (a collision may arrive between two steps of one frame), gone
    // at the frame's end.
    joint->SetEnabled(false);
    state.removedJoint = joint;
    Object::Destroy(joint);
    transform()->SetParent(nullptr, true);
    ++state.detachments;
    if (gameObject()->activeInHierarchy()) StartCoroutine(DeactivateLater(this, state.detachments));
    return;
  }
  if (strength <= static_cast<float>(loosePoint)) {
    SetPartCollider(false);
    if (ConfigurableJoint* joint = Joint(); joint && state.started) {
      state.jointSnapshot.RestoreMotions(*joint);
      LeaveHinge();
    }
  }
}

Coroutine DVS_DetachablePart::DeactivateLater(DVS_DetachablePart* part, int detachment) {
  co_await WaitForSeconds{part->deactiveAfterSeconds};
  // A repair since then has put the part back: it stays.
  if (part->broken && part->state.detachments == detachment) part->gameObject()->SetActive(false);
}

bool DVS_DetachablePart::RebuildJoint() {
  const DVS_JointSnapshot& snapshot = state.jointSnapshot;
  cw::Rigidbody* target = snapshot.connectedBody.get();
  if (!target && snapshot.hadConnectedBody) {
    // The body it hung from has gone: hang it from its vehicle's, never from the world.
    DVS_CarControllerV4* vehicle = CarController();
    if (!vehicle && snapshot.parent) vehicle = snapshot.parent->gameObject()->GetComponentInParent<DVS_CarControllerV4>(true);
    target = vehicle ? vehicle->Rigidbody() : nullptr;
    if (!target) {
      Debug::LogWarning("Nothing left to hang " + name() + " from.");
      return false;
    }
  }
  // The part and its body go back to their place before the joint is made: a joint holds the
  // pose it is made at. The body then moves with the one it hangs from.
  Transform* t = transform();
  t->SetParent(snapshot.parent.get(), false);
  t->SetLocalPosition(snapshot.localPosition);
  t->SetLocalRotation(snapshot.localRotation);
  if (cw::Rigidbody* body = Rigidbody()) {
    body->SetPosition(t->position());
    body->SetRotation(t->rotation());
    if (target) {
      body->SetVelocity(target->velocity());
      body->SetAngularVelocity(target->angularVelocity());
    }
  }
  auto* joint = gameObject()->AddComponent<ConfigurableJoint>();
  snapshot.Restore(*joint);
  joint->connectedBody = target;
  joint->connectedMassScale = 0.0f;
  state.joint = joint;
  state.removedJoint = nullptr;
  return true;
}

void DVS_DetachablePart::Repair() {
  WakeFrameHooks();
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  SetPartCollider(false);
  if (!state.started) return;  // nothing captured yet: nothing was damaged either
  // Only a part torn off lost its joint; one that never had any is never tied to anything.
  if (broken && !Joint() && !RebuildJoint()) return;
  // The rebuilt joint counts as well: a repair done in one frame ends with the part whole,
  // not back on its hinge but broken at no strength.
  broken = false;
  strength = state.initialStrength;
  if (ConfigurableJoint* joint = Joint()) {
    DVS_JointSnapshot::LockJoint(*joint);
    if (lockAtStart) RestOnHinge();
  }
}

// ---------------------------------------------------------------- set-up

void DVS_DetachablePart::SetUp() {
  const DVS_Settings* settings = GetSettings();
  if (settings && !settings->DetachablePartLayer.empty()) {
    const int layer = LayerMask::NameToLayer(settings->DetachablePartLayer);
    if (layer >= 0) gameObject()->SetLayer(layer);
  }
  if (!COM) {
    GameObject* com = GameObject::Create("COM", transform());
    com->transform()->SetLocalPosition(Vector3::zero);
    com->transform()->SetLocalRotation(Quaternion::identity);
    COM = com->transform();
  }
  if (!GetComponent<ConfigurableJoint>()) {
    auto* joint = gameObject()->AddComponent<ConfigurableJoint>();
    const Transform* parent = transform()->parent();
    DVS_CarControllerV4* vehicle = parent ? parent->gameObject()->GetComponentInParent<DVS_CarControllerV4>(true) : nullptr;
    if (vehicle) joint->connectedBody = vehicle->Rigidbody();
    state.joint = joint;
  }
  cw::Rigidbody* body = GetComponent<cw::Rigidbody>();
  if (!body) body = gameObject()->AddComponent<cw::Rigidbody>();
  body->SetMass(kPartMassKg);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  state.rigidbody = body;
  if (!partCollider) partCollider = GetComponentInChildren<Collider>(true);
}

void DVS_DetachablePart::VisitFields(FieldVisitor& v) {
  WakeFrameHooks();  // a field may be written: the part looks at it again
  CW_FIELD(v, COM);
  CW_FIELD(v, partCollider);
  CW_FIELD(v, partType);
  CW_FIELD(v, lockAtStart);
  CW_FIELD(v, strength);
  CW_FIELD(v, isBreakable);
  CW_FIELD(v, broken);
  CW_FIELD(v, loosePoint);
  CW_FIELD(v, detachPoint);
  CW_FIELD(v, deactiveAfterSeconds);
  CW_FIELD(v, addTorqueAfterLoose);
}

}  // namespace cw
