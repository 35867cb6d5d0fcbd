/*
 * Steps, limits, projects, measures and smooths 2D vectors. SignedAngle puts a sign on Angle, and
 * both SmoothDamp overloads end in the shared SmoothDampVector template, which also updates the
 * caller's velocity.
 */
#include "engine/math/Vector2.h"

#include "engine/math/SmoothDampVector.h"

#include "engine/math/Mathf.h"

namespace cw {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 d = target - current;
  const float distance = d.magnitude();
  // Returns target itself, so arrival can be tested with ==, and keeps a zero distance out of the
  // division. A negative delta fails the second test and moves away from target.
  if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
  return current + d * (maxDistanceDelta / distance);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vector2 Vector2::Project(const Vector2& v, const Vector2& onNormal) {
  const float sqr = Dot(onNormal, onNormal);
  if (sqr < 1e-15f) return zero;
  return onNormal * (Dot(v, onNormal) / sqr);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  if (std::sqrt(from.sqrMagnitude() * to.sqrMagnitude()) < 1e-15f) return 0.0f;
  const float cross = from.x * to.y - from.y * to.x;
  // Cross and dot both scale with the two lengths, so atan2 needs no normalised input.
  return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return detail::SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}


Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float deltaTime) {
  // With an infinite limit the length test in ClampMagnitude is never true, so the gap to the
  // target is not shortened.
  return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
}

}  // namespace cw
