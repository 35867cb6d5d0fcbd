/*
 * Provides the 2D float vector that the 3D and 4D vectors convert from and to. Small arithmetic is
 * constexpr and defined in place, while stepping, projection, angles and damping are only declared
 * here. Lengths feed normalized, and Lerp clamps its factor before handing over to LerpUnclamped.
 */
#pragma once

#include <cassert>
#include <cmath>

namespace cw {

// A 2D point or direction (screen positions, UI, touch deltas, texture coordinates).
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  // Only declared here, because a constexpr member of the struct's own type cannot be initialised
  // until the struct is complete; the values follow below it.
  static const Vector2 zero, one, up, down, left, right;

  // The range check is an assert, so with NDEBUG defined an index other than 0 reads y.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root; compare it with a squared length.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Zero for vectors shorter than 1e-5.
  Vector2 normalized() const {
    const float m = magnitude();
    // Dividing by a tiny length would magnify rounding noise. (3, 4) has length 5 and becomes
    // (0.6, 0.8).
    return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // s is taken by value, so v /= v.x divides both components by the original x.
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  }
  // A t outside 0..1 runs on past the ends: from 2 to 6 at t = 1.5 gives 8.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    // Both comparisons are false for a NaN t, which therefore passes through into the result.
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // Moves at most maxDistanceDelta along the straight line and lands exactly on target when it is
  // within that distance.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  // Keeps the direction and shortens the length to maxLength, which must not be negative as the
  // test compares squares.
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  // The part of v along onNormal, which need not have unit length; zero when onNormal is nearly
  // zero.
  static Vector2 Project(const Vector2& v, const Vector2& onNormal);
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // Positive when to lies counter-clockwise of from.
  static float SignedAngle(const Vector2& from, const Vector2& to);
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // Works on each component alone, so the result can match neither input: Min of (1, 5) and (3, 2)
  // is (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  // normal must have unit length. (1, -1) against (0, 1) has dot -1, so f is 2 and the result is
  // (1, 1).
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& normal) {
    const float f = -2.0f * Dot(normal, inDirection);
    return {f * normal.x + inDirection.x, f * normal.y + inDirection.y};
  }
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // velocity is both input and output: keep one per smoothed value and pass it back on the next
  // call. A deltaTime that is not positive returns current and leaves velocity alone.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float deltaTime);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// Exact comparison without tolerance, so results of different calculations may differ by rounding.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace cw
