/*
 * Checks the scalar helpers against hand-computed values, and the damping, noise and gamma
 * functions also by properties that must hold over many inputs. Simple helpers run through one
 * table, while functions that carry state between calls, such as a velocity passed by reference,
 * get their own tests. Edge cases such as ties, empty ranges, angle wrapping and zero time steps
 * are fixed here, so changing one of those conventions breaks a test.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cw {
namespace {

TEST(Mathf, ScalarHelpersTable) {
  // All rows share one EXPECT line, so the text in what is what identifies a failing row.
  struct Case {
    const char* what;
    float actual, expected;
  };
  // Conventions these rows fix: angle differences lie above -180 and up to 180, so 0 to 190 gives
  // -170; a negative step in MoveTowards moves away from the target; LerpAngle does not wrap its
  // result, so 360 stays 360; an empty InverseLerp range gives 0. Round sends ties to the even
  // number, and 0.49999997 catches a floor(x + 0.5), whose float sum would round up to 1.
  const Case cases[] = {
      {"Sign(0)", Mathf::Sign(0.0f), 1.0f},
      {"Sign(-0)", Mathf::Sign(-0.0f), 1.0f},
      {"Sign(-2)", Mathf::Sign(-2.0f), -1.0f},
      {"Repeat(3.5, 3)", Mathf::Repeat(3.5f, 3), 0.5f},
      {"Repeat(-0.5, 3)", Mathf::Repeat(-0.5f, 3), 2.5f},
      {"Repeat(6, 3)", Mathf::Repeat(6, 3), 0.0f},
      {"Repeat(-3, 3)", Mathf::Repeat(-3, 3), 0.0f},
      {"PingPong(1, 2)", Mathf::PingPong(1, 2), 1.0f},
      {"PingPong(2.5, 2)", Mathf::PingPong(2.5f, 2), 1.5f},
      {"PingPong(5, 2)", Mathf::PingPong(5, 2), 1.0f},
      {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10, 350), -20.0f},
      {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350, 10), 20.0f},
      {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0, 180), 180.0f},
      {"DeltaAngle(0, 190)", Mathf::DeltaAngle(0, 190), -170.0f},
      {"DeltaAngle(720, 0)", Mathf::DeltaAngle(720, 0), 0.0f},
      {"DeltaAngle(-1080, 45)", Mathf::DeltaAngle(-1080, 45), 45.0f},
      {"MoveTowards(0, 10, 3)", Mathf::MoveTowards(0, 10, 3), 3.0f},
      {"MoveTowards(0, 10, 20)", Mathf::MoveTowards(0, 10, 20), 10.0f},
      {"MoveTowards(5, -5, 2)", Mathf::MoveTowards(5, -5, 2), 3.0f},
      {"MoveTowards(0, 10, -1)", Mathf::MoveTowards(0, 10, -1), -1.0f},
      {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350, 10, 5), 355.0f},
      {"MoveTowardsAngle(350, 10, 30)", Mathf::MoveTowardsAngle(350, 10, 30), 10.0f},
      {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350, 10, 0.5f), 360.0f},
      {"Lerp(0, 10, 2)", Mathf::Lerp(0, 10, 2), 10.0f},
      {"Lerp(0, 10, -1)", Mathf::Lerp(0, 10, -1), 0.0f},
      {"LerpUnclamped(0, 10, 2)", Mathf::LerpUnclamped(0, 10, 2), 20.0f},
      {"InverseLerp(0, 10, 15)", Mathf::InverseLerp(0, 10, 15), 1.0f},
      {"InverseLerp(10, 0, 2.5)", Mathf::InverseLerp(10, 0, 2.5f), 0.75f},
      {"InverseLerp(5, 5, 7)", Mathf::InverseLerp(5, 5, 7), 0.0f},
      {"SmoothStep(0, 10, 0.25)", Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
      {"Clamp(-3, 0, 1)", Mathf::Clamp(-3.0f, 0.0f, 1.0f), 0.0f},
      {"Round(2.5)", Mathf::Round(2.5f), 2.0f},
      {"Round(3.5)", Mathf::Round(3.5f), 4.0f},
      {"Round(-2.5)", Mathf::Round(-2.5f), -2.0f},
      {"Round(-1.5)", Mathf::Round(-1.5f), -2.0f},
      {"Round(0.49999997)", Mathf::Round(0.49999997f), 0.0f},
      {"Round(2.6)", Mathf::Round(2.6f), 3.0f},
      {"Max({})", Mathf::Max(std::initializer_list<float>{}), 0.0f},
      {"Max({3, 9, -2})", Mathf::Max({3.0f, 9.0f, -2.0f}), 9.0f},
      {"Min({3, 9, -2})", Mathf::Min({3.0f, 9.0f, -2.0f}), -2.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;

  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  // -0.5 is a tie between -1 and 0, and 0 is the even one.
  EXPECT_EQ(Mathf::RoundToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

// The tolerance scales with the operands, down to a tiny floor around zero: 1e-40 still counts as
// 0, but 1e-30 does not.
TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative at large magnitudes
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-40f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, PowersOfTwo) {
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
  // An exact power maps to itself, and 0 goes up to 1.
  const int next[][2] = {{0, 1}, {1, 1}, {5, 8}, {8, 8}, {1000, 1024}};
  for (const auto& c : next) EXPECT_EQ(Mathf::NextPowerOfTwo(c[0]), c[1]) << c[0];
  // Ties go up: 3 is as far from 2 as from 4 and gives 4. 1500 is 476 above 1024 but 548 below
  // 2048, so it goes down.
  const int closest[][2] = {{1, 1}, {3, 4}, {5, 4}, {6, 8}, {7, 8}, {1000, 1024}, {1500, 1024}};
  for (const auto& c : closest) EXPECT_EQ(Mathf::ClosestPowerOfTwo(c[0]), c[1]) << c[0];
}

// Hand computation for SmoothDamp(0 -> 10, velocity 0, smoothTime 1, dt 0.1):
//   omega = 2 / 1 = 2, x = omega * dt = 0.2
//   decay = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108 = 0.8189472
//   change = 0 - 10 = -10, temp = (0 + 2 * -10) * 0.1 = -2
//   velocity = (0 - 2 * -2) * decay = 4 * decay = 3.2757886
//   output = 10 + (-10 + -2) * decay = 10 - 12 * decay = 0.1726341
// With maxSpeed 2 the change is clamped to maxSpeed * smoothTime = 2 (target moves to 2):
//   temp = (0 + 2 * -2) * 0.1 = -0.4, velocity = 0.8 * decay = 0.6551577
//   output = 2 + (-2 - 0.4) * decay = 0.0345268
TEST(Mathf, SmoothDampMatchesHandComputation) {
  float velocity = 0;
  EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, 0.1f), 0.1726341f, 1e-5f);
  EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);

  // The call reads and updates velocity, so it must be reset before an independent case.
  velocity = 0;
  // In this longer overload the fifth argument is maxSpeed and dt comes last; in the shorter one
  // the fifth is dt.
  EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, 2, 0.1f), 0.0345268f, 1e-5f);
  EXPECT_NEAR(velocity, 0.6551577f, 1e-5f);

  // From 9.99 at speed 5 (smoothTime 0.1, dt 0.1: omega 20, decay 1 / 6.8) the step would land at
  // 10 + (-0.01 + 0.48) / 6.8 = 10.069: past the target, so it stops on it.
  velocity = 5;
  EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10, velocity, 0.1f, 0.1f), 10.0f);
  // Stopping on the target also clears the velocity; otherwise the next step would carry on past
  // it.
  EXPECT_EQ(velocity, 0.0f);

  // No time passing changes nothing.
  velocity = 3;
  EXPECT_EQ(Mathf::SmoothDamp(4, 10, velocity, 0.5f, 0.0f), 4.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
  float value = 0, velocity = 0, previous = 0;
  // 180 frames of 1/60 s make 3 s, ten times the smooth time, which is enough to settle within
  // 0.01.
  for (int frame = 0; frame < 180; ++frame) {
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60.0f);
    // No tolerance here: each frame must stay at or below the target and never move back. ASSERT
    // ends the test at the first bad frame instead of reporting all that follow.
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 0.01f);

  // Across 0/360 the angle version takes the short way up from 350.
  float angle = 350, angularVelocity = 0;
  angle = Mathf::SmoothDampAngle(angle, 10, angularVelocity, 0.2f, 0.1f);
  EXPECT_GT(angle, 350.0f);
  EXPECT_GT(angularVelocity, 0.0f);
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
  EXPECT_EQ(Mathf::PerlinNoise(3.7f, -1.2f), Mathf::PerlinNoise(3.7f, -1.2f));
  EXPECT_NEAR(Mathf::PerlinNoise(4, 7), 0.5f, 1e-6f);  // zero at the lattice points
  // Start at the opposite ends of the range so that the samples pull them apart.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      // x runs from -17 to about 17.4 and y from 1000 to about 1038, covering negative and large
      // coordinates. The uneven steps land at varied places inside the lattice cells.
      const float x = static_cast<float>(i) * 0.173f - 17.0f;
      const float y = static_cast<float>(j) * 0.191f + 1000.0f;
      const float n = Mathf::PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      // A jump at a cell border would show up here, since a step of 0.001 may change the value by
      // at most 0.01.
      ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
      lowest = Mathf::Min(lowest, n);
      highest = Mathf::Max(highest, n);
    }
  }
  // A constant 0.5 would pass every check above, so the samples must also spread towards both
  // ends.
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
}

TEST(Mathf, GammaConversionsInvertEachOther) {
  // This value pins the sRGB curve: a plain power of 2.2 would give about 0.2176, outside the
  // tolerance.
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.2140411f, 1e-5f);
  EXPECT_NEAR(Mathf::LinearToGammaSpace(0.2140411f), 0.5f, 1e-5f);
  // 0.02 lies on the straight part of the curve near black and 0.3 on the power part, so both
  // branches are inverted.
  for (float v : {0.0f, 0.02f, 0.3f, 1.0f}) {
    EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
  }
}

}  // namespace
}  // namespace cw
