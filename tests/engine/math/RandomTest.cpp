/*
 * Checks the random numbers in three ways: equal seeds and restored states replay the same draws,
 * hand-built states force the largest and smallest draw to test the range ends exactly, and a long
 * seeded run checks limits and spread. A draw moves the state on, so a check that needs a known
 * draw sets the state just before it.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace cw {
namespace {

TEST(Random, SameSeedRepeats) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t va = a.NextUInt();
    ASSERT_EQ(va, b.NextUInt());
    // Once a difference is found the short circuit stops drawing from c; only a and b have to stay
    // in step.
    differs = differs || va != c.NextUInt();
  }
  EXPECT_TRUE(differs);

  Random::InitState(7);
  const float first = Random::value();
  const int second = Random::Range(0, 1000);
  Random::InitState(7);
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::Range(0, 1000), second);
  RandomGenerator same(7);
  EXPECT_EQ(same.value(), first);

  // Taken mid-sequence, so restoring it must replay the whole vector however many draws that uses.
  const RandomGenerator::State saved = Random::state();
  const Vector3 next = Random::insideUnitSphere();
  Random::SetState(saved);
  EXPECT_EQ(Random::insideUnitSphere(), next);
  EXPECT_EQ(RandomGenerator().NextUInt(), RandomGenerator(RandomGenerator::kDefaultSeed).NextUInt());
}

// States whose next output is all ones or all zeros: with x = 0 the step reduces to
// w ^ (w >> 19), which is 0xFFFFFFFF for w = 0xFFFFE000 and 0 for w = 0.
constexpr RandomGenerator::State kNextIsMax{0, 1, 1, 0xFFFFE000u};
constexpr RandomGenerator::State kNextIsZero{0, 1, 1, 0};

TEST(Random, RangeEnds) {
  RandomGenerator g;
  g.SetState(kNextIsMax);
  // 0xFFFFE000 >> 19 is 0x1FFF, which fills the 13 low bits that w leaves clear.
  EXPECT_EQ(g.NextUInt(), 0xFFFFFFFFu);
  g.SetState(kNextIsZero);
  EXPECT_EQ(g.NextUInt(), 0u);

  struct Case {
    RandomGenerator::State state;
    float min, max, expected;
  };
  const Case floats[] = {
      {kNextIsMax, 0.1f, 0.3f, 0.3f}, {kNextIsZero, 0.1f, 0.3f, 0.1f},
      {kNextIsMax, 5.0f, -2.0f, -2.0f}, {kNextIsZero, 5.0f, -2.0f, 5.0f},
  };
  for (const Case& c : floats) {
    g.SetState(c.state);
    EXPECT_EQ(g.Range(c.min, c.max), c.expected) << c.min << " " << c.max;
  }
  g.SetState(kNextIsMax);
  EXPECT_EQ(g.value(), 1.0f);

  // Integers never reach the upper bound, even from the largest draw.
  g.SetState(kNextIsMax);
  EXPECT_EQ(g.Range(2, 5), 4);
  g.SetState(kNextIsZero);
  EXPECT_EQ(g.Range(2, 5), 2);
  // Empty and reversed ranges both give back min.
  EXPECT_EQ(g.Range(5, 5), 5);
  EXPECT_EQ(g.Range(5, 3), 5);
  g.SetState(kNextIsMax);
  // The span is 4294967295, too wide for a signed int, yet the largest draw must still land one
  // below max.
  EXPECT_EQ(g.Range(-2147483647 - 1, 2147483647), 2147483646);
}

TEST(Random, DrawsStayInTheirRanges) {
  RandomGenerator g(2024);
  std::set<int> seen;
  float lowest = 1, highest = 0;
  for (int i = 0; i < 20000; ++i) {
    const int n = g.Range(-1, 3);
    ASSERT_GE(n, -1);
    ASSERT_LT(n, 3);
    seen.insert(n);
    const float f = g.Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
    const float v = g.value();
    lowest = v < lowest ? v : lowest;
    highest = v > highest ? v : highest;
    ASSERT_LE(g.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    ASSERT_LE(g.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    const Quaternion q = g.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
  // With 20000 uniform draws the chance that none falls below 0.001 is about e^-20, and the fixed
  // seed repeats the same draws on each run.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace cw
