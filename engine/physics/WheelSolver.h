#pragma once
// The wheel solver: one wheel's suspension and tyre work for a physics step. StepWheel finds
// the ground and pushes the body; the pieces below it are plain functions over numbers, so
// the tyre model can be tested and reasoned about without a world.

#include <cmath>
#include <span>

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelRayShapes.h"

namespace cw {

class PhysicsWorld;
class Rigidbody;

// Below this contact speed (m/s) a braked wheel holds an anchored contact point.
inline constexpr float kWheelStaticSpeed = 0.3f;
// Smallest speed (m/s) in the slip denominators, so slips stay calm when parking.
inline constexpr float kWheelSlipMinSpeed = 1.0f;

// What the solver keeps for one wheel between steps.
struct WheelState {
  float angularVelocity = 0.0f;  // rad/s about the axle, positive rolls forward
  float spinAngle = 0.0f;        // degrees, for the pose
  float extension = 0.0f;        // wheel centre below the mounting point, 0..suspensionDistance
  bool grounded = false;
  WheelHit hit;            // its collider is kept in `ground`, which reads null once it is gone
  Ptr<Collider> ground;
  // Where the ground was met last step, to spot a step in the ground.
  float lastHitDistance = -1.0f;
  // Steps left in which the ground is found with a sweep instead of the ray.
  int sweepSteps = 0;
  // Steps until the next probe ahead of the tyre.
  int probeCountdown = 0;
  // Static-friction mode: the contact point held in place.
  bool anchored = false;
  Vector3 anchor;
  // The wheel's place on its body (its object's axes in the body's space), its sprung mass and
  // the layout they were worked out for.
  Vector3 bodyMount;             // mounting point in the body's space
  Vector3 bodyUp = Vector3::up;  // the suspension axis (the wheel's up) in the body's space
  Vector3 bodyForward = Vector3::forward;  // the wheel's rolling direction, unsteered, in the body's space
  Vector3 bodyRight = Vector3::right;      // its axle, unsteered, in the body's space
  float sprungMass = 0.0f;
  float layoutBodyMass = -1.0f;
  unsigned layoutGeneration = 0;
  // The wheel's rolling direction and axle in the body's space, turned by the steer angle they
  // were last worked out for (degrees), kept while the angle and the layout stand.
  float steerDegrees = 0.0f;
  Vector3 steerForward = Vector3::forward;
  Vector3 steerAxle = Vector3::right;
};

// ---- The pieces of the step, as plain functions ----

// Suspension force (N, pushing the body away from the ground) for a compression (m, 0 =
// fully extended) and its rate (m/s, positive compressing). The spring is taken implicitly
// over the step against the wheel's sprung mass, so a stiff spring cannot overshoot at a
// coarse step; at rest it still settles exactly at a sag of m·g/k below the target position.
inline float SuspensionForce(const JointSpring& spring, float suspensionDistance, float compression,
                             float compressionSpeed, float gravityAlongSuspension, float sprungMass, float dt) {
  // Implicit in the compression over the step: the force is taken at the end-of-step state
  // the body would reach under gravity and this force, against the sprung mass.
  const float stretch = compression - spring.targetPosition * suspensionDistance;
  const float rate = spring.spring * dt + spring.damper;
  const float predicted = compressionSpeed + dt * gravityAlongSuspension;
  const float force = (spring.spring * stretch + rate * predicted) / (1.0f + rate * dt / Mathf::Max(sprungMass, 1e-3f));
  return Mathf::Max(force, 0.0f);
}

// Normalised slips of both curves combined on a friction ellipse: each curve is read at the
// combined slip and shares it in proportion to its own part, so a wheel that spins or locks
// has little sideways grip left. Returns the grip (force per newton of load) along each axis,
// signed like the slips.
inline Vector2 CombinedGrip(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, float forwardSlip,
                            float sidewaysSlip) {
  const float nx = forward.extremumSlip > 0.0f ? forwardSlip / forward.extremumSlip : 0.0f;
  const float ny = sideways.extremumSlip > 0.0f ? sidewaysSlip / sideways.extremumSlip : 0.0f;
  const float n = std::sqrt(nx * nx + ny * ny);
  if (n < 1e-6f) return Vector2::zero;
  return {forward.Evaluate(n * forward.extremumSlip) * forward.stiffness * (nx / n),
          sideways.Evaluate(n * sideways.extremumSlip) * sideways.stiffness * (ny / n)};
}

// The slip at which the curve's rising branch gives `grip` (before stiffness).
float SlipForGrip(const WheelFrictionCurve& curve, float grip);

// Turns the wheel speed by `change` toward zero, never across it (a brake holds, never reverses).
float BrakeTowardZero(float angularVelocity, float change);

struct TyreInput {
  float load = 0.0f;          // N
  float forwardSpeed = 0.0f;  // contact-patch velocity over the ground, m/s
  float sideSpeed = 0.0f;
  float angularVelocity = 0.0f;
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;
  float dampingRate = 0.0f;
  float radius = 0.5f;
  float inertia = 1.0f;     // kg·m²
  float sprungMass = 1.0f;  // kg of body behind this contact, along the forward direction
  float sideMass = 0.0f;    // the same sideways; 0 takes sprungMass
};

struct TyreOutput {
  float forwardForce = 0.0f;  // N on the body along the wheel's forward direction
  float sideForce = 0.0f;     // N on the body along its sideways direction
  float angularVelocity = 0.0f;
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
};

// Rolling tyre: slips, combined friction and the wheel's spin over one step. The spin takes
// motor, tyre reaction, damping and brake together; the tyre never pushes the contact past
// rolling (or the body's side velocity past zero) within a step, which keeps a light wheel
// under a heavy body stable at any step.
TyreOutput SolveTyre(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, const TyreInput& in,
                     float dt);

// Static-friction mode: the force (forward, sideways; N) that holds the contact patch at its
// anchor, cancelling its velocity and pulling back its offset (m) from the anchor, limited to
// an ellipse of `maxForce` (forward, sideways), against the mass (forward, sideways; kg) the
// patch answers with. Sets `slid` when the limit cut in: the anchor then follows the tyre.
Vector2 AnchorForce(const Vector2& offset, const Vector2& velocity, const Vector2& patchMass, const Vector2& maxForce,
                    float dt, bool& slid);

// The mass the contact patch answers with along `direction` when every wheel of the body
// pushes it in proportion to its sprung mass: the sprung mass, less what the body's roll and
// pitch give way. The forces act at the force application point (`applyHeight` along `up`
// from the centre of mass) while the patch sits `contactHeight` along it, so a push below the
// centre of mass also swings the patch; a wheel that cancelled the patch's speed with its
// sprung mass alone would overshoot, and past twice the speed the body rolls itself up.
// `inertia` is the body's principal moments in its axes; `up` and `direction` are given in
// those axes too, so a wheel turns its up axis into them once for both directions.
inline float PatchMass(float sprungMass, float bodyMass, const Vector3& inertia, const Vector3& up,
                       const Vector3& direction, float applyHeight, float contactHeight) {
  // A push J at height a turns the body by J·(a up × d)/I, which moves a patch at height c
  // by that turn × (c up × d): the patch gains J·(1/M + a·c·(up × d)·I⁻¹·(up × d)) in all.
  // Only the heights count: the wheels' loads balance about the centre of mass, so their
  // pushes add no turn from their places across the ground.
  const Vector3 lever = Vector3::Cross(up, direction);
  const float turn = lever.x * lever.x / Mathf::Max(inertia.x, 1e-6f) +
                     lever.y * lever.y / Mathf::Max(inertia.y, 1e-6f) +
                     lever.z * lever.z / Mathf::Max(inertia.z, 1e-6f);
  // A push above the centre of mass would swing the patch against it; that only ever slows
  // the correction, so the sprung mass stands there.
  const float swing = Mathf::Max(applyHeight * contactHeight * turn, 0.0f);
  return sprungMass / (1.0f + Mathf::Max(bodyMass, 0.0f) * swing);
}

// ---- The step ----

// The body a vehicle's wheels push, read once for all of them: its pose, velocities and mass
// frame stand still while the wheels step (their forces are gathered and applied after), so
// every wheel reads the same figures the body's accessors would give it.
struct WheelBodyFrame {
  Rigidbody* body = nullptr;
  Vector3 position;            // the body's origin in the world, m
  // The body's own axes in the world (unit; the columns of its rotation matrix), so that each
  // wheel turns its vectors between the body and the world with nine products, not a rotation.
  Vector3 right, up, forward;
  Vector3 centreOfMass;        // in the world, m
  Vector3 velocity;            // of the centre of mass, m/s
  Vector3 angularVelocity;     // rad/s, world axes
  Vector3 inertia;             // principal moments in the body's axes, kg·m²
  float mass = 0.0f;           // kg
  // What the wheels push with this step: the sum of their forces (N) and of those forces'
  // moments about the centre of mass (N·m), handed to the body once after the last wheel.
  Vector3 force = Vector3::zero;
  Vector3 torque = Vector3::zero;
  bool pushed = false;  // a wheel pushed (the sums may still be zero)

  // A vector in the body's axes turned into the world's, and back.
  Vector3 ToWorld(const Vector3& v) const { return right * v.x + up * v.y + forward * v.z; }
  Vector3 ToBody(const Vector3& v) const {
    return {Vector3::Dot(v, right), Vector3::Dot(v, up), Vector3::Dot(v, forward)};
  }
  Vector3 PointVelocity(const Vector3& point) const {
    return velocity + Vector3::Cross(angularVelocity, point - centreOfMass);
  }
  void PushAt(const Vector3& push, const Vector3& point) {
    force += push;
    torque += Vector3::Cross(point - centreOfMass, push);
    pushed = true;
  }
};

// The frame of `body` as it stands now, with nothing pushed yet.
WheelBodyFrame ReadWheelBody(Rigidbody& body);

// Works out the wheel's place on its body and its sprung mass again (after wheels were switched
// on or off, or the body's mass changed). Not a per-step cost: it walks the body's wheels.
void RefreshWheelLayout(WheelCollider& wheel);

// Whether the wheels' layout on the body has changed since `reach` was worked out.
bool WheelReachStale(const WheelReach& reach, const Rigidbody& body);

// Brings the layout of each active wheel of `run` (one body's wheels) up to date and works out
// where their rays may go in the body's frame. Not a per-step cost.
void RefreshWheelReach(std::span<WheelCollider* const> run, Rigidbody& body, WheelReach& reach);

// The box in the world that holds every ray the vehicle's wheels may cast for the ground this
// step (down the suspension, and the probe ahead of the tyre), from the body's frame.
void WheelReachInWorld(const WheelReach& reach, const WheelBodyFrame& frame, float dt, Vector3& min, Vector3& max);

// Runs one wheel for a physics step: ground, suspension, tyre, spin; gathers its push on the
// body in `frame` (the caller hands the sum to the body). Called by the physics world for every
// active wheel after FixedUpdate, once the wheels' reach is current.
void StepWheel(PhysicsWorld& world, WheelCollider& wheel, WheelBodyFrame& frame, float dt);

}  // namespace cw
