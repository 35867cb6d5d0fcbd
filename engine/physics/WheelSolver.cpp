#include "engine/physics/WheelSolver.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

namespace {

// Fraction of the anchor offset pulled back each step (a soft position correction).
constexpr float kAnchorPull = 0.2f;

}  // namespace

float SlipForGrip(const WheelFrictionCurve& curve, float grip) {
  if (curve.extremumValue <= 0.0f || grip <= 0.0f) return 0.0f;
  const float g = Mathf::Min(grip / curve.extremumValue, 1.0f);
  return curve.extremumSlip * (1.0f - std::sqrt(1.0f - g));
}

float BrakeTowardZero(float angularVelocity, float change) {
  if (std::fabs(angularVelocity) <= change) return 0.0f;
  return angularVelocity > 0.0f ? angularVelocity - change : angularVelocity + change;
}

TyreOutput SolveTyre(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, const TyreInput& in,
                     float dt) {
  TyreOutput out;
  const float inertia = Mathf::Max(in.inertia, 1e-4f);
  const float damping = 1.0f + dt * Mathf::Max(in.dampingRate, 0.0f) / inertia;
  const float brakeChange = dt * Mathf::Max(in.brakeTorque, 0.0f) / inertia;
  // The wheel's speed this step without the tyre: motor, damping, brake.
  const float free = BrakeTowardZero((in.angularVelocity + dt * in.motorTorque / inertia) / damping, brakeChange);
  if (in.load <= 0.0f) {
    out.angularVelocity = free;
    return out;
  }

  const float denominator = Mathf::Max(std::fabs(in.forwardSpeed), kWheelSlipMinSpeed);
  const float mass = Mathf::Max(in.sprungMass, 1e-3f);
  const float rawSlip = (free * in.radius - in.forwardSpeed) / denominator;
  out.sidewaysSlip = in.sideSpeed / denominator;

  // The forward force that would bring the patch to rolling within this step, wheel and
  // body both responding. A brake that holds the wheel makes it as heavy as the body: then
  // rolling means stopping the body, unless the brake gives way first.
  const float wheelCompliance = in.radius * in.radius / (inertia * damping);
  const float unbraked = (in.angularVelocity + dt * in.motorTorque / inertia) / damping;
  float wheelSpeed = free;
  float needed = 0.0f;
  bool resolved = false;
  if (free == 0.0f) {
    needed = -in.forwardSpeed * mass / dt;
    resolved = std::fabs(unbraked - dt * in.radius * needed / (inertia * damping)) <= brakeChange;
    if (!resolved) wheelSpeed = unbraked - Mathf::Sign(in.forwardSpeed) * brakeChange;
  }
  if (!resolved) needed = (wheelSpeed * in.radius - in.forwardSpeed) / (dt * (wheelCompliance + 1.0f / mass));
  const float curveForce = forward.Evaluate(rawSlip) * forward.stiffness * in.load;
  float wanted = Mathf::Sign(needed) * curveForce;
  out.forwardSlip = rawSlip;
  if (std::fabs(needed) <= curveForce) {
    // The tyre grips: its slip is the one the curve needs for that force.
    wanted = needed;
    const float grip = forward.stiffness > 0.0f ? std::fabs(needed) / (forward.stiffness * in.load) : 0.0f;
    out.forwardSlip = Mathf::Sign(needed) * SlipForGrip(forward, grip);
  }

  const Vector2 grip = CombinedGrip(forward, sideways, out.forwardSlip, out.sidewaysSlip);
  const float maxForward = std::fabs(grip.x) * in.load;
  out.forwardForce = Mathf::Clamp(wanted, -maxForward, maxForward);
  const float sideMass = in.sideMass > 0.0f ? in.sideMass : mass;
  const float sideLimit = std::fabs(in.sideSpeed) * sideMass / dt;
  out.sideForce = -Mathf::Sign(grip.y) * Mathf::Min(std::fabs(grip.y) * in.load, sideLimit);

  const float torque = in.motorTorque - in.radius * out.forwardForce;
  out.angularVelocity = BrakeTowardZero((in.angularVelocity + dt * torque / inertia) / damping, brakeChange);
  return out;
}

Vector2 AnchorForce(const Vector2& offset, const Vector2& velocity, const Vector2& patchMass, const Vector2& maxForce,
                    float dt, bool& slid) {
  const float massX = Mathf::Max(patchMass.x, 1e-3f);
  const float massY = Mathf::Max(patchMass.y, 1e-3f);
  Vector2 force{-massX * (velocity.x / dt + kAnchorPull * offset.x / (dt * dt)),
                -massY * (velocity.y / dt + kAnchorPull * offset.y / (dt * dt))};
  slid = false;
  if (maxForce.x <= 0.0f || maxForce.y <= 0.0f) {
    slid = true;
    return Vector2::zero;
  }
  const float ex = force.x / maxForce.x;
  const float ey = force.y / maxForce.y;
  const float e = std::sqrt(ex * ex + ey * ey);
  if (e > 1.0f) {
    force.x /= e;
    force.y /= e;
    slid = true;
  }
  return force;
}

}  // namespace cw
