/*
 * Reports the player's first arrival to the story manager, then swaps this trigger for the next
 * objective.
 */
#include "game/story/DrivePlayerVeh.h"

#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(DrivePlayerVeh);

void DrivePlayerVeh::Start() { story::ResumeTimeAndSound(); }

void DrivePlayerVeh::OnTriggerEnter(Collider& other) {
  if (Veh || !story::EnteredBy(other, story::kPlayerTag)) return;
  // Set before the other steps, so a further player collider entering finds the work already done.
  Veh = true;
  if (auto* manager = City_Season_Dealers::instance.get()) manager->OnStarterCarReached();
  story::Show(Des);
  gameObject()->SetActive(false);
}

void DrivePlayerVeh::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Veh);
  CW_FIELD(v, Des);
}

}  // namespace cw
