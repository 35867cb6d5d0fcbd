// The parking challenge's rules that a drive cannot pin down: two obstacles in one step, the
// pay of a first pass and of a replay, a course number the scene does not hold.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/challenges/FailPlanPark.h"
#include "game/challenges/GamePlanPark.h"
#include "game/challenges/SuccessPlanPark.h"
#include "game/flow/GameKeys.h"

namespace cw {
namespace {

// Plays the parking challenge without driving. The fixture builds a small scene in code, and the
// tests call the obstacles' collision handler, the target's trigger handler and the manager's
// pause methods directly. A test stores the course number if it needs one, calls Start to load the
// scene, fires its events, then reads the outcome from the panels, the time scale and the stored
// preferences. The scene is built anew on each Start while the preferences last for the whole
// test, which is what makes a replay possible.
constexpr int kCourses = 3;

class ParkingTest : public ::testing::Test {
 protected:
  // Only registers the builder: the object pointers stay null until Start loads the scene, so a
  // test must call Start before it touches them.
  ParkingTest() {
    Debug::SetStderrEnabled(false);
    PlayerPrefs::Use(&store);
    SceneCatalogue::Clear();
    SceneCatalogue::Add("Parking", 0, [this](Scene&) { Build(); });
  }
  ~ParkingTest() override {
    SceneCatalogue::Clear();
    // The store is a member and dies after this body, so the preferences must let go of it here.
    PlayerPrefs::Use(nullptr);
    Debug::SetStderrEnabled(true);
  }

  void Build() {
    manager = GameObject::Create("GamePlanPark")->AddComponent<GamePlanPark>();
    for (GameObject** panel : {&pass, &fail, &pause, &loading}) {
      *panel = GameObject::Create("Panel");
      (*panel)->SetActive(false);
    }
    manager->FinishWork = pass;
    manager->FailWork = fail;
    manager->PauseWork = pause;
    manager->LoadWork = loading;
    for (int i = 0; i < kCourses; ++i) {
      GameObject* course = GameObject::Create("Course");
      course->SetActive(false);
      manager->LevelsWork.emplace_back(course);
      GameObject* start = GameObject::Create("Start");
      // Starts lie 100 m apart along x, so the coach's position tells which course was chosen:
      // course 2 puts it at x = 200.
      start->transform()->SetPosition(Vector3(100.0f * static_cast<float>(i), 0.0f, 5.0f));
      manager->StartWork.emplace_back(start);
    }
    coach = GameObject::Create("Coach");
    coach->SetTag("Player");
    coachCollider = coach->AddComponent<BoxCollider>();
    manager->VehiclesWork.emplace_back(coach);
    for (FailPlanPark** obstacle : {&cone, &barrier}) *obstacle = GameObject::Create("Obstacle")->AddComponent<FailPlanPark>();
    target = GameObject::Create("ParkTarget")->AddComponent<SuccessPlanPark>();
  }

  void Start() {
    engine.LoadSceneNow(0);
    engine.Frame(1.0f / 60.0f);
  }

  // Fills in only who touched; contacts and relative velocity keep their defaults.
  Collision TouchBy(GameObject* other) const {
    Collision touch;
    touch.gameObject = other;
    return touch;
  }

  KeyValueStore store;  // in memory
  ScopedLogCapture log;
  // Declared after the store and the log capture, so it is destroyed before either of them.
  Engine engine;
  GamePlanPark* manager = nullptr;
  GameObject *pass = nullptr, *fail = nullptr, *pause = nullptr, *loading = nullptr, *coach = nullptr;
  BoxCollider* coachCollider = nullptr;
  FailPlanPark *cone = nullptr, *barrier = nullptr;
  SuccessPlanPark* target = nullptr;
};

TEST_F(ParkingTest, TheChosenCourseIsShownAndTheCoachWaitsAtItsStart) {
  PlayerPrefs::SetInt(keys::ParkChallengeID, 2);
  Start();
  EXPECT_FALSE(manager->LevelsWork[0]->activeSelf());
  EXPECT_TRUE(manager->LevelsWork[2]->activeSelf());
  EXPECT_TRUE(coach->activeSelf());
  EXPECT_NEAR(coach->transform()->position().x, 200.0f, 1e-4f);
}

TEST_F(ParkingTest, ACourseTheSceneDoesNotHoldIsReportedAndCourseZeroPlayed) {
  // Valid courses are 0 to 2: this tries the first number past the end, one far past it and one
  // below zero.
  for (int stored : {kCourses, 7, -1}) {
    PlayerPrefs::SetInt(keys::ParkChallengeID, stored);
    // Drops messages from the previous round, so the report must come from this start.
    log.sink().Clear();
    Start();
    EXPECT_TRUE(log.Contains("\"ParkChallengeID\" is " + std::to_string(stored))) << stored;
    EXPECT_EQ(manager->course(), 0) << stored;
    EXPECT_TRUE(manager->LevelsWork[0]->activeSelf()) << stored;
  }
}

TEST_F(ParkingTest, TwoObstaclesInOneStepFailTheRunOnce) {
  Start();
  cone->OnCollisionEnter(TouchBy(coach));
  // No frame runs between the two calls, so both touches fall in the same step, the second with
  // the run already failed.
  barrier->OnCollisionEnter(TouchBy(coach));
  EXPECT_TRUE(cone->Plan);
  EXPECT_TRUE(barrier->Plan);
  EXPECT_TRUE(fail->activeSelf());
  EXPECT_FALSE(coach->activeSelf()) << "the coach is hidden at once";
  EXPECT_TRUE(manager->AdShown);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The bay reached in the same step changes nothing: a run ends once.
  target->OnTriggerEnter(*coachCollider);
  EXPECT_FALSE(pass->activeSelf());
  // The unlock counter still at 0 shows that no pass was recorded.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::UnlockParkChallengeID), 0);
}

TEST_F(ParkingTest, OnlyThePlayersCoachCounts) {
  Start();
  GameObject* parked = GameObject::Create("ParkedCar");
  cone->OnCollisionEnter(TouchBy(parked));
  auto* parkedCollider = parked->AddComponent<BoxCollider>();
  target->OnTriggerEnter(*parkedCollider);
  EXPECT_FALSE(cone->Plan);
  EXPECT_FALSE(target->Plan);
  EXPECT_FALSE(fail->activeSelf());
  EXPECT_FALSE(pass->activeSelf());
}

// With an empty store both course and counter are 0. The first pass moves the counter to 1 and
// pays 500; a second payment would show as 1000.
TEST_F(ParkingTest, AFirstPassOfTheOpenCoursePaysOnceAndAReplayNothing) {
  Start();
  target->OnTriggerEnter(*coachCollider);
  EXPECT_TRUE(pass->activeSelf());
  EXPECT_FALSE(coach->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(keys::UnlockParkChallengeID), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), 500);

  Start();  // replay course 0, now below the counter
  target->OnTriggerEnter(*coachCollider);
  EXPECT_TRUE(pass->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(keys::UnlockParkChallengeID), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), 500);
}

TEST_F(ParkingTest, PauseFreezesAndResumeLetsGo) {
  Start();
  manager->MissionPaused();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  manager->MissionResumed();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace cw
