#pragma once
// The AI driver's rules as plain functions over numbers: the obstacle rays' angles and their
// steering, the speed factor under the cap, the pedals near a waypoint and behind a followed
// target, and the cornering brake. Speeds in km/h, distances in metres, angles in degrees.
// DVS_AICarController applies them every physics step; tests check them without a world.

#include <array>

namespace cw::ai {

// The five ray angles, in casting order: 0, ⌊a/3⌋, ⌊a⌋, −⌊a⌋, −⌊a/3⌋ (whole degrees).
std::array<int, 5> RayAngles(float raycastAngle);

// Steering away from one counted hit on the ray at `angle` (none from the centre ray): a hit
// on the right (positive angle) steers left, harder the nearer it is.
float ObstacleSteer(int angle, float hitDistance, float raycastLength);

// Full throttle up to 90 % of the cap, falling linearly to 0 at the cap (1 below zero speed).
float SpeedFactor(float speed, float maximumSpeed);

struct Pedals {
  float throttle = 0.0f;
  float brake = 0.0f;
};

// Toward a waypoint `distance` away: within `radius` × speed / 30 its target speed governs.
bool WaypointGoverns(float distance, float radius, float speed);
Pedals WaypointPedals(float distance, float radius, float targetSpeed, float speed, float speedFactor);

// Behind a followed target `distance` away, keeping `stopDistance`: inside the reach
// (1 + 4 × clamp01(speed / 50)) × stopDistance the throttle falls and the brake rises.
float FollowReach(float speed, float stopDistance);
Pedals FollowPedals(float distance, float stopDistance, float speed, float speedFactor);

// Path steering from the desired velocity's sideways share: limited to −1..1, then past ±0.4
// it snaps to full lock.
float PathSteer(float sideways);

// Above 30 km/h a third of the path steering's size moves from throttle to brake.
void Cornering(float pathSteer, float speed, Pedals& pedals);

}  // namespace cw::ai
