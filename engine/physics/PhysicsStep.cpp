// The physics world's fixed step: shapes checked, transforms pushed, wheels run, forces
// applied, one Bullet step, poses written back.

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

// ---------------------------------------------------------------- the step

void PhysicsWorld::CheckColliderShapes() {
  ShapeKey key;
  for (Collider* collider : colliders_) {
    ColliderState& s = *collider->state_;
    if (s.pending || s.wheel) continue;
    // Cleared for each collider because keys are compared whole: a value left over from the
    // previous one, in a slot this collider does not write, would read as a change.
    key = ShapeKey{};
    collider->WriteShapeKey(key);
    // A layer or exclusion change leaves the shape alone. It only raises the flag that FixedStep
    // answers with ApplyCollisionRuleChange.
    if (collider->gameObject()->layer() != s.layer || collider->excludeLayers != s.exclude) {
      s.layer = collider->gameObject()->layer();
      s.exclude = collider->excludeLayers;
      collisionRulesChanged_ = true;
    }
    // Only marks the collider: the rebuild waits for the Flush that FixedStep and SyncTransforms
    // run after PushTransforms.
    if (!(key == s.key) || collider->isTrigger != s.trigger) {
      MarkColliderDirty(collider);
    } else if (s.object && !s.body && collider->transform()->localToWorldMatrix() != s.placedMatrix) {
      PlaceStaticObject(s);  // a static collider moved by hand
    }
  }
}

// Empties every manifold so that contacts made under the old rules do not persist, then wakes the
// dynamic bodies: one asleep on something it no longer meets would otherwise stay hanging there.
void PhysicsWorld::ApplyCollisionRuleChange() {
  collisionRulesChanged_ = false;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) dispatcher_->getManifoldByIndexInternal(i)->clearManifold();
  for (Rigidbody* body : bodies_) {
    if (btRigidBody* rb = body->state_->body.get()) {
      if (!body->isKinematic()) rb->activate(true);
    }
  }
}

// Teleports the Bullet body to its transform. Bullet's origin is the centre of mass, so the offset
// is turned and added here and taken off again in WriteBack: at (0, 2, 0), unrotated, with a
// centre of (0, -0.5, 0), the body goes to (0, 1.5, 0). A kinematic body loses its velocity
// whatever resetVelocity says.
void PhysicsWorld::PushBodyPose(RigidbodyState& s, bool resetVelocity) {
  btRigidBody* body = s.body.get();
  if (!body) return;
  const Transform* t = s.owner->transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  const btTransform pose(ToBt(rotation), ToBt(position + rotation * s.centerOfMass));
  body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and its
  // world pose. Setting both makes this a jump with no velocity.
  body->setInterpolationWorldTransform(pose);
  s.resting = false;
  if (resetVelocity || s.owner->isKinematic()) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  }
  body->setInterpolationLinearVelocity(body->getLinearVelocity());
  body->setInterpolationAngularVelocity(body->getAngularVelocity());
  // Setting the pose does not move the broadphase box; without this, the box would stay at the old
  // place until the next step.
  if (s.inWorld) world_->updateSingleAabb(body);
  body->activate(true);
  // Both samples get the new pose, so AfterFixedSteps does not blend across the jump.
  s.previousPosition = s.currentPosition = position;
  s.previousRotation = s.currentRotation = rotation;
  s.writtenPosition = position;
  s.writtenRotation = rotation;
  s.written = true;
  // A pending kinematic target is dropped too: PushTransforms looks for targets right after this
  // call and would carry the body on from here.
  s.hasTargetPosition = s.hasTargetRotation = false;
}

void PhysicsWorld::TeleportBody(Rigidbody& body) {
  RigidbodyState& s = *body.state_;
  if (!s.registered) return;
  Flush();
  PushBodyPose(s, false);
  PlaceTriggersOf(s);  // the other bodies' triggers are where they were
}

void PhysicsWorld::PushTransforms() {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    btRigidBody* body = s.body.get();
    if (!body) continue;
    // A transform that differs from the last recorded write was moved by other code, and the body
    // follows it, keeping its velocity if dynamic. AfterFixedSteps records its smoothed poses as
    // well, so those do not pull the body back.
    if (!StandsAsWritten(*rb->transform(), s.writtenPosition, s.writtenRotation)) PushBodyPose(s, false);
    if (rb->isKinematic() && (s.hasTargetPosition || s.hasTargetRotation)) {
      // Moved over the step: Bullet takes the velocity from the old pose to this one.
      const Quaternion rotation = s.hasTargetRotation ? s.targetRotation : s.currentRotation;
      const Vector3 position = s.hasTargetPosition ? s.targetPosition : s.currentPosition;
      // Only the world pose is set; the interpolation pose stays at the old one, and the gap
      // becomes the velocity. A target 0.1 m away with a step of 0.02 s gives 5 m/s.
      body->setWorldTransform(btTransform(ToBt(rotation), ToBt(position + rotation * s.centerOfMass)));
      body->activate(true);
      s.hasTargetPosition = s.hasTargetRotation = false;
    }
  }
  CheckColliderShapes();
}

// Brings Bullet up to date with the transforms without stepping. Each Flush carries out what the
// stage before it marked: first earlier changes, so that the compounds match their collider lists,
// then moved children, then changed shapes. Triggers come last, since they are placed from the
// final body poses.
void PhysicsWorld::SyncTransforms() {
  Flush();
  // Colliders that moved within their body rebuild its compound.
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    if (!s.compound) continue;
    const Transform* t = rb->transform();
    const Quaternion inverse = Quaternion::Inverse(t->rotation());
    for (size_t i = 0; i < s.colliders.size(); ++i) {
      Vector3 p;
      Quaternion q;
      ColliderWorldPose(*s.colliders[i], s.colliders[i]->shapeCenter(), p, q);
      // The compound's children are placed about the centre of mass in the body's axes, so the
      // world pose is brought into that frame before comparing.
      const Vector3 local = inverse * (p - t->position()) - s.centerOfMass;
      const btTransform& child = s.compound->getChildTransform(static_cast<int>(i));
      // The tolerance, 1e-5 in length since it is squared here, absorbs the rounding of the trip
      // through world space; an exact test could rebuild compounds that had not changed.
      if ((FromBt(child.getOrigin()) - local).sqrMagnitude() > 1e-10f ||
          Quaternion::Angle(FromBt(child.getRotation()), inverse * q) > 0.01f) {
        MarkBodyDirty(rb);
        break;
      }
    }
  }
  Flush();
  PushTransforms();
  Flush();
  PlaceAttachedTriggers();
}

void PhysicsWorld::ObjectTeleported(GameObject& object) { SyncTransforms(); }

// A vehicle's wheels are registered together, so they stand side by side in wheels_: each run
// of wheels on one body reads that body once, gathers its neighbours once in the box its
// wheels' reach turns into (its rays test only those), steps its wheels in one pass and hands
// the body the sum of the run's pushes once.
void PhysicsWorld::StepWheels(float dt) {
  Flush();
  NoteRestingObjects();
  size_t end = 0;
  for (size_t begin = 0; begin < wheels_.size(); begin = end) {
    Rigidbody* body = wheels_[begin]->state_->body;
    // With wheels on bodies A A A A B B, the first run is 0 to 4 and the next 4 to 6.
    end = begin + 1;
    while (end < wheels_.size() && wheels_[end]->state_->body == body) ++end;
    if (!body || body->isKinematic() || !body->state_->body) continue;
    const std::span<WheelCollider* const> run = std::span<WheelCollider* const>(wheels_).subspan(begin, end - begin);
    WheelReach& reach = body->state_->wheelReach;
    if (WheelReachStale(reach, *body)) RefreshWheelReach(run, *body, reach);
    if (!reach.any) continue;
    WheelBodyFrame frame = ReadWheelBody(*body);
    Vector3 min, max;
    WheelReachInWorld(reach, frame, dt, min, max);
    GatherWheelNeighbours(body, min, max);
    for (WheelCollider* wheel : run) {
      if (wheel->isActiveAndEnabled()) StepWheel(*this, *wheel, frame, dt);
    }
    // The sum joins the body's gathered forces, which ApplyForcesAndDrag turns into velocity later
    // in the same step; FixedStep must therefore run the wheels first.
    if (frame.pushed) {
      body->AddForce(frame.force);
      body->AddTorque(frame.torque);
    }
  }
  wheelNeighbours_.body = nullptr;  // the bodies move on: later rays ask the world
}

// Turns the gathered forces into velocity directly, then applies drag and the spin limit. Gravity
// is not included: Bullet adds it inside stepSimulation, after this drag.
void PhysicsWorld::ApplyForcesAndDrag(float dt) {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    btRigidBody* body = s.body.get();
    if (!body) continue;
    // Forces do not move a kinematic body; they are discarded so that they cannot build up and act
    // once it becomes dynamic.
    if (rb->isKinematic()) {
      s.stepVelocity = FromBt(body->getLinearVelocity());
      s.stepAngularVelocity = FromBt(body->getAngularVelocity());
      rb->ClearForces();
      continue;
    }
    btVector3 v = body->getLinearVelocity();
    btVector3 w = body->getAngularVelocity();
    if (s.hasForces) {
      const float inverseMass = body->getInvMass();
      // Force and impulse are divided by mass, acceleration and velocity change are not: 2000 N
      // over 0.02 s on 1000 kg adds 0.04 m/s.
      v += ToBt(s.force * dt + s.impulse) * inverseMass + ToBt(s.acceleration * dt + s.velocityChange);
      w += body->getInvInertiaTensorWorld() * ToBt(s.torque * dt + s.angularImpulse) +
           ToBt(s.angularAcceleration * dt + s.angularVelocityChange);
      rb->ClearForces();
      body->activate();
    }
    // Dividing, rather than multiplying by 1 - drag * dt, keeps the factor above zero however
    // large the drag, so it cannot reverse the motion. Drag 2 with a step of 0.02 s gives 1 /
    // 1.04, about 0.96.
    v *= 1.0f / (1.0f + rb->drag() * dt);
    w *= 1.0f / (1.0f + rb->angularDrag() * dt);
    // The spin limit holds through the step as well as after it (the solver may add more).
    const float spin = w.length();
    if (spin > rb->maxAngularVelocity() && spin > 0.0f) w *= rb->maxAngularVelocity() / spin;
    body->setLinearVelocity(v);
    body->setAngularVelocity(w);
    s.stepVelocity = FromBt(v);
    s.stepAngularVelocity = FromBt(w);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    btRigidBody* body = s.body.get();
    if (!body) continue;
    const btTransform& pose = body->getWorldTransform();
    // The pose is compared as well as the sleep state, so a body that was moved while asleep is
    // still written back.
    if (s.resting && !body->isActive() && pose == s.restingPose) continue;
    s.resting = false;
    if (!rb->isKinematic()) {
      const btVector3 w = body->getAngularVelocity();
      const float limit = rb->maxAngularVelocity();
      const float speed = w.length();
      if (speed > limit && speed > 0.0f) body->setAngularVelocity(w * (limit / speed));
    }
    const Quaternion rotation = FromBt(pose.getRotation());
    const Vector3 position = FromBt(pose.getOrigin()) - rotation * s.centerOfMass;
    s.previousPosition = s.currentPosition;
    s.previousRotation = s.currentRotation;
    s.currentPosition = position;
    s.currentRotation = rotation;
    // Rest begins only once two successive samples agree, so interpolation has nothing left to
    // blend when later steps skip this body.
    if (!body->isActive() && s.written && SamePose(s.previousPosition, s.previousRotation, position, rotation)) {
      s.resting = true;
      s.restingPose = pose;
      continue;
    }
    Transform* t = rb->transform();
    t->SetPositionAndRotation(position, rotation);
    // Reads the pose back instead of keeping the values just set: what the transform returns may
    // differ by rounding, and PushTransforms would take that for a move by hand.
    PoseOf(*t, s.writtenPosition, s.writtenRotation);
    s.written = true;
  }
}

void PhysicsWorld::PlaceAttachedTriggers() {
  for (Rigidbody* rb : bodies_) PlaceTriggersOf(*rb->state_);
}

void PhysicsWorld::PlaceTriggersOf(RigidbodyState& s) {
  // Only triggers (and shapeless colliders) are attached beside the compound's shapes and wheels.
  if (!s.body || s.attached.size() == s.colliders.size() + static_cast<size_t>(s.attachedWheels)) return;
  const btTransform& pose = s.body->getWorldTransform();
  // Steps back from the centre of mass to the body's own origin, which bodyLocal is relative to.
  const btTransform bodyPose(pose.getRotation(), pose.getOrigin() - pose.getBasis() * ToBt(s.centerOfMass));
  for (Collider* collider : s.attached) {
    ColliderState& cs = *collider->state_;
    if (!cs.object || !cs.inWorld) continue;
    cs.object->setWorldTransform(bodyPose * cs.bodyLocal);
    world_->updateSingleAabb(cs.object.get());
  }
}

void PhysicsWorld::FixedStep() {
  const float dt = Time::fixedDeltaTime();
  if (dt <= 0.0f) return;
  Flush();
  PushTransforms();
  Flush();
  for (ConfigurableJoint* joint : joints_) {
    // A joint is remade when its anchor or axes were edited, or when the connected Bullet body is
    // no longer the one it was built with, as after a rebuild, since the constraint refers to that
    // object.
    if (joint->constraint_ &&
        (joint->anchor != joint->madeAnchor || joint->axis != joint->madeAxis ||
         joint->secondaryAxis != joint->madeSecondaryAxis ||
         joint->madeWith_[1] != (joint->connectedBody ? joint->connectedBody->state_->body.get() : nullptr))) {
      MarkJointDirty(joint);
    } else if (joint->constraint_) {
      joint->ApplyLimits();
    } else if (!joint->broken_) {
      MarkJointDirty(joint);  // waiting for its bodies
    }
  }
  Flush();
  if (collisionRulesChanged_) ApplyCollisionRuleChange();
  StepWheels(dt);
  ApplyForcesAndDrag(dt);
  // Zero substeps makes Bullet advance by exactly dt in one step, with no time accumulator of its
  // own.
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  PlaceAttachedTriggers();
  // Joints that broke this step go the way a destroyed joint goes.
  for (ConfigurableJoint* joint : joints_) {
    // Bullet disables a constraint whose breaking impulse was exceeded; Overloaded is the second
    // way to break. Setting broken_ first keeps later steps from destroying the joint again or
    // marking it to be remade.
    if (joint->constraint_ && !joint->broken_ && (!joint->constraint_->isEnabled() || joint->Overloaded())) {
      joint->broken_ = true;
      Object::Destroy(joint);
    }
  }
  GatherContacts();
  DeliverContacts();
}

void PhysicsWorld::AfterFixedSteps() {
  const TimeState& time = Engine::current().time();
  if (time.fixedDeltaTime <= 0.0f) return;
  // How far the frame lies past the last fixed step: time 1.05, fixed time 1.04 and a step of 0.02
  // give 0.5. Interpolation then shows the pose midway between the last two steps, while
  // extrapolation runs 0.01 s ahead of the newest.
  const float alpha = std::clamp(static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime), 0.0f, 1.0f);
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& s = *rb->state_;
    if (!s.body || rb->interpolation() == RigidbodyInterpolation::None) continue;
    Vector3 position;
    Quaternion rotation;
    if (rb->interpolation() == RigidbodyInterpolation::Interpolate) {
      position = Vector3::LerpUnclamped(s.previousPosition, s.currentPosition, alpha);
      rotation = Quaternion::Slerp(s.previousRotation, s.currentRotation, alpha);
    } else {
      const float ahead = alpha * time.fixedDeltaTime;
      position = s.currentPosition + FromBt(s.body->getLinearVelocity()) * ahead;
      const Vector3 w = FromBt(s.body->getAngularVelocity());
      const float angle = w.magnitude() * ahead;
      // The spin is a world-space vector in radians, hence the conversion to degrees and the
      // multiplication on the left. The angle test avoids normalizing a zero vector.
      rotation = angle > 1e-7f ? Quaternion::AngleAxis(angle * 57.29578f, w.normalized()) * s.currentRotation
                               : s.currentRotation;
    }
    Transform* t = rb->transform();
    if (!StandsAsWritten(*t, s.writtenPosition, s.writtenRotation)) continue;  // moved by hand
    // Only the transform is smoothed; the Bullet body keeps its stepped pose.
    t->SetPositionAndRotation(position, rotation);
    PoseOf(*t, s.writtenPosition, s.writtenRotation);
  }
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
  // The scene's components leave one by one as they are torn down; no contact outlives them.
  previousPairs_.clear();
}

}  // namespace cw
