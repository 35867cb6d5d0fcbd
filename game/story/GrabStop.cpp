/*
 * Holds the listed cars by making their bodies kinematic, steps a label through the countdown in a
 * coroutine, then tells the story manager and releases the cars.
 */
#include "game/story/GrabStop.h"

#include "engine/core/Fields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(GrabStop);

namespace {
void SetKinematic(const std::vector<Ptr<GameObject>>& cars, bool kinematic) {
  for (const Ptr<GameObject>& car : cars) {
    if (!car) continue;
    // A kinematic body does not respond to forces, which is what holds the car.
    if (auto* body = car->GetComponent<Rigidbody>()) body->SetIsKinematic(kinematic);
  }
}
}  // namespace

void GrabStop::Start() { StartCoroutine(Countdown()); }

Coroutine GrabStop::Countdown() {
  SetKinematic(AllCars, true);
  for (const char* step : {"3", "2", "1", "GO!"}) {
    if (countdownText) {
      countdownText->text = step;
      countdownText->gameObject()->SetActive(true);
    }
    // Waits even without a label, so the hold lasts 4 x 1 = 4 s either way.
    co_await WaitForSeconds{kStepSeconds};
  }
  if (countdownText) countdownText->gameObject()->SetActive(false);
  // Runs while the cars are still held; they are released once it returns.
  if (City_Season_Dealers::instance) City_Season_Dealers::instance->OnRaceCountdownDone();
  SetKinematic(AllCars, false);
}

void GrabStop::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, countdownText);
  CW_FIELD(v, AllCars);
}

}  // namespace cw
