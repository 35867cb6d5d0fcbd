#include "game/story/PassengerEnter.h"

#include "engine/core/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/services/PathTween.h"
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

// The path's points are where the waypoints stand now; moving them later changes nothing.
// Start runs once, so enabling the component again does not start the walk over.
void PassengerEnter::Start() {
  if (!character) return;
  std::vector<Vector3> points;
  points.reserve(waypoints.size());
  for (const Ptr<Transform>& waypoint : waypoints) {
    if (waypoint) points.push_back(waypoint->position());
  }
  if (points.empty()) return;
  tween_ = PathTween::Play(*character, points, moveDuration);
  tween_->lookAhead = kLookAhead;
}

PathTween* PassengerEnter::tween() const { return tween_.get(); }

void PassengerEnter::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, character);
  CW_FIELD(v, waypoints);
  CW_FIELD(v, moveDuration);
}

}  // namespace cw
