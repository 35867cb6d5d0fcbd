/*
 * Plays the call as a chain of timed steps, each scheduling the next, so the order needs no state
 * flag. A missing audio source is skipped without changing the timing.
 */
#include "game/story/CutScene_SpaceOne.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(CutScene_SpaceOne);

void CutScene_SpaceOne::Start() {
  story::ResumeTimeAndSound();
  Invoke(&CutScene_SpaceOne::TerminalCallMessage, 2.0f);
}

void CutScene_SpaceOne::TerminalCallMessage() {
  if (TerminalCall) TerminalCall->Play();
  // Each delay counts from the call that sets it, so the steps fall at 2, 12 and 18 s after Start.
  Invoke(&CutScene_SpaceOne::PlayerResponseMessage, 10.0f);
}

void CutScene_SpaceOne::PlayerResponseMessage() {
  // Cuts the call off here even if its clip runs longer than 10 s.
  if (TerminalCall) TerminalCall->Stop();
  if (PlayerResponse) PlayerResponse->Play();
  Invoke(&CutScene_SpaceOne::SeasonClose, 6.0f);
}

void CutScene_SpaceOne::SeasonClose() {
  if (PlayerResponse) PlayerResponse->Stop();
  story::Hide(Cutsceneelement);
  story::Show(AfterPoint);
  if (City_Season_Dealers::instance) City_Season_Dealers::instance->AfterCutScene();
}

void CutScene_SpaceOne::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, TerminalCall);
  CW_FIELD(v, PlayerResponse);
  CW_FIELD(v, Cutsceneelement);
  CW_FIELD(v, AfterPoint);
}

}  // namespace cw
