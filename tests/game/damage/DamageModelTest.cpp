// The damage rules as numbers: what a hit counts for, how far vertices and wheels move, how much
// strength parts and lamps lose.

#include <gtest/gtest.h>

#include <limits>

#include "game/damage/DamageModel.h"

namespace cw {
namespace {

using namespace damage_model;

TEST(DamageModelTest, AHitCountsFromHalfAUnitAndForTenAtMost) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float impulseLength, otherMassKg, counted;
  };
  const Case cases[] = {
      {4900.0f, -1.0f, 0.0f},   // 0.49: nothing
      {5000.0f, -1.0f, 0.5f},   // 0.5: damage
      {250000.0f, -1.0f, 10.0f},  // 25 counts as 10
      {20000.0f, 500.0f, 1.0f},   // 2 × 500 kg / 1000
      {nan, -1.0f, 0.0f},
      {inf, -1.0f, 10.0f},
      {-5000.0f, -1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impulseLength);
    EXPECT_FLOAT_EQ(ClampImpulse(CollisionImpulse(c.impulseLength, c.otherMassKg), 0.5f), c.counted);
  }
}

TEST(DamageModelTest, AVertexMovesMostAtTheHitNothingAtTheRadiusAndNeverPastTheLimit) {
  EXPECT_FLOAT_EQ(VertexPush(0.0f, 0.75f, 10.0f, 1.0f), 1.0f);  // multiplier × impulse / 10
  EXPECT_FLOAT_EQ(VertexPush(0.375f, 0.75f, 4.0f, 2.0f), 0.4f);
  EXPECT_FLOAT_EQ(VertexPush(0.75f, 0.75f, 10.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(VertexPush(0.1f, 0.0f, 10.0f, 1.0f), 0.0f);  // no radius: no push, no NaN
  const Vector3 original(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(LimitOffset(original + Vector3(0.0f, 0.0f, -1.0f), original, 0.5f), original + Vector3(0.0f, 0.0f, -0.5f));
  EXPECT_EQ(LimitOffset(original + Vector3(0.3f, 0.0f, 0.0f), original, 0.5f), original + Vector3(0.3f, 0.0f, 0.0f));
  EXPECT_EQ(LimitOffset(original + Vector3(9.0f, 0.0f, 0.0f), original, 0.0f), original + Vector3(9.0f, 0.0f, 0.0f));
}

TEST(DamageModelTest, WheelsPartsAndLampsLoseByTheSquaredDistanceRatio) {
  // At the edge of the radius half the push; at half the distance (a quarter of the square)
  // seven eighths of it.
  EXPECT_FLOAT_EQ(WheelPush(0.0f, 1.0f, 9.0f, 1.0f), 0.3f);
  EXPECT_FLOAT_EQ(WheelPush(1.0f, 1.0f, 9.0f, 1.0f), 0.15f);
  EXPECT_FLOAT_EQ(WheelPush(0.25f, 1.0f, 9.0f, 1.0f), 0.3f * 0.875f);
  EXPECT_FLOAT_EQ(StrengthAfterHit(100.0f, 10.0f, 1.0f, 3.5f, 0.0f, 1.0f), 65.0f);
  EXPECT_FLOAT_EQ(StrengthAfterHit(100.0f, 20.0f, 1.0f, 2.0f, 0.25f * 0.25f, 0.5f), 100.0f - 40.0f * 0.875f);
  EXPECT_FLOAT_EQ(StrengthAfterHit(10.0f, 10.0f, 1.0f, 10.0f, 0.0f, 1.0f), 0.0f);
}

}  // namespace
}  // namespace cw
