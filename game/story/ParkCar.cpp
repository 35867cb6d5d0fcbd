/*
 * Reports the player's first arrival to the story manager and leaves what follows to it.
 */
#include "game/story/ParkCar.h"

#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(ParkCar);

void ParkCar::Start() { story::ResumeTimeAndSound(); }

void ParkCar::OnTriggerEnter(Collider& other) {
  // PrK keeps later entries, including other colliders of the same car, from reporting again.
  if (PrK || !story::EnteredBy(other, story::kPlayerTag)) return;
  PrK = true;
  if (auto* manager = City_Season_Dealers::instance.get()) manager->OnStarterCarParked();
}

void ParkCar::VisitFields(FieldVisitor& v) { CW_FIELD(v, PrK); }

}  // namespace cw
