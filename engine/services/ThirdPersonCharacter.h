#pragma once
// ThirdPersonCharacter: the walking player. It takes a move from the keys (W A S D or the
// arrows; either shift runs) or from an on-screen stick (pushed to its rim it runs), walks
// that way relative to its camera's view, turns to face where it goes, falls under gravity
// and swings the limbs of its simple body in a walk or run gait. It moves through a
// CharacterController on the same object.
//
// `WalkTo` hands it to an autopilot that walks over the ground to a point, going along what
// blocks the straight line on the side with more room, and says whether it arrived or got stuck.

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace cw {

class CharacterController;
class InputControl;
class Rigidbody;
class Keyboard;
class TouchJoystick;
class Transform;

enum class WalkStatus { Idle, Walking, Arrived, Stuck };

class ThirdPersonCharacter final : public Component {
  CW_COMPONENT(ThirdPersonCharacter)

 public:
  // ---- settings ----
  float walkSpeed = 1.8f;    // m/s
  float runSpeed = 4.6f;     // m/s
  float turnSpeed = 720.0f;  // degrees per second
  float runPush = 0.92f;     // a stick pushed this far (of its radius) runs
  float walkStride = 1.4f;   // m walked per gait cycle (two steps)
  float runStride = 2.6f;    // m run per gait cycle
  Ptr<Transform> view;       // the camera whose view the keys and the stick turn with
  Ptr<TouchJoystick> joystick;
  // The simple body: limbs turn about their pivots (hips, shoulders), the torso leans.
  Ptr<Transform> leftLeg, rightLeg, leftArm, rightArm, torso;

  // Walks to `target` until within `radius` metres of it (on the ground plane); `done`
  // is told how it ended. Another WalkTo replaces the first without telling it.
  void WalkTo(const Vector3& target, float radius, std::function<void(WalkStatus)> done = {});
  void CancelWalk();
  WalkStatus walkStatus() const { return state_.status; }

  // ---- state ----
  float speed() const { return state_.speed; }  // m/s over the ground, as it moved
  bool isRunning() const { return state_.running; }
  Vector2 moveInput() const { return state_.input; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Vector2 ReadPlayerInput(bool& run);
  Vector3 AutopilotHeading(const Vector3& position, bool& run);
  float RoomierSide(const Vector3& position, const Vector3& heading) const;
  void Finish(WalkStatus status);
  void Animate(float dt);

  struct Keys {
    Keyboard* keyboard = nullptr;
    const InputControl* w = nullptr;
    const InputControl* a = nullptr;
    const InputControl* s = nullptr;
    const InputControl* d = nullptr;
    const InputControl* up = nullptr;
    const InputControl* left = nullptr;
    const InputControl* down = nullptr;
    const InputControl* right = nullptr;
    const InputControl* shift = nullptr;
  };

  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    CharacterController* controller = nullptr;
    const Rigidbody* body = nullptr;  // its own, which its look-outs pass through
    Keys keys;
    Vector2 input;
    float speed = 0.0f;
    bool running = false;
    float fallSpeed = 0.0f;  // m/s downward
    float phase = 0.0f;      // gait cycle, radians
    float swing = 0.0f;      // gait amplitude, 0..1 of a run's
    // Autopilot.
    WalkStatus status = WalkStatus::Idle;
    Vector3 target;
    float radius = 0.5f;
    std::function<void(WalkStatus)> done;
    float best = 0.0f;           // the nearest it has come
    float sinceBetter = 0.0f;    // seconds since it came nearer
    float detour = 0.0f;         // seconds left of stepping aside
    float detourAngle = 0.0f;    // degrees off the straight line while stepping aside
    float side = 1.0f;           // the first way round: +1 right, -1 left
    int detours = 0;
  } state_;
};

}  // namespace cw
