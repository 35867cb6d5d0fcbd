#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace cw {
namespace {

const Vector3 kRight = Vector3::right, kUp = Vector3::up, kForward = Vector3::forward;

struct RotateCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

// Left-hand rule about each axis, and the z-then-x-then-y order: a wrong order sends the
// combined rows elsewhere (Euler(0, 90, 90) * right would be back with y applied first).
TEST(QuaternionEuler, RotatesBasisVectorsAsExpected) {
  const RotateCase cases[] = {
      {{0, 90, 0}, kForward, kRight},
      {{0, 90, 0}, kRight, Vector3::back},
      {{0, -90, 0}, kForward, Vector3::left},
      {{0, 180, 0}, kForward, Vector3::back},
      {{90, 0, 0}, kForward, Vector3::down},
      {{90, 0, 0}, kUp, kForward},
      {{0, 0, 90}, kRight, kUp},
      {{0, 0, 90}, kUp, Vector3::left},
      {{0, 90, 90}, kRight, kUp},         // roll right -> up, then yaw leaves up alone
      {{90, 0, 90}, kRight, kForward},    // roll right -> up, then pitch up -> forward
      {{90, 90, 0}, kRight, Vector3::back},  // pitch leaves right, yaw right -> back
      {{90, 90, 0}, kForward, Vector3::down},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.euler));
    EXPECT_VEC_NEAR(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f);
  }
}

TEST(QuaternionEuler, KnownComponentsAndComposition) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(yaw.x, 0.0f, 1e-7f);
  EXPECT_NEAR(yaw.y, 0.70710678f, 1e-6f);
  EXPECT_NEAR(yaw.z, 0.0f, 1e-7f);
  EXPECT_NEAR(yaw.w, 0.70710678f, 1e-6f);

  const Quaternion composed = Quaternion::AngleAxis(45, kUp) * Quaternion::AngleAxis(30, kRight) *
                              Quaternion::AngleAxis(60, kForward);
  const Quaternion euler = Quaternion::Euler(30, 45, 60);
  EXPECT_NEAR(euler.x, composed.x, 1e-6f);
  EXPECT_NEAR(euler.y, composed.y, 1e-6f);
  EXPECT_NEAR(euler.z, composed.z, 1e-6f);
  EXPECT_NEAR(euler.w, composed.w, 1e-6f);
}

TEST(QuaternionEuler, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 725, 0}, {0, 5, 0}},
      {{100, 0, 0}, {80, 180, 180}},   // past the pole: same rotation, pitch back in range
      {{90, 30, 20}, {90, 10, 0}},     // looking down: only yaw - roll matters
      {{-90, 30, 20}, {270, 50, 0}},   // looking up: only yaw + roll matters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.in));
    const Quaternion q = Quaternion::Euler(c.in);
    EXPECT_VEC_NEAR(q.eulerAngles(), c.out, 2e-3f);
    EXPECT_ROT_NEAR(Quaternion::Euler(q.eulerAngles()), q, 1e-3f);
  }
}

TEST(QuaternionEuler, RoundTripHoldsNearThePoles) {
  for (float pitch : {-90.0f, -89.999f, -89.9f, -45.0f, 0.0f, 60.0f, 89.99f, 89.9999f, 90.0f}) {
    for (float yaw : {-170.0f, -30.0f, 0.0f, 75.0f, 180.0f}) {
      for (float roll : {-120.0f, 0.0f, 15.0f}) {
        const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
        const Vector3 e = q.eulerAngles();
        for (float a : {e.x, e.y, e.z}) {
          EXPECT_GE(a, 0.0f);
          EXPECT_LT(a, 360.0f);
        }
        EXPECT_ROT_NEAR(Quaternion::Euler(e), q, 1e-3f) << pitch << " " << yaw << " " << roll;
      }
    }
  }
}

// The short forms are the long ones' very numbers: the vehicle step relies on that to stay as
// it was. Poles included, where the yaw takes the roll, and an unnormalised quaternion.
TEST(QuaternionEuler, YawAndAboutUpAreTheGeneralFormsExactly) {
  for (float pitch : {-90.0f, -89.9999f, -30.0f, 0.0f, 45.0f, 90.0f}) {
    for (float yaw : {-170.0f, -30.0f, -0.0f, 0.0f, 75.0f, 180.0f, 359.9f}) {
      for (float roll : {-120.0f, 0.0f, 15.0f}) {
        const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
        EXPECT_EQ(q.yawDegrees(), q.eulerAngles().y) << pitch << " " << yaw << " " << roll;
        const Quaternion scaled(q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f);
        EXPECT_EQ(scaled.yawDegrees(), scaled.eulerAngles().y) << pitch << " " << yaw << " " << roll;
      }
      const Quaternion up = Quaternion::AboutUp(yaw), axis = Quaternion::AngleAxis(yaw, kUp),
                       euler = Quaternion::Euler(0.0f, yaw, 0.0f);
      for (const Quaternion& other : {axis, euler}) {
        EXPECT_FLOAT_EQ(up.x, other.x);  // only the sign of a zero may differ
        EXPECT_EQ(up.y, other.y) << yaw;
        EXPECT_FLOAT_EQ(up.z, other.z);
        EXPECT_EQ(up.w, other.w) << yaw;
      }
    }
  }
}

TEST(Quaternion, RotatesVectorsAndComposesRightToLeft) {
  // A third of a turn about the diagonal cycles the axes.
  const Quaternion cycle = Quaternion::AngleAxis(120, Vector3(1, 1, 1));
  EXPECT_VEC_NEAR(cycle * kRight, kUp, 1e-5f);
  EXPECT_VEC_NEAR(cycle * kUp, kForward, 1e-5f);

  const Quaternion a = Quaternion::Euler(10, 70, -25), b = Quaternion::AngleAxis(33, Vector3(1, 2, 3));
  const Vector3 v(0.3f, -2.0f, 5.0f);
  EXPECT_VEC_NEAR((a * b) * v, a * (b * v), 1e-5f);
  EXPECT_NEAR((a * v).magnitude(), v.magnitude(), 1e-5f);
  EXPECT_VEC_NEAR(Quaternion::Inverse(a) * (a * v), v, 1e-5f);
  EXPECT_VEC_NEAR(Quaternion::identity * v, v, 0.0f);
  EXPECT_ROT_NEAR(Quaternion::AngleAxis(50, Vector3::zero), Quaternion::identity, 0.0f);
}

TEST(Quaternion, ToAngleAxisRecoversTheRotation) {
  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(70, Vector3(0, 2, 2)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-4f);
  EXPECT_VEC_NEAR(axis, Vector3(0, 0.70710678f, 0.70710678f), 1e-5f);

  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::right);
}

TEST(Quaternion, LookRotation) {
  EXPECT_VEC_NEAR(Quaternion::LookRotation(kRight).eulerAngles(), Vector3(0, 90, 0), 1e-3f);
  EXPECT_VEC_NEAR(Quaternion::LookRotation(Vector3::back).eulerAngles(), Vector3(0, 180, 0), 1e-3f);
  // Forward kept, up turned onto right: a negative roll.
  const Quaternion rolled = Quaternion::LookRotation(kForward, kRight);
  EXPECT_VEC_NEAR(rolled * kUp, kRight, 1e-5f);
  EXPECT_VEC_NEAR(rolled.eulerAngles(), Vector3(0, 0, 270), 1e-3f);

  // Up that is not perpendicular to forward is straightened, keeping its side.
  const Vector3 f(1, 0, 1), up(0.2f, 1, 0);
  const Quaternion q = Quaternion::LookRotation(f, up);
  EXPECT_VEC_NEAR(q * kForward, f.normalized(), 1e-5f);
  EXPECT_NEAR(Vector3::Dot(q * kUp, f), 0.0f, 1e-5f);
  EXPECT_GT(Vector3::Dot(q * kUp, up), 0.9f);

  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  for (const Vector3& vertical : {Vector3(0, 3, 0), Vector3(0, -1, 0)}) {
    const Quaternion look = Quaternion::LookRotation(vertical);
    EXPECT_VEC_NEAR(look * kForward, vertical.normalized(), 1e-5f);
    EXPECT_NEAR(Quaternion::Dot(look, look), 1.0f, 1e-5f);
  }
  EXPECT_VEC_NEAR(Quaternion::LookRotation(kUp).eulerAngles(), Vector3(270, 0, 0), 1e-3f);
}

TEST(Quaternion, FromToRotation) {
  EXPECT_VEC_NEAR(Quaternion::FromToRotation(kRight * 2.0f, kUp * 5.0f) * kRight, kUp, 1e-5f);
  const Vector3 a(1, 2, -3), b(-4, 0.5f, 2);
  EXPECT_VEC_NEAR(Quaternion::FromToRotation(a, b) * a.normalized(), b.normalized(), 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::FromToRotation(a, b)),
              Vector3::Angle(a, b), 1e-3f);
  // Opposite directions still give a half turn.
  for (const Vector3& v : {kForward, kRight, kUp}) {
    EXPECT_VEC_NEAR(Quaternion::FromToRotation(v, -v) * v, -v, 1e-5f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(kUp, kUp), Quaternion::identity);
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, kUp), Quaternion::identity);
}

TEST(Quaternion, SlerpLerpAndRotateTowards) {
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  EXPECT_ROT_NEAR(Quaternion::Slerp(Quaternion::identity, yaw90, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::Slerp(Quaternion::identity, yaw90, 2.0f), yaw90, 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::Slerp(Quaternion::identity, yaw90, -1.0f), Quaternion::identity, 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::SlerpUnclamped(Quaternion::identity, Quaternion::Euler(0, 40, 0), 1.5f),
                  Quaternion::Euler(0, 60, 0), 1e-3f);
  // The shorter arc, whichever sign the end quaternion carries: 10 -> 350 passes through 0.
  const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
  const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_ROT_NEAR(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity, 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::Slerp(a, negB, 0.5f), Quaternion::identity, 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::Lerp(a, negB, 0.5f), Quaternion::identity, 1e-3f);
  const Quaternion lerped = Quaternion::Lerp(Quaternion::identity, Quaternion::Euler(70, 20, 0), 0.3f);
  EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);

  EXPECT_ROT_NEAR(Quaternion::RotateTowards(Quaternion::identity, yaw90, 30), Quaternion::Euler(0, 30, 0), 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::RotateTowards(Quaternion::identity, yaw90, 200), yaw90, 0.0f);
}

TEST(Quaternion, AngleAndEquality) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 170, 0), Quaternion::Euler(0, -170, 0)), 20.0f, 1e-3f);
  // Small angles stay accurate (an acos of the dot product would read 0 here).
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);

  const Quaternion q = Quaternion::Euler(20, 30, 40);
  const Quaternion negQ(-q.x, -q.y, -q.z, -q.w);
  EXPECT_TRUE(q == negQ);
  EXPECT_NEAR(Quaternion::Angle(q, negQ), 0.0f, 1e-3f);
  EXPECT_TRUE(q != Quaternion::Euler(20, 31, 40));
}

}  // namespace
}  // namespace cw
