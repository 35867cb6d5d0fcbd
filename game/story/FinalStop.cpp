/*
 * Turns the first arrival at the stop into a pass or a fail for the story manager.
 */
#include "game/story/FinalStop.h"

#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(FinalStop);

void FinalStop::Start() { story::ResumeTimeAndSound(); }

void FinalStop::OnTriggerEnter(Collider& other) {
  if (Final) return;
  const bool player = story::EnteredBy(other, story::kPlayerTag);
  // Colliders with neither tag leave before Final is set, so they cannot use up the decision.
  if (!player && !story::EnteredBy(other, story::kAITag)) return;
  Final = true;
  auto* manager = City_Season_Dealers::instance.get();
  if (!manager) return;
  if (player) {
    manager->Season_One_Finish();
  } else {
    manager->Season_One_Fail();
  }
}

void FinalStop::VisitFields(FieldVisitor& v) { CW_FIELD(v, Final); }

}  // namespace cw
