#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace cw {

// A 4x4 transform: object-to-world matrices, camera views and projections. Column vectors
// (M * v), stored column-major as m[column * 4 + row]; read it as m(row, column).
// A default-constructed matrix is the identity.
struct Matrix4x4 {
  float m[16];

  constexpr Matrix4x4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
          c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

  static const Matrix4x4 identity, zero;

  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  // Column-major index, 0..15.
  constexpr float& operator[](int index) { return m[index]; }
  constexpr float operator[](int index) const { return m[index]; }

  constexpr Vector4 GetColumn(int i) const {
    return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
  }
  constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
  constexpr void SetColumn(int i, const Vector4& c) {
    m[i * 4] = c.x;
    m[i * 4 + 1] = c.y;
    m[i * 4 + 2] = c.z;
    m[i * 4 + 3] = c.w;
  }
  constexpr void SetRow(int i, const Vector4& r) {
    m[i] = r.x;
    m[4 + i] = r.y;
    m[8 + i] = r.z;
    m[12 + i] = r.w;
  }

  // Scale first, then rotate, then translate.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  // Camera-to-world matrix of an eye at eye looking at target; its inverse is the view matrix.
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up);

  // Projections map view space, where the camera sits at the origin looking down +z with y up and
  // x right (the inverse of its world matrix, no flip), to OpenGL clip space: x and y in -1..1,
  // depth -1 at the near plane and +1 at the far plane, w = view z for perspective.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // The zero matrix when singular.
  Matrix4x4 inverse() const;
  // Inverse of an affine matrix whose upper 3x3 is a rotation times a scale (its columns at
  // right angles, as in any TRS matrix): the transpose over the squared column lengths, with
  // the translation taken back. Exact only for such matrices; a skewed one (a non-uniform
  // scale above a rotation) needs inverse(). Falls back to inverse() when a column is too
  // short to invert, so a singular matrix still gives the zero matrix.
  Matrix4x4 inverseTRS() const;
  Matrix4x4 transpose() const;
  float determinant() const;

  // Full transform with the divide by w.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform: ignores the bottom row.
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Upper 3x3 only: directions, no translation.
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
            m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
  // Rotation of a TRS matrix, read from its forward and up columns.
  Quaternion rotation() const;
  // Column lengths; x turns negative when the matrix mirrors (negative determinant).
  Vector3 lossyScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
          a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
          a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
          a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    if (a.m[i] != b.m[i]) return false;
  }
  return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

}  // namespace cw
