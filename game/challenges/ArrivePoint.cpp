/*
 * Takes one station from arrival to departure. Entering the volume stops the countdown, snaps the
 * coach to the bay and hands over to GamePlanWork, whose door buttons call back through the static
 * instance: StartPassengersWalking first, AdvanceToDestination after.
 */
#include "game/challenges/ArrivePoint.h"

#include "engine/core/Fields.h"
#include "game/challenges/AddonCamPart.h"
#include "game/challenges/GamePlanWork.h"
#include "game/challenges/TimePlan.h"
#include "game/story/PassengerEnter.h"
#include "game/story/StoryServices.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(ArrivePoint);

void ArrivePoint::Start() { instance = this; }

void ArrivePoint::OnTriggerEnter(Collider& other) {
  if (Vanhere || !story::EnteredBy(other, story::kPlayerTag)) return;
  Vanhere = true;
  if (TimePlan::instance) TimePlan::instance->ContinueProgress = false;
  GamePlanWork* manager = GamePlanWork::instance.get();
  if (!manager) return;
  // Snapped before OnStationReached, which makes the body kinematic and so holds it at this pose.
  story::SnapTo(manager->Coach(), PosManager.get());
  manager->OnStationReached();
}

void ArrivePoint::StartPassengersWalking() { PassengerEnter::StartWalking(PassengerStanding); }

void ArrivePoint::AdvanceToDestination() {
  if (TimePlan::instance) TimePlan::instance->ContinueProgress = true;
  story::HideMarkerIcon(gameObject());
  if (auto* view = GetComponent<AddonCamPart>()) view->RestoreCoachCamera();
  story::Hide(ThePickPost);
  story::Show(TheDesPost);
}

void ArrivePoint::OnDestroy() {
  // Another station may have started since and taken the instance, so it is cleared only by its
  // current holder.
  if (instance.get() == this) instance = nullptr;
}

void ArrivePoint::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Vanhere);
  CW_FIELD(v, PosManager);
  CW_FIELD(v, ThePickPost);
  CW_FIELD(v, TheDesPost);
  CW_FIELD(v, PassengerStanding);
}

void ArrivePoint::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
