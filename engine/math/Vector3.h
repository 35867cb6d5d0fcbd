/*
 * Provides the 3D float vector and the axis constants that fix the world's directions. It builds
 * on Vector2, with conversions both ways that must be written out. Component arithmetic is
 * constexpr and in place; spherical blending, stepping, projection, angles and damping are only
 * declared here. Quaternion rotation uses Cross and the operators, so a sign changed there changes
 * rotations too.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace cw {

// A 3D point or direction in the left-handed world: x right, y up, z forward.
struct Vector3 {
  // Keep x, y and z adjacent and in this order: the navigation code passes the address of x to
  // Recast and Detour as an array of three floats.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  // z may be left out, so a two-argument vector lies in the z = 0 plane.
  constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
  // Explicit, so a 2D value never turns into a 3D one unnoticed. y stays y: a ground position
  // needs its second component moved to z by hand.
  explicit constexpr Vector3(const Vector2& v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}
  // Drops z.
  explicit constexpr operator Vector2() const { return {x, y}; }

  // Defined after the struct, once the type is complete.
  static const Vector3 zero, one, up, down, left, right, forward, back;

  // Checked by assert alone; with NDEBUG defined an index other than 0 or 1 reads z.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Enough for comparing lengths, without the square root; the other side must be squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Zero for vectors shorter than 1e-5.
  Vector3 normalized() const {
    const float m = magnitude();
    // The threshold keeps a near-zero length out of the division, so callers can get a zero vector
    // back and not a unit one.
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // s is a copy, so dividing a vector by one of its own components uses the original value
  // throughout.
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  // For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 at right
  // angles, -1 when opposite.
  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // The usual component formula; in this left-handed world Cross(up, forward) == right.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  // Not limited to the segment: t = 2 lands as far beyond b as b is from a.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Clamps t first, so the result stays between a and b.
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // Spherical interpolation of direction, linear of length (t clamped to 0..1).
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  // A t outside 0..1 carries on along the same arc, and the length goes on changing at the same
  // rate.
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Returns target exactly once it is within maxDistanceDelta, so repeated calls arrive and do not
  // overshoot.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Vectors already within maxLength come back unchanged; maxLength must not be negative.
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  // onNormal may have any length; a nearly zero one gives zero.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // The part of v lying in the plane through the origin; together with Project it adds up to v
  // again.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle in degrees, positive when turning from -> to is a positive (left-hand rule) turn about
  // axis: SignedAngle(forward, right, up) == 90.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // Multiplies matching components; the result is a vector, unlike Dot.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // normal must have unit length. (1, -1, 0) off up has dot -1, so f is 2 and the result is (1, 1,
  // 0).
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& normal) {
    const float f = -2.0f * Dot(normal, inDirection);
    return {f * normal.x + inDirection.x, f * normal.y + inDirection.y, f * normal.z + inDirection.z};
  }
  // The caller owns velocity and must carry it from call to call; it is reset to zero when the
  // motion would pass target.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Exact on all three components; a NaN component makes a vector unequal even to itself.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

// Inline constexpr, so including this header in many sources still yields one object for each
// constant.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

}  // namespace cw
