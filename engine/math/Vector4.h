/*
 * Provides the four-component float vector, with w treated like any other component in lengths,
 * dots and blends. It is built from Vector2 or Vector3 and narrows back only by explicit
 * conversion. Everything is defined in place, including MoveTowards and Project, so it needs no
 * source file of its own.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace cw {

// A four-component vector: homogeneous points, matrix columns and rows, packed parameters.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  // Omitted components are 0, so a homogeneous point needs its w of 1 given explicitly.
  constexpr Vector4(float x, float y, float z = 0.0f, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
  // w has no default here: 1 makes a point that a matrix translates, 0 a direction that it does
  // not.
  constexpr Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
  explicit constexpr Vector4(const Vector2& v, float z = 0.0f, float w = 0.0f)
      : x(v.x), y(v.y), z(z), w(w) {}
  // Drops w (no divide).
  explicit constexpr operator Vector3() const { return {x, y, z}; }
  // Drops both z and w.
  explicit constexpr operator Vector2() const { return {x, y}; }

  // Declared only, since the type is still incomplete here.
  static const Vector4 zero, one;

  // The assert is the sole range check; with NDEBUG defined an index outside 0 to 2 reads w.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Includes w, so the point (0, 0, 0, 1) has length 1.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  // Zero for vectors shorter than 1e-5.
  Vector4 normalized() const {
    const float m = magnitude();
    // Scales all four components to unit length; this is not the perspective divide, which would
    // make w equal to 1.
    return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  constexpr Vector4& operator+=(const Vector4& o) {
    x += o.x; y += o.y; z += o.z; w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(const Vector4& o) {
    x -= o.x; y -= o.y; z -= o.z; w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  // s is a copy, so v /= v.w divides all four by the original w, the last one becoming 1 for a
  // finite non-zero w.
  constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Counts the difference in w as well; two homogeneous points with equal w get their plain 3D
  // distance.
  static float Distance(const Vector4& a, const Vector4& b) {
    const Vector4 d(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    return d.magnitude();
  }
  // t is free to leave 0..1 and then extrapolates; w is blended like the rest.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  // Limits t to 0..1 before blending.
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 d(target.x - current.x, target.y - current.y, target.z - current.z,
                    target.w - current.w);
    const float distance = d.magnitude();
    // Landing on target exactly ends a series of steps cleanly, and the zero test protects the
    // division below. A negative delta moves away from target.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    const float f = maxDistanceDelta / distance;
    return {current.x + d.x * f, current.y + d.y * f, current.z + d.z * f, current.w + d.w * f};
  }
  static Vector4 Project(const Vector4& v, const Vector4& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    // A nearly zero onNormal has no direction to project on; the empty braces give the all-zero
    // default.
    if (sqr < 1e-15f) return {};
    // Dividing by the squared length makes up for an onNormal that is not of unit length.
    const float f = Dot(v, onNormal) / sqr;
    return {onNormal.x * f, onNormal.y * f, onNormal.z * f, onNormal.w * f};
  }
  // Component-wise product, for example to apply a separate factor to each packed parameter.
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // Each component is chosen by itself, so Min and Max of two corners give the corners of the box
  // around them.
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z,
            a.w < b.w ? a.w : b.w};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z,
            a.w > b.w ? a.w : b.w};
  }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Exact, with no tolerance. Vectors that stand for the same homogeneous point at different w
// compare unequal.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

// Initialised here because the struct is complete from this point on.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace cw
