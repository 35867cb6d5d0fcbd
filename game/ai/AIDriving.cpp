/*
 * Stateless arithmetic behind the AI driver: each result depends on the arguments alone.
 * SpeedFactor's result is passed to the pedal functions as a throttle multiplier, and Cornering
 * then shifts the pedals they return. Throttle and brake can leave 0..1 here;
 * DVS_AICarController::FinishMoving clamps them.
 */
#include "game/ai/AIDriving.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace cw::ai {

std::array<int, 5> RayAngles(float raycastAngle) {
  const int full = static_cast<int>(std::floor(raycastAngle));
  const int third = static_cast<int>(std::floor(raycastAngle / 3.0f));
  // Floored before negating, so left and right match: 25 gives 0, 8, 25, -25, -8.
  return {0, third, full, -full, -third};
}

float ObstacleSteer(int angle, float hitDistance, float raycastLength) {
  if (angle == 0 || raycastLength <= 0.0f) return 0.0f;
  const float sign = angle > 0 ? 1.0f : -1.0f;
  return -sign * (1.0f - Mathf::Clamp01(hitDistance / raycastLength));
}

float SpeedFactor(float speed, float maximumSpeed) {
  if (maximumSpeed <= 0.0f) return 0.0f;
  const float ratio = speed / maximumSpeed;
  if (ratio < 0.0f) return 1.0f;
  return Mathf::Clamp01(10.0f - 10.0f * Mathf::Clamp01(ratio));
}

// At zero speed this is false at any distance, so a standing vehicle gets throttle to pull away.
bool WaypointGoverns(float distance, float radius, float speed) { return distance < radius * speed / 30.0f; }

Pedals WaypointPedals(float distance, float radius, float targetSpeed, float speed, float speedFactor) {
  const bool near = WaypointGoverns(distance, radius, speed);
  return {(near ? Mathf::Clamp01(targetSpeed - speed) : 1.0f) * speedFactor,
          near ? Mathf::Clamp01(speed - targetSpeed) : 0.0f};
}

float FollowReach(float speed, float stopDistance) {
  return (1.0f + 4.0f * Mathf::Clamp01(speed / 50.0f)) * stopDistance;
}

Pedals FollowPedals(float distance, float stopDistance, float speed, float speedFactor) {
  if (distance >= FollowReach(speed, stopDistance)) return {speedFactor, 0.0f};
  const float share = stopDistance > 0.0f ? Mathf::Clamp01(distance / stopDistance) : 1.0f;
  // At 0.9 of stopDistance this gives 0.4 × speedFactor and brake 0.5; below 5/6 the throttle
  // turns negative.
  return {(6.0f * share - 5.0f) * speedFactor, 5.0f - 5.0f * share};
}

float PathSteer(float sideways) {
  float s = Mathf::Clamp(sideways, -1.0f, 1.0f);
  if (s > 0.4f) s = 1.0f;
  if (s < -0.4f) s = -1.0f;
  return s;
}

void Cornering(float pathSteer, float speed, Pedals& pedals) {
  if (speed <= 30.0f) return;
  const float c = std::fabs(pathSteer) / 3.0f;
  // Full lock adds 0.33 brake, past the 0.25 above which FinishMoving cuts the throttle.
  pedals.throttle -= c;
  pedals.brake += c;
}

}  // namespace cw::ai
