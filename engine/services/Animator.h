#pragma once
// Animator: a small state machine over transform keyframes, driven by bool parameters.
// Each state plays a clip (keyframed local positions and rotations of some transforms,
// looping or holding its last key); a transition leaves a state (or any state) when a bool
// parameter takes a value, and blends from the pose the transforms hold into the next
// state's clip over its duration. A door is three states: "Closed", "Opening" (closed to open,
// held) and "Closing" (open to closed, held), with transitions on one parameter.
//
//   animator->AddBool("OpenVanDoor");
//   int closed = animator->AddState("Closed", closedClip), opening = animator->AddState("Opening", openClip);
//   animator->AddTransition(closed, opening, "OpenVanDoor", true, 0.1f);
//   animator->SetBool("OpenVanDoor", true);
//
// Setting a parameter the animator does not have logs a warning and changes nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

class FieldVisitor;
class Transform;

struct AnimatorKey {
  float time = 0.0f;  // seconds into the clip
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::identity;
  void VisitFields(FieldVisitor& v);
};

// The keys of one transform, in time order.
struct AnimatorTrack {
  Ptr<Transform> target;
  std::vector<AnimatorKey> keys;
  void VisitFields(FieldVisitor& v);
};

struct AnimatorClip {
  std::vector<AnimatorTrack> tracks;
  bool loop = false;
  float length() const;  // the time of the latest key
  void VisitFields(FieldVisitor& v);
};

struct AnimatorState {
  std::string name;
  AnimatorClip clip;
  float speed = 1.0f;  // clip seconds per second
  void VisitFields(FieldVisitor& v);
};

struct AnimatorTransition {
  int from = -1;  // a state index, or -1 for any state but `to`
  int to = 0;
  std::string parameter;
  bool value = true;
  float duration = 0.0f;  // seconds of blending from the held pose
  void VisitFields(FieldVisitor& v);
};

struct AnimatorParameter {
  std::string name;
  bool value = false;
  void VisitFields(FieldVisitor& v);
};

class Animator final : public Component {
  CW_COMPONENT(Animator)

 public:
  // ---- settings ----
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  // Building.
  void AddBool(std::string_view name, bool value = false);
  int AddState(std::string_view name, AnimatorClip clip, float speed = 1.0f);
  void AddTransition(int from, int to, std::string_view parameter, bool value, float duration = 0.0f);

  // Parameters.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Where it stands.
  int currentState() const { return state_.current; }
  std::string_view currentStateName() const;
  float stateTime() const { return state_.time; }
  bool isBlending() const { return state_.blendLength > 0.0f; }
  // Jumps to a state's start at once, without blending.
  void Play(std::string_view stateName);

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  int FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;
  void Enter(int state, float blend);
  void Sample();
  void TakeTransitions();

  // Copies start afresh: a copy plays from its default state.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    int current = -1;
    float time = 0.0f;
    // The pose each track of the current clip held when the state was entered.
    std::vector<Vector3> fromPosition;
    std::vector<Quaternion> fromRotation;
    float blend = 0.0f, blendLength = 0.0f;
  } state_;
};

}  // namespace cw
