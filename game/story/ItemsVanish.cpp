/*
 * Counts boarding passengers through AdmitPassenger, which also hides them. When the count meets
 * the level's number, VanPickUp moves the objective on, the story manager asks for the doors, and
 * this volume deactivates itself.
 */
#include "game/story/ItemsVanish.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/PassengerVolume.h"
#include "game/story/StorySteps.h"
#include "game/story/VanPickUp.h"

namespace cw {

CW_REGISTER_COMPONENT(ItemsVanish);

void ItemsVanish::Start() { story::ResumeTimeAndSound(); }

void ItemsVanish::OnTriggerEnter(Collider& other) {
  if (!story::AdmitPassenger(other, EntryNo)) return;
  // Looked up at each counted entry: level 3 gives 5, while level 8 gives 0, where passengers
  // disappear without completing anything.
  const int required = story::RequiredPassengers(PlayerPrefs::GetInt(keys::CityLvlNo));
  // Equality: the count completes once, later passengers only disappear.
  if (required == 0 || EntryNo != required) return;
  if (VanPickUp::instance) VanPickUp::instance->AdvanceToDestination();
  if (City_Season_Dealers::instance) City_Season_Dealers::instance->ShowCloseDoorPrompt();
  gameObject()->SetActive(false);
}

void ItemsVanish::VisitFields(FieldVisitor& v) { CW_FIELD(v, EntryNo); }

}  // namespace cw
