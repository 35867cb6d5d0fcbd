#include "engine/services/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/CharacterController.h"
#include "engine/services/TouchJoystick.h"

namespace cw {

CW_REGISTER_COMPONENT(ThirdPersonCharacter);

namespace {

// Autopilot: no nearer by this much for this long means blocked; so many ways round tried
// before it gives up.
constexpr float kProgress = 0.2f;       // m
constexpr float kBlockedAfter = 0.8f;   // s
constexpr float kDetourTime = 1.2f;     // s, the first way round; then twice, three times...
constexpr float kDetourAngle = 80.0f;   // degrees off the straight line
constexpr float kProbe = 8.0f;          // m looked along each side
constexpr int kMostDetours = 8;
constexpr float kRunBeyond = 4.0f;      // m: farther off, the autopilot runs

float Pressed(const InputControl* control) { return control && control->isPressed() ? 1.0f : 0.0f; }

}  // namespace

void ThirdPersonCharacter::Awake() {
  state_.controller = GetComponent<CharacterController>();
  if (!state_.controller) state_.controller = gameObject()->AddComponent<CharacterController>();
  state_.body = GetComponent<Rigidbody>();
}

void ThirdPersonCharacter::OnDisable() {
  state_.speed = 0.0f;
  state_.fallSpeed = 0.0f;
}

Vector2 ThirdPersonCharacter::ReadPlayerInput(bool& run) {
  Keyboard& keyboard = InputSystem::current().keyboard();
  Keys& k = state_.keys;
  if (k.keyboard != &keyboard) {
    k.keyboard = &keyboard;
    k.w = keyboard.FindControl("w");
    k.a = keyboard.FindControl("a");
    k.s = keyboard.FindControl("s");
    k.d = keyboard.FindControl("d");
    k.up = keyboard.FindControl("upArrow");
    k.left = keyboard.FindControl("leftArrow");
    k.down = keyboard.FindControl("downArrow");
    k.right = keyboard.FindControl("rightArrow");
    k.shift = keyboard.FindControl("shift");
  }
  Vector2 keys(std::max(Pressed(k.d), Pressed(k.right)) - std::max(Pressed(k.a), Pressed(k.left)),
               std::max(Pressed(k.w), Pressed(k.up)) - std::max(Pressed(k.s), Pressed(k.down)));
  if (keys.sqrMagnitude() > 1.0f) keys = keys.normalized();
  run = Pressed(k.shift) > 0.0f;
  if (TouchJoystick* stick = joystick.get(); stick && stick->isActiveAndEnabled() && stick->isHeld()) {
    const Vector2 pushed = stick->value();
    if (pushed.sqrMagnitude() > keys.sqrMagnitude()) {
      keys = pushed;
      run = pushed.magnitude() >= runPush;
    }
  }
  return keys;
}

void ThirdPersonCharacter::WalkTo(const Vector3& target, float radius, std::function<void(WalkStatus)> done) {
  if (!state_.body) state_.body = GetComponent<Rigidbody>();
  state_.status = WalkStatus::Walking;
  state_.target = target;
  state_.radius = std::max(radius, 0.05f);
  state_.done = std::move(done);
  const Vector3 here = transform()->position();
  state_.best = Vector2(target.x - here.x, target.z - here.z).magnitude();
  state_.sinceBetter = 0.0f;
  state_.detour = 0.0f;
  state_.detours = 0;
}

void ThirdPersonCharacter::CancelWalk() {
  state_.status = WalkStatus::Idle;
  state_.done = nullptr;
}

void ThirdPersonCharacter::Finish(WalkStatus status) {
  state_.status = status;
  auto done = std::move(state_.done);
  state_.done = nullptr;
  if (done) done(status);
}

// Straight at the target; blocked, along the obstacle on the side with more room (as far as
// two rays can tell), longer each time, and after two tries on one side on the other.
Vector3 ThirdPersonCharacter::AutopilotHeading(const Vector3& position, bool& run) {
  const Vector3 to(state_.target.x - position.x, 0.0f, state_.target.z - position.z);
  const float distance = to.magnitude();
  if (distance <= state_.radius) {
    Finish(WalkStatus::Arrived);
    return Vector3::zero;
  }
  const Vector3 straight = to / distance;
  const float dt = Time::deltaTime();
  if (distance < state_.best - kProgress) {
    state_.best = distance;
    state_.sinceBetter = 0.0f;
  } else {
    state_.sinceBetter += dt;
  }
  if (state_.detour > 0.0f) {
    state_.detour -= dt;
    if (state_.detour <= 0.0f) state_.sinceBetter = 0.0f;  // give the straight line its chance
  } else if (state_.sinceBetter > kBlockedAfter) {
    if (state_.detours >= kMostDetours) {
      Finish(WalkStatus::Stuck);
      return Vector3::zero;
    }
    if (state_.detours == 0) state_.side = RoomierSide(position, straight);
    const float side = (state_.detours / 2) % 2 == 0 ? state_.side : -state_.side;
    state_.detourAngle = side * kDetourAngle;
    state_.detour = kDetourTime * static_cast<float>(1 + state_.detours);
    state_.sinceBetter = 0.0f;
    ++state_.detours;
  }
  run = distance > kRunBeyond;
  return state_.detour > 0.0f ? Quaternion::AboutUp(state_.detourAngle) * straight : straight;
}

// +1 when there is more room to the right of `heading` than to the left, else -1.
float ThirdPersonCharacter::RoomierSide(const Vector3& position, const Vector3& heading) const {
  const Vector3 from = position + Vector3(0.0f, 1.0f, 0.0f);
  float room[2] = {kProbe, kProbe};
  for (int i = 0; i < 2; ++i) {
    const Vector3 way = Quaternion::AboutUp(i == 0 ? 60.0f : -60.0f) * heading;
    RaycastHit hit;
    if (PhysicsWorld::Get().RaycastIgnoring(from, way, kProbe, LayerMask::kDefaultRaycastLayers, state_.body, hit)) {
      room[i] = hit.distance;
    }
  }
  return room[0] >= room[1] ? 1.0f : -1.0f;
}

void ThirdPersonCharacter::Update() {
  const float dt = Time::deltaTime();
  CharacterController* controller = state_.controller;
  if (!controller || !(dt > 0.0f)) return;
  Transform* body = transform();
  const Vector3 position = body->position();

  bool run = false;
  Vector3 heading;
  if (state_.status == WalkStatus::Walking) {
    heading = AutopilotHeading(position, run);
    state_.input = Vector2(heading.x, heading.z);
  } else {
    state_.input = ReadPlayerInput(run);
    // The stick's up is the view's forward, flattened onto the ground.
    Vector3 forward = view ? view->forward() : Vector3::forward;
    forward.y = 0.0f;
    forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vector3::forward;
    const Vector3 right(forward.z, 0.0f, -forward.x);
    heading = right * state_.input.x + forward * state_.input.y;
  }

  const float push = std::min(heading.magnitude(), 1.0f);
  Vector3 motion = Vector3::zero;
  state_.running = run && push > 0.0f;
  if (push > 0.001f) {
    const Vector3 direction = heading / heading.magnitude();
    const Quaternion facing = Quaternion::LookRotation(direction);
    body->SetRotation(Quaternion::RotateTowards(body->rotation(), facing, turnSpeed * dt));
    motion = direction * ((run ? runSpeed : walkSpeed) * push * dt);
  }
  state_.fallSpeed = controller->isGrounded() ? 0.0f : state_.fallSpeed - Physics::gravity().y * dt;
  motion.y = -state_.fallSpeed * dt;
  controller->Move(motion);

  const Vector3 moved = body->position() - position;
  state_.speed = Vector2(moved.x, moved.z).magnitude() / dt;
  Animate(dt);
}

// Legs swing opposite each other and the arms opposite the legs; the gait cycle advances with
// the ground covered, so feet do not skate, and a run swings further and leans forward.
void ThirdPersonCharacter::Animate(float dt) {
  const float runShare = Mathf::Clamp01((state_.speed - walkSpeed) / std::max(runSpeed - walkSpeed, 0.01f));
  const float stride = Mathf::Lerp(walkStride, runStride, runShare);
  state_.phase = std::fmod(state_.phase + state_.speed * dt / stride * 2.0f * Mathf::PI, 2.0f * Mathf::PI);
  const float target = state_.speed > 0.05f ? Mathf::Lerp(0.55f, 1.0f, runShare) : 0.0f;
  state_.swing = Mathf::MoveTowards(state_.swing, target, 4.0f * dt);
  if (state_.swing == 0.0f) state_.phase = 0.0f;
  const float s = std::sin(state_.phase) * state_.swing;
  const float legs = 42.0f * s, arms = 38.0f * s;
  if (leftLeg) leftLeg->SetLocalRotation(Quaternion::Euler(legs, 0.0f, 0.0f));
  if (rightLeg) rightLeg->SetLocalRotation(Quaternion::Euler(-legs, 0.0f, 0.0f));
  if (leftArm) leftArm->SetLocalRotation(Quaternion::Euler(-arms, 0.0f, 0.0f));
  if (rightArm) rightArm->SetLocalRotation(Quaternion::Euler(arms, 0.0f, 0.0f));
  if (torso) {
    // A bob at twice the gait's rate (once per step) and a lean into a run.
    const float bob = 0.035f * state_.swing * std::fabs(std::cos(state_.phase));
    torso->SetLocalRotation(Quaternion::Euler(12.0f * runShare * state_.swing, 0.0f, 0.0f));
    Vector3 at = torso->localPosition();
    at.y = bob;
    torso->SetLocalPosition(at);
  }
}

void ThirdPersonCharacter::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, walkSpeed);
  CW_FIELD(v, runSpeed);
  CW_FIELD(v, turnSpeed);
  CW_FIELD(v, runPush);
  CW_FIELD(v, walkStride);
  CW_FIELD(v, runStride);
  CW_FIELD(v, view);
  CW_FIELD(v, joystick);
  CW_FIELD(v, leftLeg);
  CW_FIELD(v, rightLeg);
  CW_FIELD(v, leftArm);
  CW_FIELD(v, rightArm);
  CW_FIELD(v, torso);
  v("speed", state_.speed);
  v("running", state_.running);
}

}  // namespace cw
