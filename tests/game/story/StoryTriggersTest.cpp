// The story's triggers and counting volumes: react once to the right tag, chain objectives,
// count passengers to the level's number and walk them along their paths.

#include <gtest/gtest.h>

#include "engine/services/PathTween.h"
#include "game/story/Available.h"
#include "game/story/City_Season_DealTime.h"
#include "game/story/ClosurePro.h"
#include "game/story/DrivePlayerVeh.h"
#include "game/story/EnterCoach.h"
#include "game/story/HideSample.h"
#include "game/story/ItemsVanish.h"
#include "game/story/OffElements.h"
#include "game/story/PassengerEnter.h"
#include "game/story/StationBack.h"
#include "game/story/VanPickUp.h"
#include "tests/game/story/StoryTestSupport.h"

namespace cw::testing {
namespace {

// Two triggers work in turn: the stop takes the coach into its bay, then the volume inside counts
// passengers. The volume is handed no reference to the stop, yet its fifth passenger must swap the
// stop's pick-up marker for the destination.
TEST_F(StoryTest, LevelThreeBoardsOnTheFifthPassengerOnly) {
  City_Season_Dealers* m = Manager(3);
  auto* stop = GameObject::Create("VanPickUp")->AddComponent<VanPickUp>();
  stop->PosManager = GameObject::Create("Bay");
  stop->PosManager->transform()->SetPosition({40.0f, figures.restHeight(), 40.0f});
  stop->ThePickPost = GameObject::Create("Pick");
  stop->TheDesPost = Hidden("Destination");
  auto* inside = GameObject::Create("ItemsVanish")->AddComponent<ItemsVanish>();
  // Gives the new components their first frame before any trigger is called by hand.
  Frames(1);

  stop->OnTriggerEnter(Visitor("Passenger"));  // not the coach
  EXPECT_FALSE(stop->Vanhere);
  stop->OnTriggerEnter(Visitor("Player"));
  // In this level the second coach, index 1, is the one put in the bay.
  EXPECT_LT(Vector3::Distance(coaches[1].object->transform()->position(), {40.0f, figures.restHeight(), 40.0f}), 1e-3f);
  EXPECT_TRUE(Shown(m->VanDoorOpen));

  inside->OnTriggerEnter(Visitor("Player"));  // not a passenger: neither counted nor hidden
  EXPECT_EQ(inside->EntryNo, 0);
  // Four passengers are one short of the number: each is hidden and counted, but the door button
  // and markers must not change yet.
  for (int i = 1; i <= 4; ++i) {
    Collider& passenger = Visitor("Passenger");
    inside->OnTriggerEnter(passenger);
    EXPECT_FALSE(passenger.gameObject()->activeSelf());
  }
  EXPECT_EQ(inside->EntryNo, 4);
  EXPECT_FALSE(Shown(m->VanDoorClose));
  EXPECT_TRUE(Shown(stop->ThePickPost));
  inside->OnTriggerEnter(Visitor("Passenger"));
  EXPECT_TRUE(Shown(m->VanDoorClose));
  EXPECT_FALSE(Shown(stop->ThePickPost));
  EXPECT_TRUE(Shown(stop->TheDesPost));
  // The volume retires itself, so a sixth passenger would find no active trigger.
  EXPECT_FALSE(inside->gameObject()->activeSelf());
}

// Two passengers complete level 7. Level 4 has no number to reach, so the same two are counted and
// nothing follows.
TEST_F(StoryTest, DropOffCountsTheLevelsNumberAndLevelsWithoutOneNeverComplete) {
  for (int level : {7, 4}) {
    // Each pass starts from a newly loaded scene, so the first level's panels and counts do not
    // carry over.
    engine.LoadSceneNow(flow::kStoryScene);
    City_Season_Dealers* m = Manager(level);
    auto* drop = GameObject::Create("ClosurePro")->AddComponent<ClosurePro>();
    Frames(1);
    drop->OnTriggerEnter(Visitor("Passenger"));
    drop->OnTriggerEnter(Visitor("Passenger"));
    EXPECT_EQ(drop->EntryNo, 2);
    EXPECT_EQ(Shown(m->FadeOutScr), level == 7) << level;
    // The finish cover follows the fade after a delay, and 3.6 s is enough for it. For level 4 the
    // same wait shows that it does not come late.
    Seconds(3.6f);
    EXPECT_EQ(Shown(m->City_Finish_Cover), level == 7) << level;
  }
}

TEST_F(StoryTest, BoardingChainsTheObjectivesOnce) {
  City_Season_Dealers* m = Manager(1);
  GameObject* enterObject = GameObject::Create("EnterCoach");
  auto* enter = enterObject->AddComponent<EnterCoach>();
  enter->OtherDes = Hidden("Stop");
  Frames(1);
  EXPECT_EQ(EnterCoach::instance.get(), enter);
  enter->OnTriggerEnter(Visitor("Player"));
  EXPECT_FALSE(Shown(m->CityPlayerBox));
  EXPECT_TRUE(Shown(m->City_Camera_Part[0]));
  EXPECT_TRUE(Shown(m->PassengerCoachEngineOn));
  // Hidden by hand, because otherwise a second reaction to the trigger could not be told from the
  // first.
  m->PassengerCoachEngineOn->SetActive(false);
  enter->OnTriggerEnter(Visitor("Player"));  // once only
  EXPECT_FALSE(Shown(m->PassengerCoachEngineOn));
  // Entering only offers the engine button. It is this call that shows the bus controls and the
  // next stop and retires the trigger object.
  m->On_PassengerCoach();
  EXPECT_TRUE(Shown(m->BusCanvas));
  EXPECT_TRUE(Shown(enter->OtherDes));
  EXPECT_FALSE(enterObject->activeSelf());

  // Level 0: the car reached on foot shows the next objective and retires the trigger.
  auto* car0 = GameObject::Create("DrivePlayerVeh")->AddComponent<DrivePlayerVeh>();
  car0->Des = Hidden("Park");
  // Another tag must leave the next objective hidden, so the change after the Player visit comes
  // from the tag.
  car0->OnTriggerEnter(Visitor("AI"));
  EXPECT_FALSE(Shown(car0->Des));
  car0->OnTriggerEnter(Visitor("Player"));
  EXPECT_TRUE(Shown(car0->Des));
  EXPECT_FALSE(car0->gameObject()->activeSelf());
}

TEST_F(StoryTest, TheClockStopsOnlyWhereTheLevelSaysSo) {
  struct Case {
    int level;
    const char* trigger;
    bool counting, boxShown;
  };
  // Stopping the count and hiding the box are separate results: OffElements in level 6 and
  // Available in level 3 do both, StationBack in level 2 stops the count but leaves the box up,
  // and the other two rows change nothing.
  const Case cases[] = {
      {3, "OffElements", true, true}, {6, "OffElements", false, false}, {3, "Available", false, false},
      {1, "Available", true, true},   {2, "StationBack", false, true},
  };
  for (const Case& c : cases) {
    // Clears what the previous case saved. It has to come before Manager, which writes the level
    // number into the same store.
    store.DeleteAll();
    engine.LoadSceneNow(flow::kStoryScene);
    Manager(c.level);
    auto* clock = GameObject::Create("City_Season_DealTime")->AddComponent<City_Season_DealTime>();
    clock->TimeBoxOne = GameObject::Create("TimeBoxOne");
    GameObject* trigger = GameObject::Create(c.trigger);
    // Held by its base type so that one call serves all three triggers. A name that matches none
    // of the lines below leaves it null, so a new trigger in the table needs its own line.
    Component* component = nullptr;
    if (std::string_view(c.trigger) == "OffElements") component = trigger->AddComponent<OffElements>();
    if (std::string_view(c.trigger) == "Available") component = trigger->AddComponent<Available>();
    if (std::string_view(c.trigger) == "StationBack") component = trigger->AddComponent<StationBack>();
    Frames(1);
    component->OnTriggerEnter(Visitor("Player"));
    SCOPED_TRACE(std::string(c.trigger) + " in level " + std::to_string(c.level));
    EXPECT_EQ(clock->Season_Time_Count, c.counting);
    EXPECT_EQ(clock->TimeBoxOne->activeSelf(), c.boxShown);
  }
}

TEST_F(StoryTest, HideSampleTurnsTheMapToTheFirstOverlayForPause) {
  City_Season_Dealers* m = Manager(4);
  auto* sample = GameObject::Create("HideSample")->AddComponent<HideSample>();
  Frames(1);
  // The starting value has to be 1, or the change to 0 below would prove nothing.
  ASSERT_EQ(PlayerPrefs::GetInt(keys::MapID), 1);
  sample->OnTriggerEnter(Visitor("Player"));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::MapID), 0);
  // Pause hides the overlay that MapID names, now index 0, and resume brings it back. Overlay 1 is
  // already up and must stay untouched.
  m->TotalMaps[0]->SetActive(true);
  m->Season_One_Pause(0);
  EXPECT_FALSE(Shown(m->TotalMaps[0]));
  EXPECT_TRUE(Shown(m->TotalMaps[1])) << "the overlay not in use stays as it was";
  m->Season_One_Resume();
  EXPECT_TRUE(Shown(m->TotalMaps[0]));
}

TEST_F(StoryTest, APassengerWalksItsPathAtConstantSpeedLookingAhead) {
  // Two segments, 3 m then 1 m: at constant speed the corner comes at 3.75 s of 5.
  GameObject* body = GameObject::Create("Passenger");
  std::vector<Ptr<Transform>> points;
  for (const Vector3& p : {Vector3(0, 0, 0), Vector3(0, 0, 3), Vector3(1, 0, 3)}) {
    GameObject* point = GameObject::Create("Waypoint");
    point->transform()->SetPosition(p);
    points.push_back(point->transform());
  }
  auto* walk = body->AddComponent<PassengerEnter>();
  walk->character = body->transform();
  walk->waypoints = points;
  // Disabled before its first frame, so that it waits at the start until StartWalking is called.
  walk->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(body->transform()->position(), Vector3::zero) << "a waiting passenger stays";

  PassengerEnter::StartWalking({body});
  Frames(1);
  // Moving the last waypoint far away would bend the route and change the speed if the points were
  // read again during the walk.
  points[2]->SetPosition({50, 0, 50});  // the path was taken when the walk began
  // One frame has already run, so it is taken off to land on 1.25 s. The path is 4 m in 5 s, or
  // 0.8 m/s, which puts the walker at z = 1.
  Seconds(1.25f - 1.0f / 60.0f);
  EXPECT_NEAR(body->transform()->position().z, 1.0f, 0.02f);
  EXPECT_GT(body->transform()->forward().z, 0.99f);
  // Now at 3.75 s: 3.75 x 0.8 = 3 m, exactly the corner, so x is still 0. Equal time for each
  // segment would have put the corner at 2.5 s.
  Seconds(2.5f);
  EXPECT_NEAR(body->transform()->position().z, 3.0f, 0.02f);
  EXPECT_NEAR(body->transform()->position().x, 0.0f, 0.02f);
  Seconds(1.25f);
  EXPECT_LT(Vector3::Distance(body->transform()->position(), {1, 0, 3}), 1e-3f);
  // Stops the test here if there is no tween, since the next line follows the pointer.
  ASSERT_NE(walk->tween(), nullptr);
  EXPECT_TRUE(walk->tween()->isComplete());
  // Disabled and enabled again, it does not start over.
  walk->SetEnabled(false);
  walk->SetEnabled(true);
  Frames(2);
  EXPECT_LT(Vector3::Distance(body->transform()->position(), {1, 0, 3}), 1e-3f);
}

}  // namespace
}  // namespace cw::testing
