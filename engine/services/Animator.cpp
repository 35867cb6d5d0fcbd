/*
 * Plays keyframed clips on transforms and moves between states when bool parameters have the right
 * value. Each Update first takes at most one transition, then moves the clip and blend times on,
 * and last writes the pose to the targets. Play and Start enter a state without a blend and pose
 * it at once. Enter is the single way into a state; it stores the targets' present pose, from
 * which Sample blends to the new clip. States are referred to by index, so their order matters to
 * transitions and defaultState.
 */
#include "engine/services/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace cw {

CW_REGISTER_COMPONENT(Animator);

void AnimatorKey::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, time);
  CW_FIELD(v, localPosition);
  CW_FIELD(v, localRotation);
}

void AnimatorTrack::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, target);
  CW_FIELD(v, keys);
}

// Takes each track's last key as its latest, so keys must be sorted by time. A clip without keys
// has length 0.
float AnimatorClip::length() const {
  float longest = 0.0f;
  for (const AnimatorTrack& track : tracks) {
    if (!track.keys.empty()) longest = std::max(longest, track.keys.back().time);
  }
  return longest;
}

void AnimatorClip::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, tracks);
  CW_FIELD(v, loop);
}

void AnimatorState::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, name);
  CW_FIELD(v, clip);
  CW_FIELD(v, speed);
}

void AnimatorTransition::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, from);
  CW_FIELD(v, to);
  CW_FIELD(v, parameter);
  CW_FIELD(v, value);
  CW_FIELD(v, duration);
}

void AnimatorParameter::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, name);
  CW_FIELD(v, value);
}

namespace {

// A track's pose at `time`: linear between keys, the rotation along the shorter arc.
void SampleTrack(const AnimatorTrack& track, float time, Vector3& position, Quaternion& rotation) {
  // The track must have at least one key; Sample skips empty ones. Times outside the keys hold the
  // first or last pose.
  const std::vector<AnimatorKey>& keys = track.keys;
  if (time <= keys.front().time) {
    position = keys.front().localPosition;
    rotation = keys.front().localRotation;
    return;
  }
  if (time >= keys.back().time) {
    position = keys.back().localPosition;
    rotation = keys.back().localRotation;
    return;
  }
  // Finds the first key later than `time`. The two returns above make sure that it and the key
  // before it exist. With keys at 0, 1 and 3, time 2 falls between 1 and 3 and f is 0.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const AnimatorKey& key) { return t < key.time; });
  const AnimatorKey& b = *next;
  const AnimatorKey& a = *(next - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  position = Vector3::LerpUnclamped(a.localPosition, b.localPosition, f);
  rotation = Quaternion::Slerp(a.localRotation, b.localRotation, f);
}

}  // namespace

void Animator::AddBool(std::string_view name, bool value) {
  // A parameter that exists keeps its current value; `value` is not applied.
  if (HasParameter(name)) return;
  parameters.push_back({std::string(name), value});
}

// The returned index is what AddTransition expects for `from` and `to`.
int Animator::AddState(std::string_view name, AnimatorClip clip, float speed) {
  states.push_back({std::string(name), std::move(clip), speed});
  return static_cast<int>(states.size()) - 1;
}

// A negative `from` lets the transition start in any state. Indices are not checked here;
// TakeTransitions skips a `to` that names no state.
void Animator::AddTransition(int from, int to, std::string_view parameter, bool value, float duration) {
  transitions.push_back({from, to, std::string(parameter), value, duration});
}

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool Animator::HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }

void Animator::SetBool(std::string_view name, bool value) {
  auto* parameter = const_cast<AnimatorParameter*>(FindParameter(name));
  if (!parameter) {
    Debug::LogWarning("Animator on " + gameObject()->name() + " has no parameter " + std::string(name));
    return;
  }
  parameter->value = value;
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* parameter = FindParameter(name);
  return parameter && parameter->value;
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string_view Animator::currentStateName() const {
  if (state_.current < 0 || state_.current >= static_cast<int>(states.size())) return {};
  return states[static_cast<size_t>(state_.current)].name;
}

// Starts the state from time 0, even if it is already playing. Sampling here shows the pose
// without waiting for the next Update.
void Animator::Play(std::string_view stateName) {
  const int index = FindState(stateName);
  if (index < 0) {
    Debug::LogWarning("Animator on " + gameObject()->name() + " has no state " + std::string(stateName));
    return;
  }
  Enter(index, 0.0f);
  Sample();
}

// `state` must be a valid index; the callers check it. The pose is read from the transforms
// themselves, so a transition taken in the middle of a blend goes on from what is on screen.
void Animator::Enter(int state, float blend) {
  state_.current = state;
  state_.time = 0.0f;
  state_.blend = 0.0f;
  state_.blendLength = std::max(blend, 0.0f);
  const AnimatorClip& clip = states[static_cast<size_t>(state)].clip;
  state_.fromPosition.resize(clip.tracks.size());
  state_.fromRotation.resize(clip.tracks.size());
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    if (Transform* target = clip.tracks[i].target.get()) {
      state_.fromPosition[i] = target->localPosition();
      state_.fromRotation[i] = target->localRotation();
    }
  }
}

void Animator::Start() {
  // A state chosen by Play before Start is left running.
  if (state_.current < 0 && defaultState >= 0 && defaultState < static_cast<int>(states.size())) {
    Enter(defaultState, 0.0f);
    Sample();
  }
}

// The first transition in the list that fits wins, so order is priority. Skipping those that lead
// to the current state keeps an any-state transition from restarting its clip every frame while
// its parameter holds.
void Animator::TakeTransitions() {
  for (const AnimatorTransition& t : transitions) {
    if (t.to < 0 || t.to >= static_cast<int>(states.size()) || t.to == state_.current) continue;
    if (t.from >= 0 && t.from != state_.current) continue;
    const AnimatorParameter* parameter = FindParameter(t.parameter);
    if (!parameter || parameter->value != t.value) continue;
    Enter(t.to, t.duration);
    return;
  }
}

void Animator::Sample() {
  const AnimatorState& state = states[static_cast<size_t>(state_.current)];
  const AnimatorClip& clip = state.clip;
  const float length = clip.length();
  float time = state_.time;
  // A looping clip of length 2 at time 5 is sampled at 1; one that does not loop holds its last
  // pose.
  if (clip.loop && length > 0.0f) time = std::fmod(time, length);
  // The share of the new clip: 0.05 seconds into a blend of 0.2 gives 0.25. No blend means full
  // weight, which also avoids dividing by zero.
  const float weight = state_.blendLength > 0.0f ? std::min(state_.blend / state_.blendLength, 1.0f) : 1.0f;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimatorTrack& track = clip.tracks[i];
    Transform* target = track.target.get();
    if (!target || track.keys.empty()) continue;
    Vector3 position;
    Quaternion rotation;
    SampleTrack(track, time, position, rotation);
    if (weight < 1.0f) {
      position = Vector3::LerpUnclamped(state_.fromPosition[i], position, weight);
      rotation = Quaternion::Slerp(state_.fromRotation[i], rotation, weight);
    }
    target->SetLocalPosition(position);
    target->SetLocalRotation(rotation);
  }
}

void Animator::Update() {
  if (state_.current < 0 || state_.current >= static_cast<int>(states.size())) return;
  TakeTransitions();
  const float dt = Time::deltaTime();
  // The state's speed scales only the clip time; the blend runs on plain frame time.
  state_.time += dt * states[static_cast<size_t>(state_.current)].speed;
  if (state_.blendLength > 0.0f) {
    state_.blend += dt;
    // Ends the blend, after which Sample uses the clip's pose alone.
    if (state_.blend >= state_.blendLength) state_.blendLength = 0.0f;
  }
  Sample();
}

// Only the set-up is visited, not the playing state in state_.
void Animator::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, parameters);
  CW_FIELD(v, states);
  CW_FIELD(v, transitions);
  CW_FIELD(v, defaultState);
}

}  // namespace cw
