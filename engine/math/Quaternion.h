#pragma once

#include "engine/math/Vector3.h"

namespace cw {

// A rotation as a unit quaternion. Left-handed: a positive angle turns clockwise as seen from the
// tip of the axis looking back at the origin, so AngleAxis(90, up) * forward == right. Euler angles are in
// degrees and apply z, then x, then y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) *
// AngleAxis(z, forward). A default-constructed quaternion is the identity.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static const Quaternion identity;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Each angle in [0, 360). Pitch comes back in [0, 90] or [270, 360); at pitch +-90 the roll
  // is folded into the yaw and z is 0.
  Vector3 eulerAngles() const;
  // eulerAngles().y alone (the same number), without working out pitch and roll.
  float yawDegrees() const;

  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // AngleAxis(degrees, Vector3::up) and Euler(0, degrees, 0), without normalising the axis or
  // the sines and cosines of zero angles.
  static Quaternion AboutUp(float degrees);
  // Angle in [0, 360]; axis is right for the identity.
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // The shortest rotation taking the direction of from to the direction of to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Rotation whose forward is forward and whose up is as close to up as it can be. Identity for
  // a zero forward; when forward is parallel to up, the shortest turn from forward is used.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Quaternion Inverse(const Quaternion& q);
  // Degrees between two rotations, in [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Both interpolate along the shorter arc.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalized component-wise blend: cheaper than Slerp, not constant speed.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);

  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }
};

// a * b rotates by b first, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part.
  const Vector3 u(q.x, q.y, q.z);
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// Same rotation: q and -q are equal. The tolerance (|dot| > 1 - 1e-6) admits differences of up
// to about 0.16 degrees.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  const float d = Quaternion::Dot(a, b);
  return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace cw
