/*
 * Admits passengers through the shared story step and ends the stop once the expected number is
 * off.
 */
#include "game/challenges/StationDrop.h"

#include "engine/core/Fields.h"
#include "game/challenges/GamePlanWork.h"
#include "game/challenges/TimePlan.h"
#include "game/story/PassengerVolume.h"

namespace cw {

CW_REGISTER_COMPONENT(StationDrop);

void StationDrop::OnTriggerEnter(Collider& other) {
  if (!story::AdmitPassenger(other, EntryNo)) return;
  // Equality makes the stop end once: with 4 expected, the third passenger returns here, the
  // fourth goes on, and a fifth would return again.
  if (EntryNo != StationedPassengers) return;
  GamePlanWork* manager = GamePlanWork::instance.get();
  if (IsLastSpot) {
    if (manager) manager->FadeOutAndPass();
    return;
  }
  if (manager) manager->ShowCloseDoorsPrompt();
  if (TimePlan::instance) TimePlan::instance->RestartForNextStation();
}

void StationDrop::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, EntryNo);
  CW_FIELD(v, StationedPassengers);
  CW_FIELD(v, IsLastSpot);
}

}  // namespace cw
