/*
 * Blends, steps, projects, measures and smooths 3D vectors. Slerp clamps its factor and leaves the
 * work to SlerpUnclamped, ProjectOnPlane subtracts what Project finds, and SignedAngle adds a side
 * to Angle. Both SmoothDamp overloads end in the template shared with Vector2.
 */
#include "engine/math/Vector3.h"

#include "engine/math/SmoothDampVector.h"

#include "engine/math/Mathf.h"

namespace cw {

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float lengthA = a.magnitude(), lengthB = b.magnitude();
  // A vector this short has no usable direction, so the blend is a straight line.
  if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
  const Vector3 dirA = a / lengthA, dirB = b / lengthB;
  const float length = lengthA + (lengthB - lengthA) * t;
  // Rounding can push the dot of two unit vectors just past 1, where acos returns NaN.
  const float cosTheta = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
  // What remains of dirB without its share along dirA: the second axis of the plane in which the
  // turn happens.
  Vector3 perpendicular = dirB - dirA * cosTheta;
  if (perpendicular.sqrMagnitude() < 1e-12f) {
    // Nearly equal directions leave too little perpendicular to normalise, and a straight blend is
    // as good over so small an angle.
    if (cosTheta > 0.0f) return LerpUnclamped(dirA, dirB, t).normalized() * length;
    // Opposite directions: any great circle will do; prefer one through up or right.
    perpendicular = Cross(dirA, Mathf::Abs(dirA.y) < 0.99f ? Vector3::up : Vector3::right);
  }
  perpendicular.Normalize();
  const float angle = std::acos(cosTheta) * t;
  // From forward to right at t = 0.5 the angle is 45 degrees, giving about (0.707, 0, 0.707).
  return (dirA * std::cos(angle) + perpendicular * std::sin(angle)) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 d = target - current;
  const float distance = d.magnitude();
  // Covers the zero distance before the division; a negative delta skips the arrival test and
  // backs away from target.
  if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
  return current + d * (maxDistanceDelta / distance);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqr = Dot(onNormal, onNormal);
  if (sqr < 1e-15f) return zero;
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  // For a nearly zero planeNormal, Project returns zero and v comes back whole.
  return v - Project(v, planeNormal);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  if (std::sqrt(from.sqrMagnitude() * to.sqrMagnitude()) < 1e-15f) return 0.0f;
  // atan2 keeps small angles exact where acos of a dot product would not.
  return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // The cross product points along axis for a positive turn and against it for a negative one, so
  // its dot with axis supplies the sign.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return detail::SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}


Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime) {
  return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
}

}  // namespace cw
