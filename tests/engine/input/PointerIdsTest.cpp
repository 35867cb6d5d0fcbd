// Platform fingers get small pointer ids: the lowest free one on landing, kept until lifting.

#include <gtest/gtest.h>

#include "engine/input/PointerIds.h"

namespace cw::testing {
namespace {

TEST(PointerIdsTest, FingersKeepTheirIdFromLandingToLiftingAndFreeItThen) {
  PointerIds ids;
  EXPECT_EQ(ids.Land(5000), 0);
  EXPECT_EQ(ids.Land(-3), 1);
  EXPECT_EQ(ids.Land(5000), 0) << "a finger that lands again without lifting keeps its id";
  EXPECT_EQ(ids.Find(-3), 1);
  EXPECT_EQ(ids.Find(77), std::nullopt) << "a finger that never landed has no id";
  EXPECT_EQ(ids.Lift(77), std::nullopt);

  EXPECT_EQ(ids.Lift(5000), 0);
  EXPECT_EQ(ids.Find(5000), std::nullopt);
  EXPECT_EQ(ids.Lift(5000), std::nullopt) << "a second release finds nothing";
  EXPECT_EQ(ids.Land(123), 0) << "the freed id goes to the next finger";
  EXPECT_EQ(ids.Find(-3), 1);

  // Every id taken: one more finger gets none, and one lifting makes room.
  for (long long finger = 200; finger < 200 + PointerIds::kMaxFingers - 2; ++finger) {
    EXPECT_TRUE(ids.Land(finger).has_value());
  }
  EXPECT_EQ(ids.Land(999), std::nullopt);
  EXPECT_EQ(ids.Lift(-3), 1);
  EXPECT_EQ(ids.Land(999), 1);
}

}  // namespace
}  // namespace cw::testing
