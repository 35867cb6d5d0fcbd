#include "game/story/PassengerEnter.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/story/StoryServices.h"

namespace cw {

CW_REGISTER_COMPONENT(PassengerEnter);

void PassengerEnter::StartWalking(const std::vector<Ptr<GameObject>>& passengers) {
  for (const Ptr<GameObject>& passenger : passengers) {
    if (!passenger) continue;
    if (auto* walk = passenger->GetComponent<PassengerEnter>()) walk->SetEnabled(true);
    story::SetAnimatorBool(passenger.get(), "MakeWalk", true);
  }
}

Vector3 PassengerEnter::PointAt(const std::vector<Vector3>& points, const std::vector<float>& lengths, float share) {
  if (points.empty()) return Vector3::zero;
  const float total = lengths.back();
  if (points.size() == 1 || total <= 0.0f) return points.front();
  const float at = std::clamp(share, 0.0f, 1.0f) * total;
  const auto next = std::upper_bound(lengths.begin(), lengths.end(), at);
  if (next == lengths.end()) return points.back();
  const size_t i = static_cast<size_t>(next - lengths.begin());
  const float segment = lengths[i] - lengths[i - 1];
  const float t = segment > 0.0f ? (at - lengths[i - 1]) / segment : 1.0f;
  return Vector3::Lerp(points[i - 1], points[i], t);
}

// The path's points are where the waypoints stand now; moving them later changes nothing.
void PassengerEnter::Start() {
  path.points.clear();
  path.lengths.clear();
  for (const Ptr<Transform>& waypoint : waypoints) {
    if (!waypoint) continue;
    const Vector3 point = waypoint->position();
    path.lengths.push_back(path.points.empty() ? 0.0f
                                                : path.lengths.back() + Vector3::Distance(path.points.back(), point));
    path.points.push_back(point);
  }
  path.elapsed = 0.0f;
  path.started = true;
  Pose();
}

void PassengerEnter::Update() {
  if (!path.started || path.elapsed >= moveDuration) return;
  path.elapsed = std::min(moveDuration, path.elapsed + Time::deltaTime());
  Pose();
}

void PassengerEnter::Pose() {
  if (!character || path.points.empty()) return;
  const float share = moveDuration > 0.0f ? path.elapsed / moveDuration : 1.0f;
  const Vector3 here = PointAt(path.points, path.lengths, share);
  character->SetPosition(here);
  Vector3 ahead = PointAt(path.points, path.lengths, share + kLookAhead) - here;
  if (ahead.sqrMagnitude() > 1e-8f) character->SetRotation(Quaternion::LookRotation(ahead));
}

void PassengerEnter::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, character);
  CW_FIELD(v, waypoints);
  CW_FIELD(v, moveDuration);
}

}  // namespace cw
