/*
 * Turns elapsed time into a position by distance along the path. Measure tabulates cumulative
 * lengths, PointAt searches that table, and Apply writes position and rotation as Update advances
 * the clock. Only Restart rebuilds the table, so it must be called after points change.
 */
#include "engine/services/PathTween.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace cw {

CW_REGISTER_COMPONENT(PathTween);

PathTween* PathTween::Play(Transform& target, std::span<const Vector3> points, float duration) {
  GameObject* object = target.gameObject();
  PathTween* tween = object->GetComponent<PathTween>();
  if (!tween) tween = object->AddComponent<PathTween>();
  tween->points.assign(points.begin(), points.end());
  tween->duration = duration;
  tween->Restart();
  return tween;
}

void PathTween::Restart() {
  Measure();
  state_.elapsed = 0.0f;
  state_.complete = false;
  // An empty path does not play, so onComplete is not raised for it.
  state_.playing = !points.empty();
  if (state_.playing) Apply(0.0f);
}

void PathTween::Kill() { state_.playing = false; }

void PathTween::Start() {
  // A tween already started through Play is not rewound here.
  if (playOnStart && !state_.playing && !state_.complete) Restart();
}

void PathTween::Measure() {
  state_.lengths.resize(points.size());
  float total = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) total += Vector3::Distance(points[i - 1], points[i]);
    state_.lengths[i] = total;
  }
  state_.length = total;
}

Vector3 PathTween::PointAt(float t) const {
  if (points.empty()) return Vector3::zero;
  if (points.size() == 1 || !(state_.length > 0.0f)) return points.front();
  const float at = std::clamp(t, 0.0f, 1.0f) * state_.length;
  // The segment whose end lies at or past `at`.
  const auto end = std::lower_bound(state_.lengths.begin() + 1, state_.lengths.end(), at);
  // With lengths {0, 3, 7} and t = 0.5, `at` is 3.5, so i is 2 and f is (3.5 - 3) / 4 = 0.125. The
  // min keeps i valid if the search runs off the end.
  const size_t i = std::min(static_cast<size_t>(end - state_.lengths.begin()), points.size() - 1);
  const float segment = state_.lengths[i] - state_.lengths[i - 1];
  const float f = segment > 0.0f ? (at - state_.lengths[i - 1]) / segment : 1.0f;
  return Vector3::LerpUnclamped(points[i - 1], points[i], f);
}

void PathTween::Apply(float t) {
  Transform* moved = transform();
  const Vector3 here = PointAt(t);
  moved->SetPosition(here);
  // At the end nothing lies ahead, so the last rotation stays.
  if (!(lookAhead > 0.0f) || t >= 1.0f) return;
  Vector3 ahead = PointAt(std::min(t + lookAhead, 1.0f)) - here;
  if (lookUpright) ahead.y = 0.0f;
  if (ahead.sqrMagnitude() > 1e-8f) moved->SetRotation(Quaternion::LookRotation(ahead));
}

void PathTween::Update() {
  if (!state_.playing) return;
  state_.elapsed += Time::deltaTime();
  // A duration of zero or less finishes on the first update.
  const float t = duration > 0.0f ? std::min(state_.elapsed / duration, 1.0f) : 1.0f;
  Apply(t);
  if (t < 1.0f) return;
  // The flags are settled before the event, so a handler may call Restart without its new state
  // being overwritten.
  state_.playing = false;
  state_.complete = true;
  onComplete.Invoke();
}

void PathTween::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, points);
  CW_FIELD(v, duration);
  CW_FIELD(v, lookAhead);
  CW_FIELD(v, lookUpright);
  CW_FIELD(v, playOnStart);
}

}  // namespace cw
