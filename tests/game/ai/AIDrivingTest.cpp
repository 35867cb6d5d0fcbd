// The AI driver's rules as numbers: ray angles, obstacle steering, the speed factor, the
// waypoint's governing distance, the follow brake and the cornering brake.

#include "game/ai/AIDriving.h"

#include <gtest/gtest.h>

#include <array>

namespace cw::ai {
namespace {

// The order is centre, inner and outer right, then outer and inner left. Angles are cut to whole
// degrees, not rounded: 20.5 gives 20, and its third, 6.83, gives 6.
TEST(AIDrivingTest, RaysPointAtZeroThenAThirdAndTheFullSpreadEachWay) {
  EXPECT_EQ(RayAngles(30.0f), (std::array<int, 5>{0, 10, 30, -30, -10}));
  EXPECT_EQ(RayAngles(45.0f), (std::array<int, 5>{0, 15, 45, -45, -15}));
  EXPECT_EQ(RayAngles(20.5f), (std::array<int, 5>{0, 6, 20, -20, -6}));
}

TEST(AIDrivingTest, AnObstacleOnTheRightSteersLeftHarderTheNearerItIs) {
  struct Case {
    int angle;
    float distance, length, steer;
  };
  // The size is 1 - distance / length and the sign is opposite to the ray's: 1.0 of 3.0 m at 30
  // degrees gives -0.6667, 2.4 m at -10 gives 0.2. The centre ray has no side and gives 0, as does
  // an obstacle beyond the ray's length.
  for (const Case& c : {Case{30, 1.5f, 3.0f, -0.5f}, Case{30, 1.0f, 3.0f, -0.6667f}, Case{10, 0.0f, 3.0f, -1.0f},
                        Case{-30, 1.5f, 3.0f, 0.5f}, Case{-10, 2.4f, 3.0f, 0.2f}, Case{0, 0.5f, 3.0f, 0.0f},
                        Case{30, 3.5f, 3.0f, 0.0f}}) {
    EXPECT_NEAR(ObstacleSteer(c.angle, c.distance, c.length), c.steer, 1e-3f) << c.angle << " at " << c.distance;
  }
}

TEST(AIDrivingTest, FullThrottleToNinetyPercentOfTheCapThenFallingToNoneAtIt) {
  EXPECT_FLOAT_EQ(SpeedFactor(0.0f, 100.0f), 1.0f);
  EXPECT_FLOAT_EQ(SpeedFactor(90.0f, 100.0f), 1.0f);
  // Halfway through the last tenth: (100 - 95) / 10 = 0.5.
  EXPECT_NEAR(SpeedFactor(95.0f, 100.0f), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(SpeedFactor(100.0f, 100.0f), 0.0f);
  EXPECT_FLOAT_EQ(SpeedFactor(130.0f, 100.0f), 0.0f);
  EXPECT_FLOAT_EQ(SpeedFactor(-10.0f, 100.0f), 1.0f);  // rolling back
}

TEST(AIDrivingTest, AtAHundredTheWaypointsSpeedGovernsFromSixtySixPointSevenMetres) {
  EXPECT_TRUE(WaypointGoverns(66.6f, 20.0f, 100.0f));
  EXPECT_FALSE(WaypointGoverns(66.7f, 20.0f, 100.0f));
  // Governing, too fast for a 50 km/h waypoint: no throttle, full brake; outside, full throttle.
  const Pedals near = WaypointPedals(60.0f, 20.0f, 50.0f, 100.0f, 1.0f);
  EXPECT_FLOAT_EQ(near.throttle, 0.0f);
  EXPECT_FLOAT_EQ(near.brake, 1.0f);
  // 70 m lies outside the governing distance, so the throttle passed in, 0.8, comes back
  // unchanged.
  const Pedals far = WaypointPedals(70.0f, 20.0f, 50.0f, 100.0f, 0.8f);
  EXPECT_FLOAT_EQ(far.throttle, 0.8f);
  EXPECT_FLOAT_EQ(far.brake, 0.0f);
}

TEST(AIDrivingTest, FollowingThirtyMetresBackTheBrakeReachesAQuarterAt28Point5AndAHalfAt27) {
  // The reach grows from the gap itself at standstill to five times the gap, 5 x 30 = 150, and no
  // further: 50 and 90 give the same.
  EXPECT_FLOAT_EQ(FollowReach(0.0f, 30.0f), 30.0f);
  EXPECT_FLOAT_EQ(FollowReach(50.0f, 30.0f), 150.0f);
  EXPECT_FLOAT_EQ(FollowReach(90.0f, 30.0f), 150.0f);
  struct Case {
    float distance, brake;
  };
  // The brake is 5 x (1 - distance / gap): at 27 m that is 5 x 0.1 = 0.5. It is not capped at 1,
  // as 15 m gives 2.5.
  for (const Case& c : {Case{28.5f, 0.25f}, Case{27.0f, 0.5f}, Case{15.0f, 2.5f}, Case{30.0f, 0.0f}}) {
    EXPECT_NEAR(FollowPedals(c.distance, 30.0f, 1.0f, 1.0f).brake, c.brake, 1e-4f) << c.distance;
  }
  // Just inside 28.5 m the brake passes a quarter (which cuts the throttle).
  EXPECT_GT(FollowPedals(28.4f, 30.0f, 1.0f, 1.0f).brake, 0.25f);
  // Far behind at speed: plain throttle.
  const Pedals far = FollowPedals(160.0f, 30.0f, 60.0f, 0.7f);
  EXPECT_FLOAT_EQ(far.throttle, 0.7f);
  EXPECT_FLOAT_EQ(far.brake, 0.0f);
}

TEST(AIDrivingTest, PathSteeringSnapsToFullLockPastFourTenths) {
  EXPECT_FLOAT_EQ(PathSteer(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(PathSteer(0.41f), 1.0f);
  // The snap goes by size and keeps the sign.
  EXPECT_FLOAT_EQ(PathSteer(-0.5f), -1.0f);
  EXPECT_FLOAT_EQ(PathSteer(-3.0f), -1.0f);
}

TEST(AIDrivingTest, AboveThirtyAFullTurnMovesAThirdFromThrottleToBrake) {
  Pedals fast{1.0f, 0.0f};
  // A left turn adds brake just as a right one would; what leaves the throttle goes to the brake,
  // so the two still sum to 1.
  Cornering(-1.0f, 31.0f, fast);
  EXPECT_NEAR(fast.throttle, 2.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(fast.brake, 1.0f / 3.0f, 1e-5f);
  Pedals slow{1.0f, 0.0f};
  // Exactly 30 is not yet above the limit, so even a full turn changes nothing.
  Cornering(1.0f, 30.0f, slow);
  EXPECT_FLOAT_EQ(slow.throttle, 1.0f);
  EXPECT_FLOAT_EQ(slow.brake, 0.0f);
}

}  // namespace
}  // namespace cw::ai
