#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace cw {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Keys (0, 0, out 2) and (2, 4, in -1): dt = 2, so the tangent terms carry a factor 2.
//   t = 1:   s = 0.5,  h00 = 0.5,     h10 = 0.125,    h01 = 0.5,     h11 = -0.125
//            p = 0.125*2*2 + 0.5*4 + (-0.125)*2*(-1) = 0.5 + 2 + 0.25 = 2.75
//   t = 0.5: s = 0.25, h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
//            p = 0.140625*4 + 0.15625*4 + 0.046875*2 = 0.5625 + 0.625 + 0.09375 = 1.28125
// A third key (3, 1) with flat tangents: t = 2.5 is halfway, flat both ends: (4 + 1) / 2 = 2.5.
TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutside) {
  const AnimationCurve curve{Keyframe(2, 4, -1, 0), Keyframe(0, 0, 0, 2), Keyframe(3, 1)};
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[0].time, 0.0f);  // sorted on construction
  const float cases[][2] = {{1, 2.75f}, {0.5f, 1.28125f}, {2.5f, 2.5f}, {0, 0},    {2, 4},
                            {3, 1},     {-1, 0},          {100, 1},     {-kInf, 0}, {kInf, 1}};
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c[0]), c[1], 1e-5f) << "t = " << c[0];
}

TEST(AnimationCurve, InfiniteTangentsMakeSteps) {
  const AnimationCurve out{Keyframe(0, 1, 0, kInf), Keyframe(1, 5), Keyframe(2, 3)};
  EXPECT_EQ(out.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(out.Evaluate(1.0f), 5.0f);
  EXPECT_NEAR(out.Evaluate(1.5f), 4.0f, 1e-5f);  // the next segment is smooth again
  const AnimationCurve in{Keyframe(0, 1), Keyframe(1, 5, -kInf, 0)};
  EXPECT_EQ(in.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, FactoryCurves) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_NEAR(line.Evaluate(0.5f), 2.5f, 1e-5f);
  EXPECT_NEAR(line.Evaluate(1.5f), 7.5f, 1e-5f);
  EXPECT_EQ(line.Evaluate(3), 10.0f);
  // Flat ends: at s = 0.25 only h01 = -2/64 + 3/16 = 0.15625 remains.
  EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-6f);
  const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
  EXPECT_EQ(constant.Evaluate(0.4f), 3.0f);
  EXPECT_EQ(constant.Evaluate(7), 3.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
  EXPECT_EQ(AnimationCurve{Keyframe(5, 2)}.Evaluate(-3), 2.0f);
}

TEST(AnimationCurve, EditingKeys) {
  AnimationCurve curve{Keyframe(0, 0), Keyframe(2, 2)};
  EXPECT_EQ(curve.AddKey(Keyframe(2, 9)), -1);
  // Smoothed from the neighbours: slope through (0,0) and (2,2) is 1 on both sides. Then on
  // (1, 3, out 1) -> (2, 2, in 0) at s = 0.5: 0.5*3 + 0.125*1 + 0.5*2 = 2.625.
  EXPECT_EQ(curve.AddKey(1, 3), 1);
  EXPECT_EQ(curve[1].inTangent, 1.0f);
  EXPECT_EQ(curve[1].outTangent, 1.0f);
  EXPECT_NEAR(curve.Evaluate(1.5f), 2.625f, 1e-5f);

  // Moving past the others re-sorts; moving onto a taken time keeps the old time.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 7)), 2);
  EXPECT_EQ(curve[2].value, 7.0f);
  EXPECT_EQ(curve.MoveKey(2, Keyframe(1, 8)), 2);
  EXPECT_EQ(curve[2].time, 5.0f);
  EXPECT_EQ(curve[2].value, 8.0f);
  curve.RemoveKey(0);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.keys().front().time, 2.0f);

  // Weights lean the tangent to one side's slope: left (2,2)->(5,8) is 2, right (5,8)->(6,8) is 0.
  curve.AddKey(Keyframe(6, 8));
  curve.SmoothTangents(1, -1);
  EXPECT_EQ(curve[1].outTangent, 2.0f);
  curve.SmoothTangents(1, 1);
  EXPECT_EQ(curve[1].inTangent, 0.0f);
}

}  // namespace
}  // namespace cw
