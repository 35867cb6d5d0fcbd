/*
 * Starts the voice and a timer together, then hands over to the walking player when the timer
 * ends.
 */
#include "game/story/GuideRide.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(GuideRide);

void GuideRide::Start() {
  story::ResumeTimeAndSound();
  if (Notes) Notes->Play();
  // The delay is a constant, not the clip's length, so a longer recording needs a larger
  // kGuideSeconds.
  Invoke(&GuideRide::Done, kGuideSeconds);
}

void GuideRide::Done() {
  if (City_Season_Dealers::instance) City_Season_Dealers::instance->ShowWalkingPlayer();
  story::Hide(CurrentGuide);
}

void GuideRide::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, CurrentGuide);
  CW_FIELD(v, Notes);
}

}  // namespace cw
