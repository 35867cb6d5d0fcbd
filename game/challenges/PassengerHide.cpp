/*
 * Admits passengers through the shared story step and, when EntryNo reaches kPerPrompt, clears it
 * and asks GamePlanWork for the prompt that lets the coach leave.
 */
#include "game/challenges/PassengerHide.h"

#include "engine/core/Fields.h"
#include "game/challenges/GamePlanWork.h"
#include "game/story/PassengerVolume.h"

namespace cw {

CW_REGISTER_COMPONENT(PassengerHide);

void PassengerHide::OnTriggerEnter(Collider& other) {
  if (!story::AdmitPassenger(other, EntryNo)) return;
  if (EntryNo != kPerPrompt) return;
  EntryNo = 0;
  if (GamePlanWork::instance) GamePlanWork::instance->ShowCloseDoorsPrompt();
}

void PassengerHide::VisitFields(FieldVisitor& v) { CW_FIELD(v, EntryNo); }

}  // namespace cw
