/*
 * Pins down the vector types by small cases worked out by hand: axis and angle conventions,
 * lengths, movement and projection, damped motion, conversions and indexing. Exact comparison is
 * used where the result must be the very value, such as a target reached or a zero fallback, and a
 * tolerance where roots, trigonometry or division may round.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace cw {
namespace {

// Evaluated by the compiler, so these also require the constants, constructor, scaling and
// comparison to stay constexpr.
static_assert(Vector3::forward.z == 1.0f && Vector3::left.x == -1.0f && Vector2::down.y == -1.0f);
static_assert(Vector3(1, 2, 3) * 2.0f == Vector3(2, 4, 6));

TEST(Vector3, LeftHandedCrossAndSignedAngle) {
  // (0, 1, 0) x (0, 0, 1) = (1, 0, 0); swapping the operands would flip the sign.
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  // A positive angle about up is the turn that Euler(0, 90, 0) makes.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
  // Ties the two conventions together: a quaternion turn and SignedAngle must agree on which way
  // is positive.
  const Vector3 turned = Quaternion::Euler(0, 30, 0) * Vector3::forward;
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, turned, Vector3::up), 30.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
}

TEST(Vector3, AnglesAndLengths) {
  EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3(1, 0, 1)), 45.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f, 1e-4f);
  // 1e-4 radians is 0.0057 degrees. The cosine differs from 1 by only 5e-9, which a float rounds
  // away, so an angle taken from a float cosine would come out as 0.
  EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 0.005729578f, 1e-6f);
  EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
  EXPECT_NEAR(Vector2::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f, 1e-4f);

  EXPECT_EQ(Vector3(3, 0, 4).magnitude(), 5.0f);
  EXPECT_VEC_NEAR(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f), 1e-6f);
  // Too short to give a dependable direction, so the result is zero and not a unit vector.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
  Vector3 v(0, 0, 9);
  v.Normalize();
  EXPECT_EQ(v, Vector3::forward);
  EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero);
}

TEST(Vector3, MovementAndProjectionHelpers) {
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  // The target is 3 away and the step is 5: the move stops on the target instead of passing it.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(1, 2, 2), 5), Vector3(1, 2, 2));
  EXPECT_VEC_NEAR(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4), 1e-5f);
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 1), 5), Vector3(0, 1, 1));
  // The length of the second vector cancels out: 15 / 25 * 5 = 3.
  EXPECT_VEC_NEAR(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 5, 0)), Vector3(0, 3, 0), 1e-6f);
  EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3::zero), Vector3::zero);
  EXPECT_VEC_NEAR(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::up), Vector3(2, 0, 4), 1e-6f);
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 1.5f), Vector3::one);
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 1.5f), Vector3::one * 1.5f);
  EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 0, -1)), Vector3(2, 0, -3));
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 0, 3)), Vector3(1, 0, 3));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 0, 3)), Vector3(2, 5, 3));

  // Direction turns at constant rate, length blends linearly.
  const Vector3 half = Vector3::Slerp(Vector3::forward, Vector3::right * 2.0f, 0.5f);
  EXPECT_NEAR(half.magnitude(), 1.5f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(half, Vector3::forward), 45.0f, 1e-3f);
  // Opposite directions leave the plane of the turn open, so only the angle is checked, not the
  // side it passes.
  EXPECT_NEAR(Vector3::Angle(Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f), Vector3::forward), 90.0f, 1e-3f);
}

TEST(Vector3, SmoothDampFollowsTheScalarFormula) {
  // Same step as the scalar hand computation in MathfTest, along x: 0 -> 10, smoothTime 1, dt 0.1.
  Vector3 velocity;
  const Vector3 out = Vector3::SmoothDamp(Vector3::zero, Vector3(10, 0, 0), velocity, 1, 0.1f);
  EXPECT_VEC_NEAR(out, Vector3(0.1726341f, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(velocity, Vector3(3.2757886f, 0, 0), 1e-5f);

  // The speed cap limits the whole vector, not each axis.
  velocity = Vector3::zero;
  const Vector3 target(30, 0, 40);  // 50 away; cap 2 * smoothTime 1 = a change of 2
  const Vector3 capped = Vector3::SmoothDamp(Vector3::zero, target, velocity, 1, 2, 0.1f);
  // 0.0345268 is a fifth of the 0.1726341 above, as the change is held to 2 instead of 10. Capping
  // each axis would allow 2 on both x and z and lose the 3:4 direction.
  EXPECT_VEC_NEAR(capped, target.normalized() * 0.0345268f, 1e-5f);

  // Only 0.01 from the target at speed 50, where an undamped step would cover 5: the result must
  // stop exactly on the target and the velocity must be cleared, or the next step would carry on
  // past it.
  velocity = Vector3(0, 0, 50);
  EXPECT_EQ(Vector3::SmoothDamp(Vector3(0, 0, 9.99f), Vector3(0, 0, 10), velocity, 0.1f, 0.1f),
            Vector3(0, 0, 10));
  EXPECT_EQ(velocity, Vector3::zero);
}

TEST(Vector, ConversionsAndIndexing) {
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(Vector3(Vector2(1, 2), 5), Vector3(1, 2, 5));
  EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
  EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));

  Vector3 v(1, 2, 3);
  v[2] = 7;
  EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
  Vector4 w(1, 2, 3, 4);
  w[3] = 0;
  EXPECT_EQ(w, Vector4(1, 2, 3, 0));
  v += Vector3::one;
  v *= 2;
  // (1, 2, 7) plus one is (2, 3, 8), then doubled.
  EXPECT_EQ(v, Vector3(4, 6, 16));
  EXPECT_EQ(-v / 2, Vector3(-2, -3, -8));
  EXPECT_NE(v, Vector3(4, 6, 16.0001f));
}

}  // namespace
}  // namespace cw
