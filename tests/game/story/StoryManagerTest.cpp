// The story manager: what each level sets up, the pass and its reward, the fuel screen, the
// pause and resume of both HUDs, the indicators, and a run that ends only once.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/services/Animator.h"
#include "game/story/FinalStop.h"
#include "tests/game/story/StoryTestSupport.h"

namespace cw::testing {
namespace {

TEST_F(StoryTest, EachLevelSetsUpItsMissionCoachMapAndStart) {
  struct Case {
    int level;
    int carId;  // "CityCarID" written, or -1 for none
    int mapId;  // "MapID" written, or -1 for none
    bool walker, fader, raceText, traffic;
  };
  const Case cases[] = {
      {0, -1, -1, false, true, false, true},    {1, 0, -1, true, false, false, true},
      {2, 0, -1, false, true, false, true},     {3, 1, -1, true, false, false, true},
      {4, 1, 1, false, false, false, true},     {5, 1, 1, true, false, false, true},
      {6, 0, 0, false, false, false, true},     {7, 0, -1, true, false, false, true},
      {8, 0, -1, false, false, true, false},    {9, 1, -1, false, false, true, false},
      {10, -1, -1, false, false, false, false},
  };
  for (const Case& c : cases) {
    store.DeleteAll();
    // No level writes 7, so reading it back proves that a key was left alone. A cleared key would
    // not do, since it reads 0 and 0 is also a real id.
    PlayerPrefs::SetInt(keys::CityCarID, 7);
    PlayerPrefs::SetInt(keys::MapID, 7);
    // Each case loads the scene again, because the manager of the case before has already moved
    // vehicles and switched objects on and off.
    engine.LoadSceneNow(flow::kStoryScene);
    City_Season_Dealers* m = Manager(c.level);
    SCOPED_TRACE(c.level);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCarID), c.carId < 0 ? 7 : c.carId);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::MapID), c.mapId < 0 ? 7 : c.mapId);
    // Level 10 equals none of the ten indices, so for it the loop demands that every mission is
    // hidden.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Shown(m->City_Missions_Part[static_cast<size_t>(i)]), i == c.level);
    EXPECT_EQ(Shown(m->CityPlayerBox), c.walker);
    EXPECT_EQ(Shown(m->FaderScreen), c.fader);
    EXPECT_EQ(Shown(m->RaceText), c.raceText);
    EXPECT_EQ(Shown(m->TrafficSize), c.traffic);
    if (c.mapId >= 0) {
      EXPECT_TRUE(Shown(m->TotalMaps[static_cast<size_t>(c.mapId)]));
    }
    if (c.walker) {
      EXPECT_LT(Vector3::Distance(m->CityPlayerSkeleton->transform()->position(),
                                  m->CityPlayerPos[static_cast<size_t>(c.level)]->transform()->position()),
                1e-4f);
    }
    // The level's vehicle stands at the level's start; a level outside 0 to 9 moves nothing.
    GameObject* placed = c.level == 0 ? car.object : (c.carId >= 0 ? m->Coach() : nullptr);
    // This is the car in level 0 and the coach in levels 1 to 9, all of which write a car id;
    // level 10 gives null and has its own check below.
    if (placed) {
      EXPECT_LT(Vector3::Distance(placed->transform()->position(),
                                  m->City_MissionStarter_Part[static_cast<size_t>(c.level)]->transform()->position()),
                1e-3f);
    }
    if (c.level == 10) {
      EXPECT_LT(Vector3::Distance(car.object->transform()->position(), {-10.0f, figures.restHeight(), 0.0f}), 1e-3f);
    }
    if (c.level >= 8 && c.level <= 9) {
      // The camera is picked by car id and not by level: level 8 shows camera 0 and level 9 camera
      // 1. The engine gets two seconds, as it need not be running straight after the set-up.
      EXPECT_TRUE(Shown(m->City_Camera_Part[static_cast<size_t>(c.carId)]));
      Seconds(2.0f);
      EXPECT_TRUE(m->CoachController()->engineRunning);
    }
  }
}

TEST_F(StoryTest, APassAtTheUnlockCounterPaysOnceAndFreezes) {
  struct Case {
    int level, open, coins;
    int openAfter, coinsAfter;
  };
  // Level 4 at counter 4 is a first pass: the counter goes to 5 and 100 coins become 600. At
  // counter 6 the same level is a replay and changes neither. The last case is the very first
  // pass, from an empty store.
  const Case cases[] = {{4, 4, 100, 5, 600}, {4, 6, 100, 6, 100}, {0, 0, 0, 1, 500}};
  for (const Case& c : cases) {
    store.DeleteAll();
    engine.LoadSceneNow(flow::kStoryScene);
    PlayerPrefs::SetInt(keys::CityLvlOpen, c.open);
    PlayerPrefs::SetInt(keys::CityCoin_Cover, c.coins);
    City_Season_Dealers* m = Manager(c.level);
    Frames(1);
    m->Season_One_Finish();
    m->Season_One_Finish();  // a second arrival changes nothing
    // A failure after the finish is ignored as well, so the fail cover stays hidden and the pass
    // keeps its reward.
    m->Season_One_Fail();
    SCOPED_TRACE(c.open);
    EXPECT_TRUE(Shown(m->City_Finish_Cover));
    EXPECT_FALSE(Shown(m->City_Fail_Cover));
    EXPECT_FALSE(Shown(m->BusCanvas));
    // The freeze works on the global clock and the global listener, not on single objects, so
    // whatever follows a finished run has to set both going again.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityLvlOpen), c.openAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), c.coinsAfter);
  }
}

TEST_F(StoryTest, TheFirstArrivalAtTheFinalStopDecides) {
  for (const char* first : {"AI", "Player"}) {
    store.DeleteAll();
    engine.LoadSceneNow(flow::kStoryScene);
    City_Season_Dealers* m = Manager(8);
    auto* stop = GameObject::Create("FinalStop")->AddComponent<FinalStop>();
    Frames(1);
    // A visitor with neither tag must leave Final false; otherwise passing traffic could use up
    // the one arrival that counts.
    stop->OnTriggerEnter(Visitor("Untagged"));
    EXPECT_FALSE(stop->Final);
    stop->OnTriggerEnter(Visitor(first));
    // The other racer comes in second. If its arrival still counted, the opposite cover would be
    // shown too.
    stop->OnTriggerEnter(Visitor(std::string_view(first) == "AI" ? "Player" : "AI"));
    const bool aiFirst = std::string_view(first) == "AI";
    EXPECT_EQ(Shown(m->City_Fail_Cover), aiFirst) << first;
    EXPECT_EQ(Shown(m->City_Finish_Cover), !aiFirst) << first;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityLvlOpen), aiFirst ? 0 : 0) << "level 8 is not the unlock counter";
  }
}

TEST_F(StoryTest, FuelOptionTwoFillsInTenSecondsAndPassesThreeAndAHalfLater) {
  // The counter equals the level played, so the pass at the end has a visible effect: it moves
  // from 5 to 6.
  PlayerPrefs::SetInt(keys::CityLvlOpen, 5);
  City_Season_Dealers* m = Manager(5);
  Frames(1);
  m->OnFuelStationReached();
  EXPECT_TRUE(Shown(m->FuelingScreen));
  // Level 5 drives coach 1. A kinematic body is not moved by forces, so the coach stays at the
  // pump while the screens are open.
  EXPECT_TRUE(coaches[1].body->isKinematic());
  m->StepOne();
  EXPECT_TRUE(Shown(m->StepTwoScr));
  m->StepTwo(2);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::FuelID), 2);
  EXPECT_FLOAT_EQ(m->FuelingApproxTime, 10.0f);
  m->WatchAd_Fuel();  // no ad manager here: the fuel need not wait
  EXPECT_TRUE(m->ToStartFuel);
  // Option 2 takes 10 seconds, so 9.9 of them fill the bar to 0.99. The further 0.2 seconds carry
  // it past the end, where the fill must stop at exactly 1 and the fade take over.
  Seconds(9.9f);
  EXPECT_NEAR(m->LoadingBar->fillAmount(), 0.99f, 0.01f);
  EXPECT_FALSE(Shown(m->FadeOutScr));
  Seconds(0.2f);
  EXPECT_EQ(m->LoadingBar->fillAmount(), 1.0f);
  EXPECT_FALSE(m->ToStartFuel);
  EXPECT_TRUE(Shown(m->FadeOutScr));
  EXPECT_FALSE(Shown(m->FuelingScreen));
  m->StartFueling();  // a late second reward pours nothing
  EXPECT_FALSE(m->ToStartFuel);
  // The two waits close in on the pass, which is due 3.5 seconds after the bar is full: the finish
  // is still hidden after the first and shown after the second.
  Seconds(3.4f);
  EXPECT_FALSE(Shown(m->City_Finish_Cover));
  Seconds(0.15f);
  EXPECT_TRUE(Shown(m->City_Finish_Cover));
  EXPECT_FALSE(Shown(m->FadeOutScr));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityLvlOpen), 6);
}

TEST_F(StoryTest, FuelOptionsOutsideTheTableStoreTheKeyAndKeepTheTime) {
  City_Season_Dealers* m = Manager(5);
  // A valid option comes first, so that there is a known time of 20 seconds for the invalid ones
  // to leave unchanged.
  m->StepTwo(1);
  EXPECT_FLOAT_EQ(m->FuelingApproxTime, 20.0f);
  for (int option : {-1, 4}) {
    m->StepTwo(option);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::FuelID), option);
    EXPECT_FLOAT_EQ(m->FuelingApproxTime, 20.0f);
  }
  // No option chosen: the bar fills within a frame.
  m->FuelingApproxTime = 0.0f;
  // With a time of zero there is no meaningful share of it to show, so the bar must count as full
  // at once and lead to the same fade as a normal filling.
  m->StartFueling();
  Frames(1);
  EXPECT_EQ(m->LoadingBar->fillAmount(), 1.0f);
  EXPECT_TRUE(Shown(m->FadeOutScr));
}

TEST_F(StoryTest, PauseFromEitherHudRestoresThatHud) {
  // Level 5 on foot: the walker and the map go and come back; the driving HUD stays hidden.
  City_Season_Dealers* m = Manager(5);
  Frames(1);
  ASSERT_TRUE(Shown(m->CityPlayerBox));
  // The id names the HUD to bring back: 1 for the one on foot, 0 for the driving one. It is kept
  // under PauseNo, as Resume takes no argument.
  m->Season_One_Pause(1);
  EXPECT_FALSE(Shown(m->CityPlayerBox));
  EXPECT_FALSE(Shown(m->TotalMaps[1]));
  EXPECT_TRUE(Shown(m->City_Pause_Cover));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::PauseNo), 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  m->Season_One_Resume();
  EXPECT_TRUE(Shown(m->CityPlayerBox));
  EXPECT_TRUE(Shown(m->TotalMaps[1]));
  EXPECT_FALSE(Shown(m->BusCanvas));
  EXPECT_FALSE(Shown(m->City_Pause_Cover));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // Driving in level 1 (no map follows the pause): the driving HUD comes back.
  engine.LoadSceneNow(flow::kStoryScene);
  // The load replaced the scene along with its manager, so the pointer is fetched again; the old
  // one must not be used any more.
  m = Manager(1);
  // Level 1 starts on foot, so the driving HUD is switched on by hand to stand for a player
  // already at the wheel.
  m->BusCanvas->SetActive(true);
  m->Season_One_Pause(0);
  EXPECT_FALSE(Shown(m->BusCanvas));
  m->Season_One_Resume();
  EXPECT_TRUE(Shown(m->BusCanvas));
  // Another pause id shows the panel and restores nothing.
  PlayerPrefs::SetInt(keys::PauseNo, 3);
  m->Season_One_Pause(3);
  m->Season_One_Resume();
  EXPECT_FALSE(Shown(m->City_Pause_Cover));
}

TEST_F(StoryTest, IndicatorsWorkTheCarInLevelZeroAndTheCoachElsewhere) {
  for (int level : {0, 3}) {
    engine.LoadSceneNow(flow::kStoryScene);
    City_Season_Dealers* m = Manager(level);
    Frames(1);
    m->Play_LeftInd();
    // Level 3 writes car id 1, so its indicators belong to coach 1. The vehicle not in use is
    // checked as well, to catch a call that reaches both.
    DVS_CarControllerV4* expected = level == 0 ? car.controller : coaches[1].controller;
    DVS_CarControllerV4* other = level == 0 ? coaches[1].controller : car.controller;
    EXPECT_EQ(expected->indicatorsOn, DVS_CarControllerV4::IndicatorsOn::Left) << level;
    EXPECT_EQ(other->indicatorsOn, DVS_CarControllerV4::IndicatorsOn::Off) << level;
    // The hazard lights replace the left indicator: the state is a single value, so Left becomes
    // All without being switched off first.
    m->Play_HazardLight();
    EXPECT_EQ(expected->indicatorsOn, DVS_CarControllerV4::IndicatorsOn::All) << level;
  }
}

TEST_F(StoryTest, StopsHoldTheCoachAndTheDoorsReleaseIt) {
  City_Season_Dealers* m = Manager(1);
  Frames(1);
  m->OnPickupStopReached();
  // Level 1 drives coach 0, and the stop holds it in two ways: the body no longer answers to
  // forces, and the handbrake input is at its full 1.
  EXPECT_TRUE(coaches[0].body->isKinematic());
  EXPECT_FLOAT_EQ(coaches[0].controller->handbrakeInput, 1.0f);
  EXPECT_TRUE(Shown(m->VanDoorOpen));
  EXPECT_TRUE(Shown(m->InstantCanvas));
  m->OpenVanDoor();
  EXPECT_FALSE(Shown(m->VanDoorOpen));
  m->ShowCloseDoorPrompt();
  // Closing the door is the step that hands the coach back: physics moves the body again, and the
  // driving HUD takes the place of the canvas with the door buttons.
  m->CloseVanDoor();
  EXPECT_FALSE(coaches[0].body->isKinematic());
  EXPECT_TRUE(Shown(m->BusCanvas));
  EXPECT_FALSE(Shown(m->InstantCanvas));
  EXPECT_FALSE(Shown(m->VanDoorClose));
}

TEST_F(StoryTest, EachLevelOpensTheDoorsOfItsOwnCoach) {
  struct Case {
    int level;
    bool van, bus;
  };
  // The level decides, not just the coach: levels 3 and 4 both drive coach 1, yet only level 3
  // opens its door. Level 7 drives coach 0 and opens the van's.
  for (const Case c : {Case{3, false, true}, Case{7, true, false}, Case{4, false, false}}) {
    engine.LoadSceneNow(flow::kStoryScene);
    City_Season_Dealers* m = Manager(c.level);
    // The animators are added by the test, each with the one bool that works its door, so either
    // can be read without a real animation.
    m->VanDoorController = coaches[0].object->AddComponent<Animator>();
    m->VanDoorController->AddBool("OpenVanDoor");
    m->BusOneDoor = coaches[1].object->AddComponent<Animator>();
    m->BusOneDoor->AddBool("CoachOne");
    m->OpenVanDoor();
    EXPECT_EQ(m->VanDoorController->GetBool("OpenVanDoor"), c.van) << c.level;
    EXPECT_EQ(m->BusOneDoor->GetBool("CoachOne"), c.bus) << c.level;
    // Closing has to leave both bools false, whichever door the level had opened.
    m->CloseVanDoor();
    EXPECT_FALSE(m->VanDoorController->GetBool("OpenVanDoor"));
    EXPECT_FALSE(m->BusOneDoor->GetBool("CoachOne"));
  }
}

TEST_F(StoryTest, LeavingMidFadeOrFrozenLoadsTheNextSceneRunning) {
  City_Season_Dealers* m = Manager(1);
  Frames(1);
  // This starts the delay that ends in the finish, and the pause then freezes time with it still
  // pending. Leaving from this state has to cope with both.
  m->FadeOutAndFinish();
  m->Season_One_Pause(0);
  m->Season_One_Menu();
  // One frame is enough for the load to happen even though the pause had stopped the game's clock.
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), flow::kHomeScene);
  // The static instance has to be cleared when its scene goes, or later code would reach a manager
  // that no longer exists.
  EXPECT_EQ(City_Season_Dealers::instance.get(), nullptr);
  Seconds(4.0f);  // the fade's timer went with the scene
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityLvlOpen), 0);
}

}  // namespace
}  // namespace cw::testing
