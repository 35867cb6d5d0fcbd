/*
 * Latches a stop on the first player collider that enters, poses the coach in the bay and reports
 * the arrival to the story manager. Sending the passengers off and moving the objective on are
 * separate calls, which nothing in the trigger makes.
 */
#include "game/story/VanPickUp.h"

#include "engine/core/Fields.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/PassengerEnter.h"
#include "game/story/StoryServices.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(VanPickUp);

void VanPickUp::Start() {
  instance = this;
  story::ResumeTimeAndSound();
}

void VanPickUp::OnTriggerEnter(Collider& other) {
  if (Vanhere || !story::EnteredBy(other, story::kPlayerTag)) return;
  // Set before the manager is looked up, so an entry without a manager still uses up the stop.
  Vanhere = true;
  auto* manager = City_Season_Dealers::instance.get();
  if (!manager) return;
  story::SnapTo(manager->Coach(), PosManager.get());
  manager->OnPickupStopReached();
}

void VanPickUp::StartPassengersWalking() { PassengerEnter::StartWalking(PassengerStanding); }

void VanPickUp::AdvanceToDestination() {
  if (PlayerPrefs::GetInt(keys::CityLvlNo) == 6) story::HideMarkerIcon(gameObject());
  story::Hide(ThePickPost);
  story::Show(TheDesPost);
}

void VanPickUp::OnDestroy() {
  // A stop started later may own the handle by now, and it must keep it.
  if (instance.get() == this) instance = nullptr;
}

void VanPickUp::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Vanhere);
  CW_FIELD(v, PosManager);
  CW_FIELD(v, ThePickPost);
  CW_FIELD(v, TheDesPost);
  CW_FIELD(v, PassengerStanding);
}

void VanPickUp::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
