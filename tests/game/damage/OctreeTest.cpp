// The vertex index: one leaf up to 5000 points, splitting above; the nearest point found at
// every depth, as a search over all points would find it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Random.h"
#include "game/damage/DVS_Octree.h"

namespace cw {
namespace {

Vector3 BruteNearest(const std::vector<Vector3>& points, const Vector3& q) {
  Vector3 best = Vector3::zero;
  float bestSqr = std::numeric_limits<float>::infinity();
  for (const Vector3& p : points) {
    if ((p - q).sqrMagnitude() < bestSqr) {
      bestSqr = (p - q).sqrMagnitude();
      best = p;
    }
  }
  return best;
}

DVS_Octree TreeOver(const Bounds& bounds, const std::vector<Vector3>& points) {
  DVS_Octree tree;
  tree.root.bounds = bounds;
  for (const Vector3& p : points) tree.Insert(p);
  return tree;
}

std::vector<Vector3> RandomPoints(int count, const Vector3& lo, const Vector3& hi) {
  std::vector<Vector3> points;
  for (int i = 0; i < count; ++i) {
    points.emplace_back(Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y), Random::Range(lo.z, hi.z));
  }
  return points;
}

TEST(OctreeTest, AtMostFiveThousandPointsStayInOneLeafAndTheNearestIsExact) {
  Random::InitState(3);
  const Bounds box(Vector3::zero, Vector3(4.0f, 2.0f, 12.0f));
  const std::vector<Vector3> points = RandomPoints(5000, box.min(), box.max());
  const DVS_Octree tree = TreeOver(box, points);
  EXPECT_TRUE(tree.root.IsLeaf());
  EXPECT_EQ(tree.root.vertices.size(), 5000u);
  for (const Vector3& q : RandomPoints(50, box.min() * 1.5f, box.max() * 1.5f)) {
    EXPECT_EQ(tree.FindNearest(q), BruteNearest(points, q));
  }
}

TEST(OctreeTest, TheFiveThousandAndFirstPointSplitsTheRootIntoItsOctants) {
  Random::InitState(4);
  const Bounds box(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 4.0f, 8.0f));
  const DVS_Octree tree = TreeOver(box, RandomPoints(5001, box.min(), box.max()));
  ASSERT_EQ(tree.root.children.size(), 8u);
  EXPECT_TRUE(tree.root.vertices.empty());
  size_t held = 0;
  for (int i = 0; i < 8; ++i) {
    const DVS_OctreeNode& child = tree.root.children[static_cast<size_t>(i)];
    // Bit 0 picks +x, bit 1 +y, bit 2 +z; each child is half the box on every axis.
    EXPECT_EQ(child.bounds.extents, Vector3(0.5f, 1.0f, 2.0f));
    EXPECT_EQ(child.bounds.center, Vector3(i & 1 ? 1.5f : 0.5f, i & 2 ? 3.0f : 1.0f, i & 4 ? 5.0f : 1.0f));
    for (const Vector3& p : child.vertices) EXPECT_TRUE(child.bounds.Contains(p));
    held += child.vertices.size();
  }
  EXPECT_EQ(held, 5001u);
}

TEST(OctreeTest, PointsCrowdedIntoOneCornerSplitDeeperAndAreStillFound) {
  // 12,000 points in one eighth of the box: its octant splits again, so the points sit two
  // levels down; the nearest must come from there, not be missed.
  Random::InitState(5);
  const Bounds box(Vector3::zero, Vector3(8.0f, 8.0f, 8.0f));
  std::vector<Vector3> points = RandomPoints(12000, Vector3(0.1f, 0.1f, 0.1f), Vector3(3.9f, 3.9f, 3.9f));
  points.emplace_back(-3.0f, -3.0f, -3.0f);
  const DVS_Octree tree = TreeOver(box, points);
  EXPECT_FALSE(tree.root.children[7].IsLeaf());
  for (const Vector3& q : {Vector3(2.0f, 2.0f, 2.0f), Vector3(5.0f, 1.0f, 3.0f), Vector3(-2.5f, -2.5f, -3.5f)}) {
    EXPECT_EQ(tree.FindNearest(q), BruteNearest(points, q));
  }
}

TEST(OctreeTest, AnEmptyTreeAndPointsThatAreNotNumbersGiveNoNearestPoint) {
  const Bounds box(Vector3::zero, Vector3::one);
  EXPECT_EQ(TreeOver(box, {}).FindNearest(Vector3::one), Vector3::zero);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const DVS_Octree tree = TreeOver(box, {Vector3(nan, 0.0f, 0.0f), Vector3(0.25f, 0.0f, 0.0f)});
  EXPECT_EQ(tree.FindNearest(Vector3(0.4f, 0.0f, 0.0f)), Vector3(0.25f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace cw
