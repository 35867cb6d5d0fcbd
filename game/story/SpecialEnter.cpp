/*
 * Boards the coach in two stages around a temporary camera. The player's first entry is reported
 * to the story manager and turns the added camera on; ShowNextDestination, reached through the
 * static instance, later reverses that and moves the objective on.
 */
#include "game/story/SpecialEnter.h"

#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(SpecialEnter);

void SpecialEnter::Start() {
  instance = this;
  story::ResumeTimeAndSound();
}

void SpecialEnter::OnTriggerEnter(Collider& other) {
  if (Coach || !story::EnteredBy(other, story::kPlayerTag)) return;
  Coach = true;
  if (auto* manager = City_Season_Dealers::instance.get()) manager->OnSpecialCoachReached();
  story::Show(TheAddedCamera);
}

void SpecialEnter::ShowNextDestination() {
  if (auto* manager = City_Season_Dealers::instance.get()) {
    // The coach's camera comes on before the added one is hidden, so the view passes over without
    // a gap.
    if (GameObject* camera = manager->CoachCamera()) camera->SetActive(true);
  }
  story::Hide(TheAddedCamera);
  story::Show(OtherDes);
  gameObject()->SetActive(false);
}

void SpecialEnter::OnDestroy() {
  // Leaves the pointer alone if a newer instance has replaced this one.
  if (instance.get() == this) instance = nullptr;
}

void SpecialEnter::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Coach);
  CW_FIELD(v, OtherDes);
  CW_FIELD(v, TheAddedCamera);
}

void SpecialEnter::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
