/*
 * Gives the player a short grace after a time-out and settles it one of two ways. Either Update
 * drains the bar and reports the expiry to GamePlanWork, or a reward relayed by GamePlanWork
 * restarts the countdown first. ToCall is the latch between them: OnEnable sets it, and the
 * outcome that comes first clears it and shuts out the other.
 */
#include "game/challenges/LeadFailure.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/challenges/GamePlanWork.h"
#include "game/challenges/ModeSteps.h"
#include "game/challenges/TimePlan.h"
#include "game/menus/MenuSteps.h"

namespace cw {

CW_REGISTER_COMPONENT(LeadFailure);

void LeadFailure::Awake() { instance = this; }

void LeadFailure::Start() { menus::ResumeTimeAndSound(); }

void LeadFailure::OnEnable() {
  ToCall = true;
  if (GamePlanWork* manager = GamePlanWork::instance.get()) {
    if (GameObject* map = challenges::At(manager->VehicleMaps, challenges::CoachIndex())) map->SetActive(false);
  }
  if (LeadBar) LeadBar->SetFillAmount(1.0f);
  if (WatchAd) WatchAd->interactable = true;
}

void LeadFailure::Update() {
  // The bar's fill is the only record of the grace left, so with no bar set nothing drains or
  // expires.
  if (!ToCall || !LeadBar) return;
  // With UserTime at 10, a frame of 0.02 s takes off 0.002, so a full bar lasts 500 such frames.
  LeadBar->SetFillAmount(LeadBar->fillAmount() - Time::deltaTime() / UserTime);
  if (LeadBar->fillAmount() > 0.0f) return;
  // Cleared before the report, so the expiry is sent once per showing.
  ToCall = false;
  if (WatchAd) WatchAd->interactable = false;
  if (GamePlanWork::instance) GamePlanWork::instance->OnLeadTimeExpired();
}

void LeadFailure::WatchAd_now() {
  if (Ads_Code_Manager::instance) Ads_Code_Manager::instance->ShowRewardedAd();
}

// A reward that arrives once the bar has emptied is too late: the run has failed.
void LeadFailure::ContinueAfterReward() {
  if (!ToCall) return;
  if (TimePlan::instance) TimePlan::instance->RestartAfterReward();
  if (GamePlanWork* manager = GamePlanWork::instance.get()) {
    if (GameObject* map = challenges::At(manager->VehicleMaps, challenges::CoachIndex())) map->SetActive(true);
  }
  if (TimeFailMessage) TimeFailMessage->SetActive(false);
  ToCall = false;
}

void LeadFailure::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void LeadFailure::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, TimeFailMessage);
  CW_FIELD(v, LeadBar);
  CW_FIELD(v, ToCall);
  CW_FIELD(v, UserTime);
  CW_FIELD(v, WatchAd);
}

void LeadFailure::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
