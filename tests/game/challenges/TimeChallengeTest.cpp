// The time challenge's rules that a drive cannot pin down: the counts at the stations, the
// countdown's colours and restarts, the time-out's continue and its grace bar, the pay of a
// first pass and of a replay.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/challenges/ArrivePoint.h"
#include "game/challenges/GamePlanWork.h"
#include "game/challenges/LeadFailure.h"
#include "game/challenges/PassengerHide.h"
#include "game/challenges/StationDrop.h"
#include "game/challenges/TimePlan.h"
#include "game/flow/GameKeys.h"

namespace cw {
namespace {

// Drives the time challenge in a small hand-built scene and checks its rules by reading public
// state. The fixture registers Build as scene 0; Start loads that scene and runs one frame, then a
// test calls the manager, the door triggers or the ad event directly and lets time pass with
// Seconds. Saved values go to an in-memory store that outlives a scene load, so preferences must
// be set before Start, and a second Start sees what the first run saved.
constexpr int kRoutes = 3;
constexpr float kFrame = 1.0f / 60.0f;

class TimeChallengeTest : public ::testing::Test {
 protected:
  // Registering the scene only stores a callback that captures this; nothing is built until a test
  // calls Start. The store is a member and so already exists when PlayerPrefs is pointed at it.
  TimeChallengeTest() {
    Debug::SetStderrEnabled(false);
    PlayerPrefs::Use(&store);
    SceneCatalogue::Clear();
    SceneCatalogue::Add("TimePart", 0, [this](Scene&) { Build(); });
  }
  // The body runs before the members are destroyed, so the catalogue drops its captured this and
  // PlayerPrefs lets go of the store while both are still alive.
  ~TimeChallengeTest() override {
    SceneCatalogue::Clear();
    PlayerPrefs::Use(nullptr);
    Debug::SetStderrEnabled(true);
  }

  GameObject* Hidden() {
    GameObject* object = GameObject::Create("Part");
    object->SetActive(false);
    return object;
  }

  // Runs on every load of scene 0 and overwrites the fixture's pointers, so after a second Start
  // they refer to the new scene's objects and not to the old ones.
  void Build() {
    manager = GameObject::Create("GamePlanWork")->AddComponent<GamePlanWork>();
    manager->FadeOutScr = Hidden();
    manager->FinishWork = Hidden();
    manager->FailWork = Hidden();
    manager->PauseWork = Hidden();
    manager->LoadWork = Hidden();
    manager->DoorOpenPart = Hidden();
    manager->DoorClosePart = Hidden();
    manager->TheCanvas = Hidden();
    manager->TheVehicleCanvas = GameObject::Create("Hud");
    map = GameObject::Create("Map");
    manager->VehicleMaps.emplace_back(map);
    for (int i = 0; i < kRoutes; ++i) {
      manager->LevelsWork.emplace_back(Hidden());
      manager->StartWork.emplace_back(GameObject::Create("Start"));
    }
    coach = GameObject::Create("Coach");
    coach->SetTag("Player");
    manager->VehiclesWork.emplace_back(coach);

    GameObject* box = GameObject::Create("TimeBox");
    clock = box->AddComponent<TimePlan>();
    clock->TimeParentBox = box->AddComponent<Text>();
    // One panel plays three parts: it hosts LeadFailure, is that component's TimeFailMessage, and
    // is the clock's TimeDown. Showing TimeDown therefore also activates the component that drains
    // the bar.
    GameObject* panel = Hidden();
    lead = panel->AddComponent<LeadFailure>();
    lead->TimeFailMessage = panel;
    lead->LeadBar = GameObject::Create("LeadBar")->AddComponent<Image>();
    lead->WatchAd = GameObject::Create("WatchAd")->AddComponent<Button>();
    clock->TimeDown = panel;

    // One station of the route: its door volume for boarding and its sidewalk for leaving.
    GameObject* station = GameObject::Create("Station");
    arrive = station->AddComponent<ArrivePoint>();
    arrive->ThePickPost = station;
    hide = GameObject::Create("PassengerHide")->AddComponent<PassengerHide>();
    drop = GameObject::Create("StationDrop")->AddComponent<StationDrop>();
  }

  void Start() {
    engine.LoadSceneNow(0);
    engine.Frame(kFrame);
  }
  // The half added before the cast rounds to the nearest frame: 0.1 s gives 6 frames, and 0.02 s,
  // which is 1.2 frames, gives 1. Plain truncation could lose a frame to float error.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
  }

  Collider& Passenger() {
    GameObject* person = GameObject::Create("Passenger");
    person->SetTag("Passenger");
    return *person->AddComponent<BoxCollider>();
  }

  // Runs the clock down to its end: the time-out panel shows.
  void RunOut() {
    // 36 frames are run against 30 frames of time left, so the clock ends and about 0.1 s of the
    // panel's bar has gone by on return. The clock has to be running when this is called.
    clock->ScheduledTime = 0.5f;
    Seconds(0.6f);
  }

  KeyValueStore store;  // in memory
  ScopedLogCapture log;
  Engine engine;
  GamePlanWork* manager = nullptr;
  TimePlan* clock = nullptr;
  LeadFailure* lead = nullptr;
  ArrivePoint* arrive = nullptr;
  PassengerHide* hide = nullptr;
  StationDrop* drop = nullptr;
  GameObject *coach = nullptr, *map = nullptr;
};

TEST_F(TimeChallengeTest, TheChosenRouteIsShownAndABadIndexFallsBackToRouteZero) {
  PlayerPrefs::SetInt(keys::CityChallengeID, 2);
  Start();
  EXPECT_TRUE(manager->LevelsWork[2]->activeSelf());
  EXPECT_FALSE(manager->LevelsWork[0]->activeSelf());
  EXPECT_TRUE(map->activeSelf());
  EXPECT_GE(clock->ScheduledTime, TimePlan::kLegShortest);
  EXPECT_LE(clock->ScheduledTime, TimePlan::kLegLongest);

  // With three routes the valid indices are 0 to 2, so 3 is the first bad one.
  PlayerPrefs::SetInt(keys::CityChallengeID, kRoutes);
  Start();
  EXPECT_TRUE(log.Contains("\"CityChallengeID\" is 3"));
  EXPECT_EQ(manager->challenge(), 0);
  EXPECT_TRUE(manager->LevelsWork[0]->activeSelf());
}

TEST_F(TimeChallengeTest, FivePassengersBoardingShowTheClosePromptAfterTheThird) {
  Start();
  manager->OnStationReached();
  for (int i = 1; i <= 5; ++i) {
    Collider& person = Passenger();
    hide->OnTriggerEnter(person);
    EXPECT_FALSE(person.gameObject()->activeSelf()) << "passenger " << i << " is in";
    // Holds for passengers 4 and 5 only because the prompt is hidden by hand after the third;
    // otherwise it would simply still be showing.
    EXPECT_EQ(manager->DoorClosePart->activeSelf(), i == 3) << i;
    if (i == 3) {
      EXPECT_EQ(hide->EntryNo, 0) << "the count starts again";
      manager->DoorClosePart->SetActive(false);  // to see that no later one shows it again
    }
  }
  // The third reset the count to 0, so the fourth and fifth leave it at 2.
  EXPECT_EQ(hide->EntryNo, 2);
  // Only passengers count.
  GameObject* other = GameObject::Create("Coach");
  other->SetTag("Player");
  hide->OnTriggerEnter(*other->AddComponent<BoxCollider>());
  EXPECT_EQ(hide->EntryNo, 2);
}

TEST_F(TimeChallengeTest, TheFourthAtTheLastStationPassesAndPaysOnceWhenTheChallengeWasTheOpenOne) {
  PlayerPrefs::SetInt(keys::CityChallengeID, 2);
  // The chosen challenge equals the unlocked one, which makes this a first pass: the unlock moves
  // from 2 to 3 and 500 coins are paid.
  PlayerPrefs::SetInt(keys::UnlockCityChallengeID, 2);
  Start();
  drop->StationedPassengers = 4;
  drop->IsLastSpot = true;
  manager->OnStationReached();
  for (int i = 0; i < 3; ++i) drop->OnTriggerEnter(Passenger());
  EXPECT_FALSE(manager->FadeOutScr->activeSelf());
  drop->OnTriggerEnter(Passenger());
  EXPECT_TRUE(manager->FadeOutScr->activeSelf());
  EXPECT_FALSE(manager->DoorClosePart->activeSelf()) << "the last stop keeps the coach";
  // The finish panel is bracketed: 204 frames after the fade began it is still hidden, 12 frames
  // later it is up, so the delay lies between 3.4 and 3.6 s.
  Seconds(3.4f);
  EXPECT_FALSE(manager->FinishWork->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(manager->FinishWork->activeSelf());
  EXPECT_FALSE(manager->FadeOutScr->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::UnlockCityChallengeID), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), 500);

  // Replaying it pays nothing.
  Start();
  // The saved choice is still 2 while the unlock is now 3, so this is a replay. The pass is called
  // directly, without passengers.
  manager->FadeOutAndPass();
  Seconds(3.6f);
  EXPECT_TRUE(manager->FinishWork->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(keys::UnlockCityChallengeID), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), 500);
}

TEST_F(TimeChallengeTest, AnInnerDropShowsThePromptWithAFreshWhiteCountdown) {
  Start();
  drop->StationedPassengers = 2;
  clock->ScheduledTime = 9.0f;
  Seconds(0.1f);
  EXPECT_EQ(clock->TimeParentBox->color, TimePlan::kWarningColor);
  clock->ContinueProgress = false;  // held in the bay
  drop->OnTriggerEnter(Passenger());
  EXPECT_FALSE(manager->DoorClosePart->activeSelf());
  drop->OnTriggerEnter(Passenger());
  EXPECT_TRUE(manager->DoorClosePart->activeSelf());
  // The last drop restarts the clock by itself; CloseDoors has not been called.
  EXPECT_TRUE(clock->ContinueProgress);
  EXPECT_EQ(clock->TimeParentBox->color, TimePlan::kNormalColor);
  EXPECT_GE(clock->ScheduledTime, TimePlan::kLegShortest);
  EXPECT_LE(clock->ScheduledTime, TimePlan::kLegLongest);
}

TEST_F(TimeChallengeTest, TheCountdownTurnsRedAtTenSecondsAndStopsAtZeroWithTheTimeOut) {
  Start();
  // One frame takes 10.05 to about 10.03, still above ten; six more take it to about 9.93, which
  // is red and reads 00:09 because the seconds are cut, not rounded.
  clock->ScheduledTime = 10.05f;
  Seconds(0.02f);
  EXPECT_EQ(clock->TimeParentBox->color, TimePlan::kNormalColor) << clock->TimeParentBox->text;
  Seconds(0.1f);
  EXPECT_EQ(clock->TimeParentBox->color, TimePlan::kWarningColor);
  EXPECT_EQ(clock->TimeParentBox->text.substr(0, 5), "00:09");
  // 600 frames are a little more than the 9.93 s left, so the clock reaches zero inside this wait.
  Seconds(10.0f);
  EXPECT_FALSE(clock->ContinueProgress);
  EXPECT_TRUE(clock->StopContinuation);
  EXPECT_TRUE(clock->TimeDown->activeSelf());
  EXPECT_TRUE(lead->ToCall);
  EXPECT_FALSE(map->activeSelf());
}

TEST_F(TimeChallengeTest, ARewardContinuesWithSixtyToEightySecondsAndASecondTimeOutShowsThePanelAgain) {
  Start();
  RunOut();
  ASSERT_TRUE(lead->ToCall);
  // Lets the bar drain well below full, so that the full bar checked at the second time-out has to
  // come from a refill.
  Seconds(4.0f);
  // The ad manager's reward in this scene reaches the panel through the manager.
  Ads_Code_Manager::onTimeChallengeContinueAfterReward.Invoke();
  EXPECT_FALSE(lead->ToCall);
  EXPECT_FALSE(clock->TimeDown->activeSelf());
  EXPECT_TRUE(map->activeSelf());
  EXPECT_TRUE(clock->ContinueProgress);
  EXPECT_FALSE(clock->StopContinuation);
  EXPECT_GE(clock->ScheduledTime, TimePlan::kRewardShortest);
  EXPECT_LE(clock->ScheduledTime, TimePlan::kRewardLongest);
  EXPECT_EQ(clock->TimeParentBox->color, TimePlan::kNormalColor);

  RunOut();
  EXPECT_TRUE(clock->TimeDown->activeSelf());
  EXPECT_TRUE(lead->ToCall);
  EXPECT_GT(lead->LeadBar->fillAmount(), 0.95f) << "a full bar again";
  EXPECT_FALSE(manager->FailWork->activeSelf());
}

TEST_F(TimeChallengeTest, WithoutAnAdTheWatchButtonDoesNothingAndTheEmptyBarFailsTheRun) {
  Start();
  RunOut();
  lead->WatchAd_now();  // no ad manager answers (offline, or no ad loaded)
  // RunOut already used about 0.1 s of the bar, so the run is alive at about 9.9 s and has failed
  // by about 10.2 s.
  Seconds(9.8f);
  EXPECT_FALSE(manager->FailWork->activeSelf());
  EXPECT_TRUE(lead->WatchAd->interactable);
  Seconds(0.3f);
  EXPECT_FALSE(lead->ToCall);
  EXPECT_FALSE(lead->WatchAd->interactable);
  EXPECT_TRUE(manager->FailWork->activeSelf());
  EXPECT_TRUE(manager->TheCanvas->activeSelf());
  EXPECT_FALSE(manager->TheVehicleCanvas->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // A reward that comes after the bar emptied is too late.
  Ads_Code_Manager::onTimeChallengeContinueAfterReward.Invoke();
  EXPECT_FALSE(clock->ContinueProgress);
  EXPECT_TRUE(manager->FailWork->activeSelf());
}

TEST_F(TimeChallengeTest, ClosingTheDoorsReleasesTheCoachAndMovesToTheNextStation) {
  Start();
  GameObject* next = Hidden();
  // CloseDoors swaps stations: the one holding ArrivePoint goes inactive and TheDesPost becomes
  // active, so next has to start hidden.
  arrive->TheDesPost = next;
  manager->OnStationReached();
  EXPECT_TRUE(manager->DoorOpenPart->activeSelf());
  EXPECT_FALSE(manager->TheVehicleCanvas->activeSelf());
  // Stopped by hand so that the check after CloseDoors can tell a restarted clock from one that
  // never stopped.
  clock->ContinueProgress = false;
  manager->OpenDoors();
  EXPECT_FALSE(manager->DoorOpenPart->activeSelf());
  manager->ShowCloseDoorsPrompt();
  manager->CloseDoors();
  EXPECT_FALSE(manager->DoorClosePart->activeSelf());
  EXPECT_TRUE(manager->TheVehicleCanvas->activeSelf());
  EXPECT_FALSE(manager->TheCanvas->activeSelf());
  EXPECT_TRUE(clock->ContinueProgress);
  EXPECT_FALSE(arrive->gameObject()->activeSelf());
  EXPECT_TRUE(next->activeSelf());
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(TimeChallengeTest, PauseFreezesAndResumeGoesBackToWhatWasOnScreen) {
  Start();
  manager->MissionPaused();
  EXPECT_TRUE(manager->PauseWork->activeSelf());
  EXPECT_FALSE(map->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Resuming from driving brings back the vehicle canvas; the same call in a bay, further down,
  // brings back TheCanvas with its door prompt instead.
  manager->MissionResumed();
  EXPECT_FALSE(manager->PauseWork->activeSelf());
  EXPECT_TRUE(manager->TheVehicleCanvas->activeSelf());
  EXPECT_FALSE(manager->TheCanvas->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // In a bay the door prompt stays reachable after a pause.
  manager->OnStationReached();
  manager->MissionPaused();
  manager->MissionResumed();
  EXPECT_TRUE(manager->TheCanvas->activeSelf());
  EXPECT_TRUE(manager->DoorOpenPart->activeInHierarchy());
  EXPECT_FALSE(manager->TheVehicleCanvas->activeSelf());
  EXPECT_TRUE(map->activeSelf());
}

}  // namespace
}  // namespace cw
