// The AI driver on a small vehicle: its errors without waypoints, the lap at the last
// waypoint, the obstacle rays, the stuck back-off against a wall and the gap to a vehicle
// ahead.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/ai/DVS_AIBrakeZone.h"
#include "game/ai/DVS_AICarController.h"
#include "game/ai/DVS_AIWaypointsContainer.h"
#include "game/ai/DVS_Waypoint.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::TestVehicle;

class AICarControllerTest : public testing::VehicleTest {
 protected:
  TestVehicle Driven(const Vector3& at = Vector3::zero) {
    TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath), at);
    ai = v.object->AddComponent<DVS_AICarController>();
    return v;
  }
  // A loop of waypoints at these places, named Waypoint[i].
  DVS_AIWaypointsContainer* Loop(const std::vector<Vector3>& points, float radius = 20.0f) {
    GameObject* loop = GameObject::Create("Loop");
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject* point = GameObject::Create("Waypoint", loop->transform());
      point->transform()->SetPosition(points[i]);
      point->AddComponent<DVS_Waypoint>()->radius = radius;
    }
    auto* container = loop->AddComponent<DVS_AIWaypointsContainer>();
    container->GatherWaypoints();
    return container;
  }
  static GameObject* Post(const Vector3& centre, const Vector3& size) {
    GameObject* post = GameObject::Create("Post");
    post->transform()->SetPosition(centre);
    post->AddComponent<BoxCollider>()->size = size;
    return post;
  }

  DVS_AICarController* ai = nullptr;
};

TEST_F(AICarControllerTest, TakesTheVehicleOverWhileEnabledAndGivesItBack) {
  TestVehicle v = Driven();
  EXPECT_TRUE(v.controller->externalController);
  ai->SetEnabled(false);
  EXPECT_FALSE(v.controller->externalController);
}

TEST_F(AICarControllerTest, WithoutWaypointsItSaysWhyAndHoldsTheVehicleWithTheHandbrake) {
  TestVehicle v = Driven();
  Steps(2);
  EXPECT_TRUE(log.Contains("Waypoints Container Couldn't Found!"));
  EXPECT_FLOAT_EQ(ai->handbrakeInput, 1.0f);
  EXPECT_FLOAT_EQ(v.controller->handbrakeInput, 1.0f);
  EXPECT_FLOAT_EQ(v.controller->throttleInput, 0.0f);

  ai->waypointsContainer = Loop({});
  Steps(1);
  EXPECT_TRUE(log.Contains("Waypoints Container Doesn't Have Any Waypoints!"));
  EXPECT_FLOAT_EQ(ai->handbrakeInput, 1.0f);
}

TEST_F(AICarControllerTest, PassingTheLastWaypointStartsTheLoopAgainWithALapMoreAndStopAfterLapHolds) {
  Driven();
  ai->waypointsContainer = Loop({Vector3(0, 0, 200), Vector3(200, 0, 200), Vector3(0, 0, 5)});
  ai->currentWaypointIndex = 2;
  Steps(1);
  EXPECT_EQ(ai->currentWaypointIndex, 0);
  EXPECT_EQ(ai->lap, 1);
  EXPECT_EQ(ai->totalWaypointPassed, 1);
  EXPECT_GT(ai->throttleInput, 0.5f);  // on toward the first, 200 m off

  ai->stopAfterLap = true;
  ai->stopLap = 1;
  Steps(1);
  EXPECT_FLOAT_EQ(ai->throttleInput, 0.0f);
  EXPECT_FLOAT_EQ(ai->handbrakeInput, 1.0f);
}

TEST_F(AICarControllerTest, APostOnTheThirtyDegreeRaySteersHalfLeftAtOneAndAHalfMetresAndTakesOverAtOne) {
  TestVehicle v = Driven();
  ai->waypointsContainer = Loop({Vector3(0, 0, 300)});
  ai->rayOrigin = Vector3(0.0f, 0.5f, 5.0f);  // ahead of the test body
  const Vector3 origin = v.object->transform()->TransformPoint(ai->rayOrigin);
  const Vector3 ray30 = Quaternion::AngleAxis(30.0f, Vector3::up) * Vector3::forward;
  struct Case {
    float distance, steer;
    bool takesOver;
  };
  for (const Case& c : {Case{1.5f, -0.5f, false}, Case{1.0f, -0.6667f, true}}) {
    // A thin post whose near face stands `distance` along the ray.
    GameObject* post = Post(origin + ray30 * (c.distance + 0.02f), Vector3(0.04f, 1.0f, 0.04f));
    post->transform()->SetRotation(Quaternion::AngleAxis(30.0f, Vector3::up));
    Steps(1);
    EXPECT_NEAR(ai->obstacleSteer(), c.steer, 0.02f) << c.distance;
    EXPECT_EQ(ai->ignoreWaypointNow, c.takesOver) << c.distance;
    EXPECT_EQ(ai->obstacle.get(), post);
    Object::DestroyImmediate(post);
    Steps(1);
  }
  EXPECT_FLOAT_EQ(ai->obstacleSteer(), 0.0f);
}

TEST_F(AICarControllerTest, PinnedAgainstAWallItBacksOffAfterTwoSecondsForTwoSecondsThenTriesForward) {
  TestVehicle v = Driven();
  ai->waypointsContainer = Loop({Vector3(0, 0, 300)});
  ai->useRaycasts = false;
  // A wall just ahead of the nose.
  Post(Vector3(0.0f, 1.0f, 3.5f), Vector3(10.0f, 2.0f, 0.5f));
  float stuckAt = -1.0f, freedAt = -1.0f, backedOff = 0.0f;
  const float startZ = v.object->transform()->position().z;
  for (int step = 1; step <= 400 && freedAt < 0.0f; ++step) {
    Steps(1);
    const float t = step * kStep;
    if (ai->stuck() && stuckAt < 0.0f) stuckAt = t;
    if (stuckAt >= 0.0f && !ai->stuck()) freedAt = t;
    backedOff = std::max(backedOff, startZ - v.object->transform()->position().z);
  }
  ASSERT_GT(stuckAt, 0.0f) << "never stuck";
  // Two seconds from the moment it stands against the wall (it rolls into it first).
  EXPECT_GE(stuckAt, 2.0f);
  EXPECT_LT(stuckAt, 3.0f);
  EXPECT_EQ(v.controller->direction, -1) << "brakes into reverse";
  ASSERT_GT(freedAt, 0.0f) << "still backing off after " << 400 * kStep << " s";
  // Backing off freely (faster than the slow speed that counts as stuck) ends after 2 s too.
  EXPECT_NEAR(freedAt - stuckAt, 2.0f, 0.1f);
  EXPECT_GT(backedOff, 1.0f);
}

TEST_F(AICarControllerTest, KeepingItsGapItStopsBehindAStandingVehicleAndWaitsThereWithoutBackingOff) {
  TestVehicle v = Driven(Vector3(0.0f, 0.0f, -16.0f));
  ai->waypointsContainer = Loop({Vector3(0, 0, 300)});
  ai->keepGap = true;
  ai->useRaycasts = false;
  ai->limitSpeed = true;
  ai->maximumSpeed = 30.0f;
  TestVehicle ahead = Vehicle(Vector3(0.0f, figures.restHeight(), 14.0f));
  ahead.controller->canControl = false;  // parked, handbrake on
  Run(12.0f);
  const float gap = ahead.object->transform()->position().z - v.object->transform()->position().z;
  EXPECT_LT(std::fabs(v.controller->speed), 1.0f);
  EXPECT_GT(gap, 4.0f) << "ran into it";
  EXPECT_LT(gap, 20.0f) << "stopped far short";
  EXPECT_TRUE(ai->waitingForGap);
  EXPECT_FALSE(ai->stuck());
}

TEST_F(AICarControllerTest, YieldingAtJunctionsItWaitsShortOfAZoneWhileAnotherVehicleIsInsideThenGoesOn) {
  TestVehicle v = Driven(Vector3(0.0f, 0.0f, -16.0f));
  ai->waypointsContainer = Loop({Vector3(0, 0, 300)});
  ai->yieldAtJunctions = true;
  ai->useRaycasts = false;
  ai->limitSpeed = true;
  ai->maximumSpeed = 20.0f;
  // A 10 m junction zone centred 8 m ahead of the origin, a parked vehicle in its far side,
  // off the driven line so that only the junction holds the driver back.
  GameObject* junction = GameObject::Create("Junction");
  junction->transform()->SetPosition(Vector3(0.0f, 0.0f, 8.0f));
  auto* volume = junction->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->center = Vector3(0.0f, 1.5f, 0.0f);
  volume->size = Vector3(10.0f, 3.0f, 10.0f);
  auto* zone = junction->AddComponent<DVS_AIBrakeZone>();
  zone->targetSpeed = 20.0f;
  zone->distance = 30.0f;
  TestVehicle crossing = Vehicle(Vector3(3.5f, figures.restHeight(), 10.0f));
  crossing.controller->canControl = false;
  Run(8.0f);
  const float front = v.object->transform()->position().z;
  EXPECT_LT(std::fabs(v.controller->speed), 1.0f);
  EXPECT_LT(front, 8.0f - 5.0f) << "drove into the junction";
  EXPECT_TRUE(ai->waitingForGap);
  EXPECT_FALSE(ai->stuck());
  // The junction clears: on it goes.
  crossing.object->SetActive(false);
  Run(4.0f);
  EXPECT_GT(v.object->transform()->position().z, 8.0f);
}

}  // namespace
}  // namespace cw
