/*
 * Runs one countdown at a time: Start or a restart method draws its length, and Update shows it,
 * tests it and then takes the frame's time off. ContinueProgress gates all of Update, so after
 * expiry the text and time stand still until a restart method sets it again.
 */
#include "game/challenges/TimePlan.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuSteps.h"
#include "game/story/City_Season_DealTime.h"

namespace cw {

CW_REGISTER_COMPONENT(TimePlan);

void TimePlan::Start() {
  instance = this;
  menus::ResumeTimeAndSound();
  ScheduledTime = Random::Range(kLegShortest, kLegLongest);
}

void TimePlan::Update() {
  if (!ContinueProgress) return;
  if (TimeParentBox) {
    // Eight characters: the text's own storage holds them, nothing is allocated per frame.
    TimeParentBox->text = City_Season_DealTime::FormatTime(ScheduledTime);
    if (ScheduledTime <= kWarningTime) TimeParentBox->color = kWarningColor;
  }
  // The test comes before the subtraction: 0.01 s left and a 0.02 s frame give -0.01, which
  // expires on the next Update.
  if (ScheduledTime <= 0.0f && !StopContinuation) {
    ContinueProgress = false;
    StopContinuation = true;
    if (TimeDown) TimeDown->SetActive(true);
  } else {
    ScheduledTime -= Time::deltaTime();
  }
}

void TimePlan::RestartForNextStation() {
  if (TimeParentBox) TimeParentBox->color = kNormalColor;
  ScheduledTime = Random::Range(kLegShortest, kLegLongest);
  ContinueProgress = true;
}

void TimePlan::RestartAfterReward() {
  ScheduledTime = Random::Range(kRewardShortest, kRewardLongest);
  ContinueProgress = true;
  // While this is set, Update's expiry branch cannot be taken.
  StopContinuation = false;
  if (TimeParentBox) TimeParentBox->color = kNormalColor;
}

void TimePlan::OnDestroy() {
  // Another TimePlan may have taken the slot in its Start; its entry must stay.
  if (instance.get() == this) instance = nullptr;
}

void TimePlan::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, ContinueProgress);
  CW_FIELD(v, StopContinuation);
  CW_FIELD(v, TimeParentBox);
  CW_FIELD(v, ScheduledTime);
  CW_FIELD(v, TimeDown);
}

void TimePlan::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
