/*
 * Lets test failures show vectors and quaternions as readable numbers and compares them within a
 * tolerance. The macros at the end hand the argument texts and values to the predicates, which
 * build the failure message through the printers.
 */
#pragma once
// Near-equality checks and printers for the math tests.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace cw {

// The printers must stay in the namespace of the types they print, since gtest finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace test {

// Measures the length of the difference, not each component, so tol is a radius. A NaN makes the
// comparison false and so fails the check. The unnamed third string is the text of the tolerance.
inline ::testing::AssertionResult VecNear(const char* ae, const char* be, const char*,
                                          const Vector3& a, const Vector3& b, float tol) {
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ae << " = " << ::testing::PrintToString(a) << " vs " << be
                                       << " = " << ::testing::PrintToString(b);
}

// Same rotation (q and -q alike), within tolDegrees.
inline ::testing::AssertionResult RotNear(const char* ae, const char* be, const char*,
                                          const Quaternion& a, const Quaternion& b,
                                          float tolDegrees) {
  const float angle = Quaternion::Angle(a, b);
  if (angle <= tolDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ae << " = " << ::testing::PrintToString(a) << " vs " << be
                                       << " = " << ::testing::PrintToString(b) << ", " << angle
                                       << " degrees apart";
}

}  // namespace test
}  // namespace cw

// The fully qualified names let the macros work from any namespace, and extra text can be streamed
// onto them with <<.
#define EXPECT_VEC_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::cw::test::VecNear, a, b, tol)
#define EXPECT_ROT_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::cw::test::RotNear, a, b, tol)
