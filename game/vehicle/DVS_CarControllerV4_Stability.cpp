// Steering and stability: the steer angle over speed, the visual steering wheel, the
// centre-of-mass assister, anti-roll, the steering, traction and angular-drag helpers, the
// under- and over-steer detection of the stability control, the preset's yaw torque and
// down-force.

#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

namespace {
// Suspension travel of a wheel: 1 in the air, else how far the wheel centre hangs below the
// wheel's own place, in suspension lengths, read off the wheel's state.
float Travel(DVS_WheelCollider* wheel) {
  if (!wheel->isGrounded) return 1.0f;
  const WheelCollider* collider = wheel->WheelColliderComponent();
  if (!collider || collider->suspensionDistance <= 0.0f) return 1.0f;
  return (collider->suspensionExtension() - collider->center.y) / collider->suspensionDistance;
}

// How far forward a wheel sits in the vehicle's frame (m): its mounting point on the body as
// the wheel keeps it, or, for a wheel on another body, through the transforms.
float PlaceInBody(const Transform* body, DVS_WheelCollider* wheel) {
  const WheelCollider* collider = wheel->WheelColliderComponent();
  const cw::Rigidbody* rigidbody = collider ? collider->attachedRigidbody() : nullptr;
  if (rigidbody && rigidbody->transform() == body) return collider->mountInBody().z;
  return body->InverseTransformPoint(wheel->transform()->position()).z;
}

bool Active(const DVS_WheelCollider* wheel) { return wheel && wheel->isActiveAndEnabled(); }

// The anti-roll bars' pushes on one body, gathered: each along a wheel's suspension axis
// through its mounting point, summed in the body's own frame (where the wheels keep both) and
// handed to the body as one force and one torque about its centre of mass.
class BarPushes {
 public:
  using Geometry = DVS_CarControllerV4::AntiRollGeometry;

  // The wheels' mounts stand still on the body until the wheels' layout or the body's mass
  // changes (then the wheels place themselves anew), and their arms until the centre of mass
  // moves too: the geometry kept from the last step holds until one of them changes.
  BarPushes(cw::Rigidbody* body, Geometry& geometry) : body_(body), centre_(body->centerOfMass()), geometry_(geometry) {
    const unsigned layout = WheelCollider::layoutGeneration();
    const float mass = body->mass();
    if (geometry.layout != layout || geometry.bodyMass != mass || !(geometry.centre == centre_)) {
      geometry = Geometry{};
      geometry.layout = layout;
      geometry.bodyMass = mass;
      geometry.centre = centre_;
    }
  }

  void Push(int slot, DVS_WheelCollider* wheel, float force) {
    if (!wheel->isGrounded) return;
    const WheelCollider* collider = wheel->WheelColliderComponent();
    if (!collider || collider->attachedRigidbody() != body_) {
      // A wheel on another body: its own mount, through its own body's pose.
      Vector3 mount, up;
      if (collider && collider->GetMount(mount, up)) body_->AddForceAtPosition(up * force, mount);
      return;
    }
    const size_t i = static_cast<size_t>(slot);
    if (geometry_.colliders[i] != collider) {
      Vector3 mount, up;
      collider->GetMountInBody(mount, up);
      geometry_.colliders[i] = collider;
      geometry_.axes[i] = up;
      geometry_.arms[i] = mount - centre_;
    }
    const Vector3 push = geometry_.axes[i] * force;
    force_ += push;
    torque_ += Vector3::Cross(geometry_.arms[i], push);
    pushed_ = true;
  }
  ~BarPushes() {
    if (!pushed_) return;
    const Quaternion rotation = body_->rotation();
    body_->AddForce(rotation * force_);
    body_->AddTorque(rotation * torque_);
  }

 private:
  cw::Rigidbody* body_;
  Vector3 centre_;  // the centre of mass in the body's frame
  Geometry& geometry_;
  Vector3 force_ = Vector3::zero;   // N, body axes
  Vector3 torque_ = Vector3::zero;  // N·m about the centre of mass, body axes
  bool pushed_ = false;
};

// The distance (m) from the two front wheels to the middle of the unsteered ones, along the
// body; 0 without such wheels or with less than 10 cm between them.
float Wheelbase(const Transform* body, DVS_WheelCollider* left, DVS_WheelCollider* right,
                std::span<DVS_WheelCollider* const> wheels) {
  float rearZ = 0.0f;
  int rear = 0;
  for (DVS_WheelCollider* wheel : wheels) {
    if (wheel == left || wheel == right || wheel->canSteer) continue;
    rearZ += PlaceInBody(body, wheel);
    ++rear;
  }
  if (rear == 0) return 0.0f;
  const float frontZ = (PlaceInBody(body, left) + PlaceInBody(body, right)) * 0.5f;
  const float wheelbase = frontZ - rearZ / static_cast<float>(rear);
  return wheelbase <= 0.1f ? 0.0f : wheelbase;
}

// The yaw rate (rad/s, about the body's up axis) at which a vehicle rolling at `forward` m/s
// turns when its tyres follow the steered front wheels without slipping: the turning centre
// lies level with the middle of the unsteered wheels, `wheelbase` behind the fronts, and with
// the steering geometry of the two fronts the mean of their cotangents gives its distance.
float RollingYawRate(const WheelCollider* l, const WheelCollider* r, float wheelbase, float forward) {
  if (!l || !r || wheelbase == 0.0f) return 0.0f;
  const float tl = std::tan(l->steerAngle * Mathf::Deg2Rad);
  const float tr = std::tan(r->steerAngle * Mathf::Deg2Rad);
  // 1 / mean cotangent; toe-in (opposite signs, near zero) falls back to the mean.
  const float turn = tl * tr > 0.0f ? 2.0f * tl * tr / (tl + tr) : (tl + tr) * 0.5f;
  return forward * turn / wheelbase;
}

Transform* MakeHelper(Transform* parent, std::string_view name, const Vector3& at) {
  GameObject* helper = GameObject::Create(name, parent);
  helper->transform()->SetLocalPosition(at);
  helper->transform()->SetLocalRotation(Quaternion::identity);
  helper->transform()->SetLocalScale({0.1f, 0.1f, 3.0f});
  return helper->transform();
}
}  // namespace

void DVS_CarControllerV4::SteerAngle() {
  switch (steeringType) {
    case SteeringType::Curve:
      steerAngle = steerAngleCurve.Evaluate(speed);
      break;
    case SteeringType::Simple: {
      const float share = highspeedsteerAngleAtspeed > 0.0f ? Mathf::Clamp01(speed / highspeedsteerAngleAtspeed) : 1.0f;
      steerAngle = defaultSteerAngle + (highspeedsteerAngle - defaultSteerAngle) * share;
      break;
    }
    case SteeringType::Constant:
      steerAngle = defaultSteerAngle;
      break;
  }
}

void DVS_CarControllerV4::SteeringWheelModel() {
  Transform* wheel = SteeringWheel.get();
  if (!wheel) return;
  if (state.steeringWheelDefaultRotation.x == 0.0f && state.steeringWheelDefaultRotation.y == 0.0f &&
      state.steeringWheelDefaultRotation.z == 0.0f) {
    state.steeringWheelDefaultRotation = wheel->localRotation();
  }
  Vector3 axis = Vector3::forward;
  if (steeringWheelRotateAround == SteeringWheelRotateAround::XAxis) axis = Vector3::right;
  if (steeringWheelRotateAround == SteeringWheelRotateAround::YAxis) axis = Vector3::up;
  const Quaternion target = state.steeringWheelDefaultRotation *
                            Quaternion::AngleAxis(-steerInput * steerAngle * steeringWheelAngleMultiplier, axis);
  wheel->SetLocalRotation(Quaternion::Slerp(wheel->localRotation(), target, Time::deltaTime() * 25.0f));
}

void DVS_CarControllerV4::CenterOfMass() {
  cw::Rigidbody* body = Rigidbody();
  if (!COM || !body) return;
  float factor = 0.0f;
  switch (COMAssister) {
    case COMAssisterTypes::Off:
      factor = 0.0f;
      break;
    case COMAssisterTypes::Slight:
      factor = 0.1f;
      break;
    case COMAssisterTypes::Medium:
      factor = 0.2f;
      break;
    case COMAssisterTypes::Opposite:
      factor = -0.2f;
      break;
  }
  Vector3 local = COM->parent() == transform() ? COM->localPosition() : transform()->InverseTransformPoint(COM->position());
  if (factor != 0.0f) local.x += (Frame().back * body->angularVelocity()).y * factor;
  // Setting it rebuilds the body's mass frame: only when it moved.
  if (!state.centerOfMassApplied || (local - state.appliedCenterOfMass).sqrMagnitude() > 1e-10f) {
    body->SetCenterOfMass(local);
    state.appliedCenterOfMass = local;
    state.centerOfMassApplied = true;
  }
}

void DVS_CarControllerV4::AntiRoll() {
  cw::Rigidbody* body = Rigidbody();
  if (!body) return;
  // Each wheel's share of the three bars (N, along its suspension axis), summed so that a wheel
  // on two bars pushes the body once.
  DVS_WheelCollider* wheels[4] = {FrontLeftWheelCollider.get(), FrontRightWheelCollider.get(),
                                  RearLeftWheelCollider.get(), RearRightWheelCollider.get()};
  bool active[4];
  float travel[4];
  for (int i = 0; i < 4; ++i) {
    active[i] = Active(wheels[i]);
    travel[i] = active[i] ? Travel(wheels[i]) : 0.0f;
  }
  float push[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool pushed[4] = {false, false, false, false};
  auto pair = [&](int a, int b, float stiffness) {
    if (!active[a] || !active[b] || stiffness == 0.0f) return;
    const float force = (travel[a] - travel[b]) * stiffness;
    push[a] -= force;
    push[b] += force;
    pushed[a] = pushed[b] = true;
  };
  pair(0, 1, antiRollFrontHorizontal);
  pair(2, 3, antiRollRearHorizontal);
  pair(0, 2, antiRollVertical);
  pair(1, 3, antiRollVertical);
  BarPushes bars(body, caches.antiRoll);
  for (int i = 0; i < 4; ++i) {
    if (pushed[i]) bars.Push(i, wheels[i], push[i]);
  }
}

float DVS_CarControllerV4::RollingWheelbase(const cw::Rigidbody* body) {
  DVS_WheelCollider* left = FrontLeftWheelCollider.get();
  DVS_WheelCollider* right = FrontRightWheelCollider.get();
  const std::span<DVS_WheelCollider* const> wheels = AllWheelColliders();
  // The wheels' mounting points stand still on the body until the wheels' layout changes (a
  // wheel switched, knocked or moved on it, the body's mass changed) or a wheel takes or gives
  // up the steering: only then is the distance measured again. Wheels on another body are
  // measured every time.
  RollingGeometry key{WheelCollider::layoutGeneration(), body->mass(), left, right, 0, wheels.size(), true};
  for (size_t i = 0; i < wheels.size(); ++i) {
    const WheelCollider* collider = wheels[i]->WheelColliderComponent();
    if (!collider || collider->attachedRigidbody() != body) key.onBody = false;
    if (wheels[i]->canSteer && i < 64) key.steered |= uint64_t{1} << i;
  }
  RollingGeometry& cached = caches.rolling;
  if (key.onBody && wheels.size() <= 64 && cached.wheelbase >= 0.0f && cached.SameAs(key)) return cached.wheelbase;
  const float wheelbase = Wheelbase(transform(), left, right, wheels);
  cached = key;
  cached.wheelbase = wheelbase;
  return wheelbase;
}

void DVS_CarControllerV4::SteerHelper() {
  cw::Rigidbody* body = Rigidbody();
  if (!steeringHelper || !isGrounded || !body) return;
  if (!state.steeringDirection || !state.velocityDirection) {
    if (!state.steeringDirection) state.steeringDirection = MakeHelper(transform(), "Steering Direction", {1.0f, 2.0f, 0.0f});
    if (!state.velocityDirection) {
      state.velocityDirection = MakeHelper(transform(), "Velocity Direction", {-1.0f, 2.0f, 0.0f});
      state.headingDegrees = 0.0f;
    }
    return;
  }
  for (const DVS_WheelCollider* wheel : AllWheelColliders()) {
    if (wheel->wheelHit.point == Vector3::zero) return;
  }
  const StepFrame& frame = Frame();
  const Vector3 velocity = body->velocity();
  const float forward = (frame.back * velocity).z;
  state.velocityAngle = body->angularVelocity().y * Mathf::Clamp(forward, -1.0f, 1.0f) * Mathf::Rad2Deg;

  const float dt = Time::fixedDeltaTime();
  Transform* velocityDirection = state.velocityDirection.get();
  Transform* steeringDirection = state.steeringDirection.get();
  // Both helpers only ever turn about the vehicle's up axis, so their turns are kept as
  // angles: the heading eases toward the velocity's at 20 a second (within 45 degrees of
  // straight ahead, the short way round), and the angle from it to the steer is their
  // difference, taken as none below the turn two nearly equal rotations cannot tell apart.
  const float headingTarget = Mathf::Clamp(state.velocityAngle / 3.0f, -45.0f, 45.0f);
  state.headingDegrees += (headingTarget - state.headingDegrees) * Mathf::Clamp01(dt * 20.0f);
  velocityDirection->SetLocalRotation(Quaternion::AboutUp(state.headingDegrees));
  const WheelCollider* frontLeft = FrontLeftWheelCollider ? FrontLeftWheelCollider->WheelColliderComponent() : nullptr;
  const float steerDegrees = frontLeft ? frontLeft->steerAngle : 0.0f;
  steeringDirection->SetLocalRotation(Quaternion::AboutUp(steerDegrees));

  constexpr float kUnresolvedTurn = 0.162f;  // degrees: 2 acos(0.999999)
  const float apart = steerDegrees - state.headingDegrees;
  const float f = Mathf::Abs(apart) < kUnresolvedTurn ? 0.0f : apart;
  float nudge = steerHelperAngularVelStrength * f * Mathf::Clamp(forward, -10.0f, 10.0f) / 1000.0f;
  // The nudge is a steering aid, not a motor. It brings the body's yaw toward the rate its
  // steered wheels roll it at and never past it, and the yaw energy it adds is taken from the
  // body's own travel. At walking pace and full lock the heading compared above never catches
  // up with the wheels; a free nudge would spin the body every step against its tyres, and the
  // steered wheels, fighting the extra yaw, would turn it into forward thrust.
  const float yawRate = Vector3::Dot(body->angularVelocity(), frame.turn * Vector3::up);
  if (nudge != 0.0f) {  // a zero nudge stays zero whatever the room
    DVS_WheelCollider* left = FrontLeftWheelCollider.get();
    DVS_WheelCollider* right = FrontRightWheelCollider.get();
    const WheelCollider* l = left ? left->WheelColliderComponent() : nullptr;
    const WheelCollider* r = right ? right->WheelColliderComponent() : nullptr;
    const float rolling = RollingYawRate(l, r, l && r ? RollingWheelbase(body) : 0.0f, forward);
    const float room = rolling - yawRate;
    nudge = nudge > 0.0f ? Mathf::Min(nudge, Mathf::Max(room, 0.0f)) : Mathf::Max(nudge, Mathf::Min(room, 0.0f));
  }
  Vector3 newVelocity = velocity;
  if (nudge != 0.0f) {
    const float inertia = body->inertiaTensor().y;
    const float gained = inertia * nudge * (yawRate + 0.5f * nudge);  // joules of yaw
    if (gained > 0.0f) {
      const float travel = 0.5f * body->mass() * velocity.sqrMagnitude();
      if (gained >= travel) {
        nudge = 0.0f;
      } else {
        newVelocity = velocity * std::sqrt(1.0f - gained / travel);
      }
    }
    if (nudge != 0.0f) body->AddRelativeTorque(Vector3::up * nudge, ForceMode::VelocityChange);
  }

  const float yaw = frame.turn.yawDegrees();
  if (Mathf::Abs(state.previousYaw - yaw) < 10.0f) {
    const float turn = (yaw - state.previousYaw) * steerHelperLinearVelStrength * 0.5f;
    newVelocity = Quaternion::AboutUp(turn) * newVelocity;
  }
  if (newVelocity != velocity) body->SetVelocity(newVelocity);
  state.previousYaw = yaw;
}

void DVS_CarControllerV4::TractionHelper() {
  DVS_WheelCollider* fronts[2] = {FrontLeftWheelCollider.get(), FrontRightWheelCollider.get()};
  if (!tractionHelper) {
    for (DVS_WheelCollider* wheel : fronts) {
      if (wheel) wheel->tractionHelpedSidewaysStiffness = 1.0f;
    }
    return;
  }
  const cw::Rigidbody* body = Rigidbody();
  if (!isGrounded || !body) return;
  const StepFrame& frame = Frame();
  const Vector3 up = frame.turn * Vector3::up;
  Vector3 v = Vector3::ProjectOnPlane(body->velocity(), up);
  v = v.normalized();  // zero when at most 1e-5 long
  state.slipAngle =
      -Mathf::Asin(Mathf::Clamp(Vector3::Dot(Vector3::Cross(frame.turn * Vector3::forward, v), up), -1.0f, 1.0f));
  state.yawRate = body->angularVelocity().y;
  for (DVS_WheelCollider* wheel : fronts) {
    if (!wheel) continue;
    const WheelCollider* collider = wheel->WheelColliderComponent();
    const float steer = collider ? collider->steerAngle : 0.0f;
    // Steering into the slide: the front gives up some side grip so the car follows.
    wheel->tractionHelpedSidewaysStiffness =
        state.slipAngle * steer < 0.0f ? 1.0f - Mathf::Clamp01(tractionHelperStrength * Mathf::Abs(state.yawRate)) : 1.0f;
  }
}

void DVS_CarControllerV4::AngularDragHelper() {
  if (!angularDragHelper) return;
  if (cw::Rigidbody* body = Rigidbody()) body->SetAngularDrag(Mathf::Clamp01(speed * angularDragHelperStrength / 1000.0f) * 10.0f);
}

void DVS_CarControllerV4::ESPCheck() {
  if (!ESP || ESPBroken) {
    ESPAct = underSteering = overSteering = false;
    frontSlip = rearSlip = 0.0f;
    return;
  }
  auto slip = [](const Ptr<DVS_WheelCollider>& wheel) { return wheel ? wheel->wheelSlipAmountSideways : 0.0f; };
  frontSlip = slip(FrontLeftWheelCollider) + slip(FrontRightWheelCollider);
  rearSlip = slip(RearLeftWheelCollider) + slip(RearRightWheelCollider);
  underSteering = Mathf::Abs(frontSlip) >= ESPThreshold;
  overSteering = Mathf::Abs(rearSlip) >= ESPThreshold;
  ESPAct = underSteering || overSteering;
}

void DVS_CarControllerV4::PresetTorque() {
  if (overrideBehavior || !isGrounded) return;
  const DVS_Settings* settings = GetSettings();
  const DVS_Settings::BehaviorType* preset = settings ? settings->SelectedBehaviorType() : nullptr;
  cw::Rigidbody* body = Rigidbody();
  if (!preset || !preset->applyRelativeTorque || !body) return;
  const float forward = (Frame().back * body->velocity()).z;
  const float steer = forward < 0.0f ? -inputs.steerInput : inputs.steerInput;
  body->AddRelativeTorque(Vector3::up * (1.5f * steer), ForceMode::Acceleration);
}

void DVS_CarControllerV4::DownForce() {
  cw::Rigidbody* body = Rigidbody();
  if (!body || speed == 0.0f) return;
  const Vector3 force = -(Frame().turn * Vector3::up) * (speed * downForce);
  // Where the centre-of-mass object is the body's centre of mass (it sits on the vehicle and
  // no assister moves the body's one off it), the push turns nothing: no need to place it.
  if (!COM || (COM->parent() == transform() && state.centerOfMassApplied &&
               state.appliedCenterOfMass == COM->localPosition())) {
    body->AddForce(force);
    return;
  }
  body->AddForceAtPosition(force, COM->position());
}

}  // namespace cw
