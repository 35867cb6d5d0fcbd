/*
 * Restores running time and sound, waits out the guide's delay, then swaps the guide for the
 * walking player.
 */
#include "game/story/TaskGuide.h"

#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(TaskGuide);

void TaskGuide::Start() {
  story::ResumeTimeAndSound();
  Invoke(&TaskGuide::Moveout, kGuideSeconds);
}

void TaskGuide::Moveout() {
  // Without a dealers instance the guide still goes away.
  if (City_Season_Dealers::instance) City_Season_Dealers::instance->ShowWalkingPlayer();
  story::Hide(TheOne);
}

void TaskGuide::VisitFields(FieldVisitor& v) { CW_FIELD(v, TheOne); }

}  // namespace cw
