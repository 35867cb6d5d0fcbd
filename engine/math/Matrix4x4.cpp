/*
 * Builds 4x4 transforms, multiplies and inverts them, and reads rotation and scale back out.
 * Rotate and LookAt go through TRS, while the other builders fill in a matrix that starts as the
 * identity or as zero, and rely on that start for the entries they leave alone. inverse() handles
 * general matrices through shared 2x2 minors; inverseTRS() is a shorter path for rotation, scale
 * and translation, and hands over to inverse() when a column cannot be inverted.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

// Expands q into a rotation matrix, one column per axis, and multiplies each column by its scale.
// The expansion holds for a unit quaternion; q is not normalized here.
Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {Vector4(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f) * s.x,
          Vector4(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f) * s.y,
          Vector4(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f) * s.z,
          Vector4(p, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r;
  r.SetColumn(3, Vector4(v, 1.0f));
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 r;
  r(0, 0) = v.x;
  r(1, 1) = v.y;
  r(2, 2) = v.z;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  // up need not be at right angles to the view direction, because LookRotation rebuilds it from
  // the other two axes.
  return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = zFar - zNear;
  // Starting from zero leaves the last diagonal entry at 0, so w is view z alone; the identity
  // would add 1 to it.
  Matrix4x4 r = zero;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 the two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
  // / 3 = 1. Near and far must differ.
  r(2, 2) = (zFar + zNear) / depth;
  r(2, 3) = -2.0f * zFar * zNear / depth;
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  // The identity's bottom row keeps w at 1, so the divide changes nothing.
  Matrix4x4 r;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  // Moves the middle of the range to 0: left 0 and right 200 give scale 0.01 and offset -1, so x =
  // 200 lands on 1.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

namespace {

// 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse.
struct Minors {
  // s comes from rows 0 and 1, c from rows 2 and 3. Equal numbers mean equal column pairs, in the
  // order 01, 02, 03, 12, 13, 23.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;
  // Each s is paired with the c of the two columns it does not use, such as s0 (columns 0 and 1)
  // with c5 (columns 2 and 3).
  float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors ComputeMinors(const Matrix4x4& a) {
  Minors n{};
  n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  return n;
}

}  // namespace

float Matrix4x4::determinant() const { return ComputeMinors(*this).determinant(); }

Matrix4x4 Matrix4x4::inverse() const {
  const Minors n = ComputeMinors(*this);
  const float det = n.determinant();
  // Compared with exactly 0 because small determinants can be valid: a uniform scale of 0.01 gives
  // about 0.000001. The finite check catches overflow and NaN.
  if (det == 0.0f || !std::isfinite(det)) return zero;
  const float k = 1.0f / det;
  const Matrix4x4& a = *this;
  Matrix4x4 b;
  // Cofactors, transposed, over the determinant. The first two columns of the result use the c
  // minors and the last two the s minors; the signs alternate like a chessboard.
  b(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
  b(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
  b(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
  b(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
  b(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
  b(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
  b(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
  b(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
  b(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
  b(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
  b(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
  b(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
  b(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
  b(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
  b(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
  b(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
  return b;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
  }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 v = *this * Vector4(p, 1.0f);
  // With w at 0 there is no finite point to divide down to, so the undivided x, y and z are
  // returned.
  if (v.w == 0.0f) return {v.x, v.y, v.z};
  const float k = 1.0f / v.w;
  return {v.x * k, v.y * k, v.z * k};
}

Quaternion Matrix4x4::rotation() const {
  // Columns 2 and 1 are the rotated z and y axes. LookRotation normalizes them, so positive scale
  // drops out.
  return Quaternion::LookRotation(static_cast<Vector3>(GetColumn(2)),
                                  static_cast<Vector3>(GetColumn(1)));
}

Vector3 Matrix4x4::lossyScale() const {
  const Vector3 c0 = static_cast<Vector3>(GetColumn(0));
  const Vector3 c1 = static_cast<Vector3>(GetColumn(1));
  const Vector3 c2 = static_cast<Vector3>(GetColumn(2));
  // The sign shows that a mirror exists but not on which axis, so x carries it: a scale of (2, -3,
  // 4) reads back as (-2, 3, 4).
  const float mirror = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f ? -1.0f : 1.0f;
  return {c0.magnitude() * mirror, c1.magnitude(), c2.magnitude()};
}

Matrix4x4 Matrix4x4::inverseTRS() const {
  const float l0 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
  const float l1 = m[4] * m[4] + m[5] * m[5] + m[6] * m[6];
  const float l2 = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
  const float k0 = 1.0f / l0, k1 = 1.0f / l1, k2 = 1.0f / l2;
  // A zero-length column makes its reciprocal infinite, which sends the matrix to the general
  // path.
  if (!std::isfinite(k0) || !std::isfinite(k1) || !std::isfinite(k2)) return inverse();
  // The bottom row is never written below; it stays 0, 0, 0, 1 from the identity.
  Matrix4x4 b;
  // Row i of the inverse is column i over its squared length.
  b.m[0] = m[0] * k0, b.m[4] = m[1] * k0, b.m[8] = m[2] * k0;
  // Dividing by the squared length both normalizes the column and undoes its scale: (0, 2, 0) over
  // 4 gives 0.5.
  b.m[1] = m[4] * k1, b.m[5] = m[5] * k1, b.m[9] = m[6] * k1;
  b.m[2] = m[8] * k2, b.m[6] = m[9] * k2, b.m[10] = m[10] * k2;
  const float tx = m[12], ty = m[13], tz = m[14];
  // The inverse translation is -(inverse 3x3 * t), so the nine entries above have to be filled
  // first.
  b.m[12] = -(b.m[0] * tx + b.m[4] * ty + b.m[8] * tz);
  b.m[13] = -(b.m[1] * tx + b.m[5] * ty + b.m[9] * tz);
  b.m[14] = -(b.m[2] * tx + b.m[6] * ty + b.m[10] * tz);
  return b;
}

// With column vectors, a * b applies b first and then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r = Matrix4x4::zero;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
      r(row, column) = sum;
    }
  }
  return r;
}

}  // namespace cw
