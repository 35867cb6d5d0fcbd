// The level clock and the timed sequences: the clock's text and colour, its expiry on
// unpaused time, and the openings, guides, repeating sound and race countdown on their timers.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/story/CamPro.h"
#include "game/story/City_Season_DealTime.h"
#include "game/story/CutScene_SpaceOne.h"
#include "game/story/FinalThings.h"
#include "game/story/GrabStop.h"
#include "game/story/GuideRide.h"
#include "tests/game/story/StoryTestSupport.h"

namespace cw::testing {
namespace {

// Fractions are cut, not rounded: 9.999 s must read 00:09:99 and not 00:10:00. 75.5 s splits into
// 1 minute, 15 seconds and 50 hundredths, and 150 s shows that minutes carry past two.
TEST(LevelClockText, MinutesSecondsAndHundredthsTruncated) {
  struct Case {
    float t;
    const char* text;
  };
  const Case cases[] = {
      {75.5f, "01:15:50"}, {125.25f, "02:05:25"}, {0.0f, "00:00:00"}, {9.999f, "00:09:99"}, {150.0f, "02:30:00"}};
  for (const Case& c : cases) EXPECT_EQ(City_Season_DealTime::FormatTime(c.t), c.text) << c.t;
}

struct Clock {
  City_Season_DealTime* clock;
  Text* text;
};

// The text starts white so that a later change to blue can be seen. The clock is not told of a
// manager, so the tests call Manager before this.
Clock MakeClock() {
  GameObject* object = GameObject::Create("City_Season_DealTime");
  auto* clock = object->AddComponent<City_Season_DealTime>();
  clock->TimeBoxOne = GameObject::Create("TimeBoxOne");
  auto* text = GameObject::Create("City_TimeContainer")->AddComponent<Text>();
  text->color = Color::white;
  clock->City_TimeContainer = text;
  return {clock, text};
}

TEST_F(StoryTest, TheClockFailsAfterItsTimeOfUnpausedPlayOnce) {
  City_Season_Dealers* m = Manager(3);
  Clock c = MakeClock();
  Frames(1);
  // The starting time lies between 120 and 150 s. The lower bound gives way by one frame because
  // the frame just run may already have taken its share off.
  EXPECT_GE(c.clock->OfferTimeRate, 120.0f - kFrame);
  EXPECT_LE(c.clock->OfferTimeRate, 150.0f);
  // Fixes the time left so the rest can be worked out: 130.2 - 60 = 70.2 s at the pause, still
  // 70.2 s after it, then 70.1 s of play leaves 0.1 s and the last 0.2 s crosses zero.
  c.clock->OfferTimeRate = 130.2f;
  Seconds(60.0f);
  m->Season_One_Pause(0);
  Seconds(30.0f);  // frozen: the clock holds
  EXPECT_NEAR(c.clock->OfferTimeRate, 70.2f, 0.05f);
  m->Season_One_Resume();
  Seconds(70.1f);
  EXPECT_FALSE(Shown(m->City_Fail_Cover));
  Seconds(0.2f);
  EXPECT_TRUE(Shown(m->City_Fail_Cover));
  EXPECT_TRUE(c.clock->Current_Time_Mover);
  EXPECT_FALSE(c.clock->Season_Time_Count);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityLvlOpen), 0) << "a fail stores nothing";
}

TEST_F(StoryTest, TheClockTurnsBlueAtTenSeconds) {
  Manager(3);
  Clock c = MakeClock();
  Frames(1);
  // Half a frame is added so the value stays above ten on both sides of the frame: about 10.018
  // before it and 10.002 after. The expected text 00:10:01 fits the value before, so the text is
  // written before the frame's time comes off.
  c.clock->OfferTimeRate = 10.01f + kFrame * 0.5f;
  Frames(1);
  EXPECT_EQ(c.text->color, Color::white);
  EXPECT_EQ(c.text->text, "00:10:01");
  c.clock->OfferTimeRate = 9.99f;
  Frames(1);
  EXPECT_EQ(c.text->color, Color(0, 0, 1, 1));
  // Well above ten again, to show that the colour change is one way.
  c.clock->OfferTimeRate = 50.0f;
  Frames(1);
  EXPECT_EQ(c.text->color, Color(0, 0, 1, 1)) << "never reset";
  // Stopping hides the box but leaves the text alone, which still holds the 50.0 written on the
  // frame before.
  c.clock->StopClock();
  Frames(1);
  EXPECT_EQ(c.text->text, "00:50:00") << "a stopped clock keeps its last text";
  EXPECT_FALSE(c.clock->TimeBoxOne->activeSelf());
}

// Clips outlive the sources that play them.
std::vector<std::unique_ptr<AudioClip>>& Clips() {
  // Lives until the program ends and grows with each clip made. The list owns the clips through
  // pointers, so a clip handed out earlier keeps its address when the vector reallocates.
  static std::vector<std::unique_ptr<AudioClip>> clips;
  return clips;
}

// Silent samples, 1000 to the second: 0.1 s gives 100 of them. Only the length matters to these
// tests, since it decides when a source stops by itself.
AudioClip* Clip(float seconds) {
  Clips().push_back(
      AudioClip::Create("clip", std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1, 1000));
  return Clips().back().get();
}

AudioSource* Sound(std::string_view name) {
  auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
  source->clip = Clip(1.0f);
  return source;
}

TEST_F(StoryTest, ThePhoneCallHandsOverAfterEighteenSeconds) {
  City_Season_Dealers* m = Manager(0);
  auto* scene = GameObject::Create("CutScene_SpaceOne")->AddComponent<CutScene_SpaceOne>();
  scene->TerminalCall = Sound("TerminalCall");
  scene->PlayerResponse = Sound("PlayerResponse");
  // The clips last one second, so without looping they would run out by themselves and isPlaying
  // would say nothing about when the scene starts and stops them.
  scene->TerminalCall->loop = scene->PlayerResponse->loop = true;
  scene->Cutsceneelement = GameObject::Create("Cutsceneelement");
  scene->AfterPoint = Hidden("AfterPoint");
  // The checks fall at 2.1 s (the call), 12.1 s (the response), 17.9 s (the fader is up) and 18.1
  // s (handed over), each close to a change or well inside a stage.
  Seconds(2.1f);
  EXPECT_TRUE(scene->TerminalCall->isPlaying());
  Seconds(10.0f);
  EXPECT_FALSE(scene->TerminalCall->isPlaying());
  EXPECT_TRUE(scene->PlayerResponse->isPlaying());
  Seconds(5.8f);
  EXPECT_TRUE(Shown(m->FaderScreen));
  Seconds(0.2f);
  EXPECT_FALSE(scene->PlayerResponse->isPlaying());
  EXPECT_FALSE(Shown(scene->Cutsceneelement));
  EXPECT_TRUE(Shown(scene->AfterPoint));
  EXPECT_FALSE(Shown(m->FaderScreen));
  EXPECT_FALSE(Shown(m->TheInstructions_VeryFirst));
  EXPECT_TRUE(Shown(m->CityPlayerBox));
}

TEST_F(StoryTest, TheCameraShowRunsFourViewsInFourteenSeconds) {
  City_Season_Dealers* m = Manager(2);
  auto* show = GameObject::Create("CamPro")->AddComponent<CamPro>();
  for (int i = 0; i < 4; ++i) show->ProSides.push_back(Hidden(Str("ProSides[", i, "]")));
  show->Theone = GameObject::Create("Theone");
  show->Theother = Hidden("Theother");
  // Gives the index of the view on show, or -1 when none or several are shown, so a view left on
  // beside the next one fails the check.
  auto shownView = [&] {
    int shown = -1, count = 0;
    for (int i = 0; i < 4; ++i) {
      if (Shown(show->ProSides[static_cast<size_t>(i)])) shown = i, ++count;
    }
    return count == 1 ? shown : -1;
  };
  for (int view = 0; view < 4; ++view) {
    // Looks 0.1 s after each change: at 0.1, 3.6, 7.1 and 10.6 s. The two waits after the loop
    // then reach 13.9 s, with the fader up, and 14.1 s, past the end.
    Seconds(view == 0 ? 0.1f : 3.5f);
    EXPECT_EQ(shownView(), view);
  }
  Seconds(3.3f);
  EXPECT_TRUE(Shown(m->FaderScreen));
  Seconds(0.2f);
  EXPECT_FALSE(Shown(m->FaderScreen));
  EXPECT_FALSE(Shown(m->InstantCanvas));
  EXPECT_TRUE(Shown(m->CityPlayerBox));
  EXPECT_TRUE(Shown(show->Theother));
  EXPECT_FALSE(Shown(show->Theone));
  EXPECT_EQ(shownView(), 3) << "the last view stays";
}

TEST_F(StoryTest, AGuideSpeaksAndShowsTheWalkerTenSecondsLater) {
  City_Season_Dealers* m = Manager(7);
  // Hidden by hand so that the check at 9.9 s catches it being shown too early.
  m->CityPlayerBox->SetActive(false);
  auto* guide = GameObject::Create("GuideRide")->AddComponent<GuideRide>();
  guide->CurrentGuide = GameObject::Create("CurrentGuide");
  guide->Notes = Sound("Notes");
  Frames(1);
  EXPECT_TRUE(guide->Notes->isPlaying());
  Seconds(9.9f);
  EXPECT_FALSE(Shown(m->CityPlayerBox));
  Seconds(0.2f);
  EXPECT_TRUE(Shown(m->CityPlayerBox));
  EXPECT_FALSE(Shown(guide->CurrentGuide));
}

TEST_F(StoryTest, TheRepeatingSoundStopsWithItsObjectAndRestartsWithIt) {
  GameObject* object = GameObject::Create("FinalThings");
  // Kept inactive while the component is added and its sound assigned, because enabling it plays
  // the sound at once.
  object->SetActive(false);
  auto* repeat = object->AddComponent<FinalThings>();
  repeat->GettingStarted = Sound("GettingStarted");
  // A one second clip repeated every second would leave no silence to observe. With 0.1 s the
  // source is quiet at 0.5 s and playing again at 1.05 s, before the second play ends at about 1.1
  // s.
  repeat->GettingStarted->clip = Clip(0.1f);
  object->SetActive(true);
  EXPECT_TRUE(repeat->GettingStarted->isPlaying());
  Seconds(0.5f);
  EXPECT_FALSE(repeat->GettingStarted->isPlaying());
  Seconds(0.55f);
  EXPECT_TRUE(repeat->GettingStarted->isPlaying()) << "again after 1 s";
  object->SetActive(false);
  EXPECT_FALSE(repeat->GettingStarted->isPlaying());
  // Two repeat periods pass while the object is inactive, so a timer that went on running would be
  // heard here.
  Seconds(2.0f);
  EXPECT_FALSE(repeat->GettingStarted->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(repeat->GettingStarted->isPlaying());
}

TEST_F(StoryTest, TheRaceCountdownHoldsEveryCarUntilGoHasShownASecond) {
  City_Season_Dealers* m = Manager(8);
  auto* grab = GameObject::Create("GrabStop")->AddComponent<GrabStop>();
  grab->countdownText = GameObject::Create("countdownText")->AddComponent<Text>();
  grab->countdownText->gameObject()->SetActive(false);
  // One coach and the small car stand for the field. The list must be filled before the first
  // frame, as the cars are expected to be held from then on.
  grab->AllCars = {coaches[0].object, car.object};
  const char* steps[] = {"3", "2", "1", "GO!"};
  Frames(1);
  // Each pass checks a step and then lets its second go by, so the cars are still held while GO!
  // is on show.
  for (const char* step : steps) {
    EXPECT_EQ(grab->countdownText->text, step);
    EXPECT_TRUE(grab->countdownText->gameObject()->activeSelf());
    EXPECT_TRUE(coaches[0].body->isKinematic());
    EXPECT_TRUE(car.body->isKinematic());
    Seconds(1.0f);
  }
  // One frame beyond the four seconds, so the release does not depend on which side of the
  // boundary the last frame falls.
  Frames(1);
  EXPECT_FALSE(grab->countdownText->gameObject()->activeSelf());
  EXPECT_FALSE(coaches[0].body->isKinematic());
  EXPECT_FALSE(car.body->isKinematic());
  EXPECT_FALSE(Shown(m->RaceText));
  EXPECT_TRUE(Shown(m->BusCanvas));
}

}  // namespace
}  // namespace cw::testing
