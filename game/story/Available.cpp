/*
 * The player's first entry latches Adv and shows TheRole. In level 3 it also stops the clock, if
 * there is one, after which the level can no longer fail by running out of time.
 */
#include "game/story/Available.h"

#include "engine/core/Fields.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_DealTime.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(Available);

void Available::Start() { story::ResumeTimeAndSound(); }

void Available::OnTriggerEnter(Collider& other) {
  if (Adv || !story::EnteredBy(other, story::kPlayerTag)) return;
  Adv = true;
  story::Show(TheRole);
  if (PlayerPrefs::GetInt(keys::CityLvlNo) == 3 && City_Season_DealTime::instance) {
    City_Season_DealTime::instance->StopClock();
  }
}

void Available::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Adv);
  CW_FIELD(v, TheRole);
}

}  // namespace cw
