/*
 * Works in two stages: the player's first entry is reported to the story manager, and a later call
 * to ShowNextDestination, made through the static instance, moves the objective on.
 */
#include "game/story/EnterCoach.h"

#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(EnterCoach);

void EnterCoach::Start() {
  instance = this;
  story::ResumeTimeAndSound();
}

void EnterCoach::OnTriggerEnter(Collider& other) {
  if (Coach || !story::EnteredBy(other, story::kPlayerTag)) return;
  Coach = true;
  if (auto* manager = City_Season_Dealers::instance.get()) manager->OnCoachReached();
}

void EnterCoach::ShowNextDestination() {
  story::Show(OtherDes);
  gameObject()->SetActive(false);
}

void EnterCoach::OnDestroy() {
  // A newer EnterCoach may have taken over the pointer in its Start, so only the current holder
  // clears it.
  if (instance.get() == this) instance = nullptr;
}

void EnterCoach::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Coach);
  CW_FIELD(v, OtherDes);
}

void EnterCoach::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
