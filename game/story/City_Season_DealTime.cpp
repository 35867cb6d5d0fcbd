/*
 * Draws a random time at the start, shows and reduces it each frame, and calls the story manager's
 * fail when it is used up. Season_Time_Count gates the whole update, so clearing it freezes the
 * clock for good.
 */
#include "game/story/City_Season_DealTime.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(City_Season_DealTime);

std::string City_Season_DealTime::FormatTime(float t) {
  const int minutes = static_cast<int>(t / 60.0f);
  const int seconds = static_cast<int>(std::fmod(t, 60.0f));
  // For t = 125.5 this gives 12550 mod 100 = 50, with 2 minutes and 5 seconds above: "02:05:50".
  const int hundredths = static_cast<int>(std::fmod(t * 100.0f, 100.0f));
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, seconds, hundredths);
  return text;
}

void City_Season_DealTime::Start() {
  instance = this;
  story::ResumeTimeAndSound();
  story::Show(TimeBoxOne);
  OfferTimeRate = Random::Range(kShortestTime, kLongestTime);
}

void City_Season_DealTime::Update() {
  if (!Season_Time_Count) return;
  if (City_TimeContainer) {
    City_TimeContainer->text = FormatTime(OfferTimeRate);
    if (OfferTimeRate <= kWarningTime) City_TimeContainer->color = kWarningColor;
  }
  // The test comes before the subtraction, so the failure falls in the frame after the time is
  // used up. Current_Time_Mover keeps it from being reported twice.
  if (OfferTimeRate <= 0.0f && !Current_Time_Mover) {
    Season_Time_Count = false;
    Current_Time_Mover = true;
    if (City_Season_Dealers::instance) City_Season_Dealers::instance->Season_One_Fail();
  } else {
    OfferTimeRate -= Time::deltaTime();
  }
}

void City_Season_DealTime::StopClock() {
  Season_Time_Count = false;
  story::Hide(TimeBoxOne);
}

void City_Season_DealTime::OnDestroy() {
  // Clears the pointer only if it still names this clock, so a newer one stays registered.
  if (instance.get() == this) instance = nullptr;
}

void City_Season_DealTime::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, TimeBoxOne);
  CW_FIELD(v, City_TimeContainer);
  CW_FIELD(v, Season_Time_Count);
  CW_FIELD(v, Current_Time_Mover);
  CW_FIELD(v, OfferTimeRate);
}

void City_Season_DealTime::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
