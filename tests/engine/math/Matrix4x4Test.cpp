/*
 * Checks the storage layout of the matrix, building it from and splitting it into position,
 * rotation and scale, its inverse, and the projection and camera matrices. Vectors are columns, so
 * in a product the rightmost matrix acts first. The view looks along +z, and a camera matrix maps
 * camera space to world space, so its inverse is the view matrix.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"

namespace cw {
namespace {

// Compares the flat storage, so a reported element i is row i % 4 of column i / 4: element 13 is
// row 1, column 3.
void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tol) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

TEST(Matrix4x4, StorageIsColumnMajor) {
  Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  // The call operator takes row first, then column, so (0, 3) is m[12].
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(t.GetRow(1), Vector4(0, 1, 0, 2));
  EXPECT_EQ(t.transpose().GetRow(3), Vector4(1, 2, 3, 1));
  // A row is spread over the columns: its first value lands in m[3], the w of column 0.
  t.SetRow(3, Vector4(5, 6, 7, 8));
  EXPECT_EQ(t.GetColumn(0).w, 5.0f);
  EXPECT_EQ(Matrix4x4(), Matrix4x4::identity);
}

TEST(Matrix4x4, TrsMatchesScaleThenRotateThenTranslate) {
  const Vector3 position(1, 2, 3), scale(2, 3, 4);
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Matrix4x4 m = Matrix4x4::TRS(position, yaw, scale);
  // (1,1,1) scaled is (2,3,4); a quarter yaw turns (x,y,z) into (z,y,-x): (4,3,-2); then +position.
  EXPECT_VEC_NEAR(m.MultiplyPoint3x4(Vector3(1, 1, 1)), Vector3(5, 5, 1), 1e-5f);
  // MultiplyPoint also divides by w, which is 1 for a TRS matrix, so both versions agree.
  EXPECT_VEC_NEAR(m.MultiplyPoint(Vector3(1, 1, 1)), Vector3(5, 5, 1), 1e-5f);
  // Directions ignore the translation, so this is the result above without the position added.
  EXPECT_VEC_NEAR(m.MultiplyVector(Vector3(1, 1, 1)), Vector3(4, 3, -2), 1e-5f);

  const Quaternion q = Quaternion::Euler(25, -40, 70);
  const Matrix4x4 general = Matrix4x4::TRS(position, q, scale);
  ExpectMatrixNear(general, Matrix4x4::Translate(position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(scale), 1e-5f);
  const Vector3 p(0.5f, -1.5f, 2.0f);
  EXPECT_VEC_NEAR(general.MultiplyPoint3x4(p), position + q * Vector3::Scale(scale, p), 1e-5f);

  // Zero tolerance, as the position is expected back unchanged from the last column.
  EXPECT_VEC_NEAR(general.GetPosition(), position, 0.0f);
  EXPECT_ROT_NEAR(general.rotation(), q, 1e-3f);
  EXPECT_VEC_NEAR(general.lossyScale(), scale, 1e-5f);
  // A mirror shows up as a negative x scale and leaves the rotation readable.
  const Matrix4x4 mirrored = Matrix4x4::TRS(position, q, Vector3(-2, 3, 4));
  // The determinant is negative for any odd number of flipped axes and cannot tell which one was
  // flipped. The input therefore mirrors x, the axis the sign is reported on.
  EXPECT_VEC_NEAR(mirrored.lossyScale(), Vector3(-2, 3, 4), 1e-5f);
  EXPECT_ROT_NEAR(mirrored.rotation(), q, 1e-3f);
}

TEST(Matrix4x4, InverseRoundTrips) {
  const Matrix4x4 trs = Matrix4x4::TRS(Vector3(4, -2, 9), Quaternion::Euler(10, 200, -35), Vector3(0.5f, 2, 3));
  // Both orders are checked, because rounding differs between the two products.
  ExpectMatrixNear(trs * trs.inverse(), Matrix4x4::identity, 1e-5f);
  ExpectMatrixNear(trs.inverse() * trs, Matrix4x4::identity, 1e-5f);
  const Vector3 p(1, 2, 3);
  EXPECT_VEC_NEAR(trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f);
  // Rotation and translation contribute a factor of 1, which leaves the product of the scales, 3.
  EXPECT_NEAR(trs.determinant(), 0.5f * 2 * 3, 1e-5f);

  // A projection exercises the full 4x4 path, bottom row included.
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
  ExpectMatrixNear(projection * projection.inverse(), Matrix4x4::identity, 1e-4f);

  // A zero scale cannot be undone, and the inverse of such a matrix is the zero matrix.
  EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToGlClipSpace) {
  const float fov = 60, aspect = 2, zNear = 1, zFar = 100;
  const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
  // MultiplyPoint includes the divide by w, so depth runs from -1 at the near plane to 1 at the
  // far plane.
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zNear)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zFar)).z, 1.0f, 1e-5f);
  EXPECT_EQ((p * Vector4(0, 0, 10, 1)).w, 10.0f);  // w is the view depth
  // Corners of the frustum at depth 10 land on the edges of the screen.
  const float halfHeight = 10.0f * std::tan(fov * 0.5f * 3.14159265f / 180.0f);
  const Vector3 corner = p.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, 10));
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-5f);

  // Arguments run left, right, bottom, top, near, far; the two opposite corners below fix all six.
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 50);
  EXPECT_VEC_NEAR(o.MultiplyPoint(Vector3(-4, -2, 0.5f)), Vector3(-1, -1, -1), 1e-5f);
  EXPECT_VEC_NEAR(o.MultiplyPoint(Vector3(4, 2, 50)), Vector3(1, 1, 1), 1e-5f);
}

TEST(Matrix4x4, LookAtGivesTheCameraWorldMatrix) {
  const Matrix4x4 camera = Matrix4x4::LookAt(Vector3(0, 0, -10), Vector3::zero);
  // The camera sits 10 behind the origin facing it, so the origin must appear at depth +10 in view
  // space.
  const Matrix4x4 view = camera.inverse();
  EXPECT_VEC_NEAR(view.MultiplyPoint3x4(Vector3::zero), Vector3(0, 0, 10), 1e-5f);
  const Matrix4x4 side = Matrix4x4::LookAt(Vector3(10, 0, 0), Vector3::zero);
  // Looking down -x from +x: world forward is on the camera's right.
  EXPECT_VEC_NEAR(side.inverse().MultiplyVector(Vector3::forward), Vector3::right, 1e-5f);
}

}  // namespace
}  // namespace cw
