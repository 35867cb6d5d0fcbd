/*
 * Checks an axis-aligned box built from a centre and a full size: growing it, testing points and
 * other boxes against it, and casting rays at it. The boxes use small whole or half coordinates so
 * that corners can be compared exactly, while ray distances get a tolerance. Each test builds its
 * own box, so the tests share no state.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"

namespace cw {
namespace {

TEST(Bounds, EncapsulateAndExpand) {
  Bounds b(Vector3::zero, Vector3::zero);
  b.Encapsulate(Vector3(1, 2, 3));
  b.Encapsulate(Vector3(-1, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
  EXPECT_EQ(b.max(), Vector3(1, 2, 3));
  EXPECT_EQ(b.center, Vector3(0, 1, 1.5f));
  EXPECT_EQ(b.size(), Vector3(2, 2, 3));

  // This box spans (4, 0, 0) to (6, 2, 2), so only the max x moves, and the size becomes (7, 2,
  // 3).
  b.Encapsulate(Bounds(Vector3(5, 1, 1), Vector3(2, 2, 2)));
  EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
  EXPECT_EQ(b.max(), Vector3(6, 2, 3));
  // The amount is added to the full size, not to each side: 7 + 2 = 9, so each face moves out by
  // 1.
  b.Expand(2);
  EXPECT_EQ(b.size(), Vector3(9, 4, 5));
}

TEST(Bounds, ContainmentOverlapAndDistance) {
  const Bounds box(Vector3::zero, Vector3(2, 2, 2));
  EXPECT_TRUE(box.Contains(Vector3(1, 1, 1)));  // faces and corners count
  EXPECT_FALSE(box.Contains(Vector3(1.001f, 0, 0)));
  EXPECT_TRUE(box.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching
  EXPECT_FALSE(box.Intersects(Bounds(Vector3(2, 2.5f, 0), Vector3(2, 2, 2))));
  EXPECT_TRUE(box.Intersects(Bounds(Vector3::zero, Vector3(0.1f, 0.1f, 0.1f))));  // inside
  EXPECT_EQ(box.ClosestPoint(Vector3(3, 0.5f, -7)), Vector3(1, 0.5f, -1));
  EXPECT_EQ(box.SqrDistance(Vector3(3, 0, 0)), 4.0f);
  // Outside on two axes, the squared excesses add up: 1 + 1 = 2.
  EXPECT_EQ(box.SqrDistance(Vector3(2, 2, 0)), 2.0f);
  EXPECT_EQ(box.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);
}

TEST(Bounds, IntersectRay) {
  const Bounds box(Vector3::zero, Vector3(2, 2, 2));
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  const Case cases[] = {
      {{-5, 0, 0}, {1, 0, 0}, true, 4},
      {{-5, 0, 0}, {10, 0, 0}, true, 4},  // distance along the unit direction
      {{-5, 0, 0}, {-1, 0, 0}, false, 0},  // box behind the ray
      {{0, 0, 0}, {0, 0, 1}, true, 0},     // starting inside
      {{-5, 2, 0}, {1, 0, 0}, false, 0},   // parallel, above the box
      {{-5, 1, 0}, {1, 0, 0}, true, 4},    // grazing the top face
      {{-5, -5, 0}, {1, 1, 0}, true, std::sqrt(32.0f)},
      {{-5, 0, 0}, {1, 1.5f, 0}, false, 0},  // passes over the near corner
      {{3, 3, 3}, {-1, -1, -1}, true, std::sqrt(12.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.origin) + " " + ::testing::PrintToString(c.direction));
    // Starts at -1 so that a miss has to write 0 to pass.
    float distance = -1;
    EXPECT_EQ(box.IntersectRay(c.origin, c.direction, distance), c.hit);
    EXPECT_NEAR(distance, c.distance, 1e-5f);
  }
}

}  // namespace
}  // namespace cw
