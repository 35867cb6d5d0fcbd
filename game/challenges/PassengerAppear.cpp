/*
 * Stops the countdown on the coach's first pass, before the station itself is reached; ArrivePoint
 * sets it going again when the route moves on.
 */
#include "game/challenges/PassengerAppear.h"

#include "engine/core/Fields.h"
#include "game/challenges/TimePlan.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(PassengerAppear);

void PassengerAppear::OnTriggerEnter(Collider& other) {
  if (Adv || !story::EnteredBy(other, story::kPlayerTag)) return;
  Adv = true;
  story::Show(TheRole);
  if (TimePlan::instance) TimePlan::instance->ContinueProgress = false;
}

void PassengerAppear::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Adv);
  CW_FIELD(v, TheRole);
}

}  // namespace cw
