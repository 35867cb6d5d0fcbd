#pragma once
// The damage rules as plain functions over numbers: how hard a hit counts, how far a vertex or
// a wheel moves with its distance from the hit, how much strength a part or a lamp loses. The
// damage record applies them to meshes, wheels, parts and lamps.

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"

namespace cw::damage_model {

inline constexpr float kMaximumImpulse = 10.0f;  // a hit never counts for more

// A collision's impulse (N·s) as the damage counts it: tenths of a thousand newton-seconds,
// scaled by the other body's mass in tonnes when it has one (otherMassKg < 0: no body).
inline float CollisionImpulse(float impulseLength, float otherMassKg) {
  float impulse = impulseLength / 10000.0f;
  if (otherMassKg >= 0.0f) impulse *= otherMassKg / 1000.0f;
  return impulse;
}

// Below `minimum` a hit does nothing, above kMaximumImpulse it counts as that; a NaN or
// negative impulse counts as nothing.
inline float ClampImpulse(float impulse, float minimum) {
  if (!(impulse >= minimum)) return 0.0f;
  return std::min(impulse, kMaximumImpulse);
}

// 1 at the hit, 0 at `radius` and beyond.
inline float Falloff(float distance, float radius) {
  if (!(radius > 0.0f)) return 0.0f;
  return 1.0f - std::clamp(distance / radius, 0.0f, 1.0f);
}

// A vertex's push (mesh units) toward the vehicle's middle: multiplier × impulse / 10 at the hit.
inline float VertexPush(float distance, float radius, float impulse, float multiplier) {
  return Falloff(distance, radius) * impulse * (multiplier / 10.0f);
}

// `moved` kept within `limit` of `original` (limit <= 0: no limit); an offset too short to
// have a direction puts it back on `original`.
inline Vector3 LimitOffset(const Vector3& moved, const Vector3& original, float limit) {
  if (!(limit > 0.0f)) return moved;
  const Vector3 offset = moved - original;
  const float length = offset.magnitude();
  if (length <= limit) return moved;
  if (!(length > 1e-5f)) return original;
  return original + offset * (limit / length);
}

// How far (m) a wheel is knocked, from the squared distance between the hit and the wheel: the
// ratio of squares halves the push at the edge of the radius.
inline float WheelPush(float sqrDistance, float radius, float impulse, float multiplier) {
  const float k = multiplier * impulse / 30.0f;
  return k * (1.0f - 0.5f * std::clamp(sqrDistance / (radius * radius), 0.0f, 1.0f));
}

// Strength left after a hit of a part (perImpulse 10) or a lamp (perImpulse 20), from the
// squared distance between the hit and it.
inline float StrengthAfterHit(float strength, float perImpulse, float multiplier, float impulse, float sqrDistance,
                              float radius) {
  const float share = 1.0f - 0.5f * std::clamp(sqrDistance / (radius * radius), 0.0f, 1.0f);
  return std::max(0.0f, strength - perImpulse * multiplier * impulse * share);
}

}  // namespace cw::damage_model
