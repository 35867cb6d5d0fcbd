/*
 * Counts passengers leaving at a drop-off and asks the story manager to finish the level when the
 * count meets the level's number.
 */
#include "game/story/ClosurePro.h"

#include "engine/core/Fields.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/PassengerVolume.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(ClosurePro);

void ClosurePro::Start() { story::ResumeTimeAndSound(); }

void ClosurePro::OnTriggerEnter(Collider& other) {
  if (!story::AdmitPassenger(other, EntryNo)) return;
  const int required = story::RequiredPassengers(PlayerPrefs::GetInt(keys::CityLvlNo));
  // Equality makes the finish fire once: level 3 needs 5, so the fifth entry closes it.
  if (required == 0 || EntryNo != required) return;
  if (City_Season_Dealers::instance) City_Season_Dealers::instance->FadeOutAndFinish();
}

void ClosurePro::VisitFields(FieldVisitor& v) { CW_FIELD(v, EntryNo); }

}  // namespace cw
