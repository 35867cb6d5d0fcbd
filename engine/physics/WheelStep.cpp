// The wheel's physics step: find the ground under the tyre, run suspension and tyre, push the
// body. The tyre model itself is in WheelSolver.cpp.
//
// Ground: one ray down the suspension axis each step, read as the plane it hits, so on a slope
// the tyre's round edge touches where it really would (exact for flat ground of any tilt). A
// ray cannot see a step coming, so the wheel sweeps a sphere of its radius instead while a cue
// says the ground is not one plane under the tyre: the hit normal leans far from the wheel's
// up axis, the hit distance jumped since the last step, or an occasional probe ray at the
// tyre's leading edge meets ground off the plane.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSolver.h"

namespace cw {

namespace {

// Hit normals leaning further than this from the wheel's up axis (cos 20°) call for a sweep.
constexpr float kLeanCosine = 0.94f;
// The hit distance may move this fraction of the radius per step (plus the body's own travel)
// before it counts as a step in the ground.
constexpr float kJumpFraction = 0.1f;
// A probe that meets ground this far (m) off the plane under the wheel calls for a sweep.
constexpr float kProbeTolerance = 0.02f;
// Steps between probes of a rolling wheel; the probe looks as far ahead as the tyre rolls in
// that time, past its leading edge.
constexpr int kProbeInterval = 4;
// Below this speed (m/s) a wheel does not probe: nothing new comes under it.
constexpr float kProbeSpeed = 0.5f;
// Steps a cue keeps the sweep on after its last sign of uneven ground.
constexpr int kSweepHold = 8;
// Fraction of a bottomed-out suspension's penetration removed each step.
constexpr float kBumpStopPull = 0.2f;

// The wheel's rolling direction and axle in the body's space for the steer angle it has now:
// its own forward and right turned about its up axis.
void SteerInBody(WheelState& s, float steerDegrees) {
  s.steerDegrees = steerDegrees;
  const float angle = steerDegrees * Mathf::Deg2Rad;
  const float sine = std::sin(angle), cosine = std::cos(angle);
  s.steerForward = s.bodyForward * cosine + s.bodyRight * sine;
  s.steerAxle = s.bodyRight * cosine - s.bodyForward * sine;
}

// The spin angle kept within a turn either way, as fmod by 360 has it (which leaves an angle
// already within a turn as it is).
float WrapSpin(float degrees) { return std::fabs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f); }

struct GroundContact {
  float centreDistance = 0.0f;  // wheel centre below the mounting point (negative: pressed past it)
  float rayDistance = -1.0f;    // what the axis ray measured, for the next step's jump cue
  Vector3 point;
  Vector3 normal;
  Collider* collider = nullptr;
};

// The wheel centre's distance below `mount` at which a tyre disc of `radius` spinning about
// `axle` rests on the plane through `point` with `normal`, given that the ray down the
// suspension met that plane at `rayDistance`. Also gives the touching point.
bool RestOnPlane(const Vector3& mount, const Vector3& up, const Vector3& axle, float radius, float rayDistance,
                 const Vector3& normal, GroundContact& contact) {
  const float upness = Vector3::Dot(normal, up);
  if (upness < 0.1f) return false;  // a wall, not ground
  Vector3 inWheelPlane = normal - axle * Vector3::Dot(normal, axle);
  const float reach = inWheelPlane.magnitude();
  contact.centreDistance = rayDistance - radius * reach / upness;
  const Vector3 centre = mount - up * contact.centreDistance;
  contact.point = reach > 1e-5f ? centre - inWheelPlane * (radius / reach) : centre - up * radius;
  contact.normal = normal;
  return true;
}

// Sweeps a sphere of the tyre's radius down the suspension, from a radius above the mount so
// that a tyre already pressed onto an edge still finds it. The sweep is taken where the mount
// will be at the end of the step (`lead` is its travel across the suspension axis), so a tyre
// meets an edge in the step that would carry it into it, not one step late.
bool SweepGround(PhysicsWorld& world, const Rigidbody* body, const Vector3& mount, const Vector3& lead,
                 const Vector3& up, float radius, float reach, GroundContact& contact) {
  RaycastHit hit;
  const Vector3 start = mount + lead + up * radius;
  if (!world.SphereCastIgnoring(start, radius, -up, reach + radius, LayerMask::kDefaultRaycastLayers, body, hit)) {
    return false;
  }
  if (Vector3::Dot(hit.normal, up) < 0.1f) return false;
  contact.centreDistance = hit.distance - radius;
  contact.point = hit.point;
  contact.normal = hit.normal;
  contact.collider = hit.collider;
  return true;
}

// Finds where the tyre meets the ground this step; false in the air.
bool FindGround(PhysicsWorld& world, WheelCollider& wheel, WheelState& s, const Rigidbody* body,
                const Vector3& mount, const Vector3& up, const Vector3& forward, const Vector3& axle,
                const Vector3& mountVelocity, float dt, GroundContact& contact) {
  const float radius = wheel.radius;
  const float travelSpeed = Vector3::Dot(mountVelocity, forward);
  const float verticalSpeed = Vector3::Dot(mountVelocity, up);
  const Vector3 lead = (mountVelocity - up * verticalSpeed) * dt;
  const float travel = Mathf::Max(wheel.suspensionDistance, 0.0f);
  // Long enough for a tyre on a steep plane at full droop.
  const float reach = travel + radius * 1.5f;
  RaycastHit hit;
  const bool rayHit =
      world.RaycastIgnoring(mount, -up, reach, LayerMask::kDefaultRaycastLayers, body, hit) &&
      RestOnPlane(mount, up, axle, radius, hit.distance, hit.normal, contact);
  bool uneven = false;
  if (rayHit) {
    contact.collider = hit.collider;
    contact.rayDistance = hit.distance;
    const float allowedJump = kJumpFraction * radius + std::fabs(verticalSpeed) * dt;
    uneven = Vector3::Dot(hit.normal, up) < kLeanCosine ||
             (s.lastHitDistance >= 0.0f && std::fabs(hit.distance - s.lastHitDistance) > allowedJump);
  } else if (s.lastHitDistance >= 0.0f) {
    uneven = true;  // the ground fell away: the tyre may still sit on an edge
  }

  if (std::fabs(travelSpeed) > kProbeSpeed && --s.probeCountdown <= 0) {
    s.probeCountdown = kProbeInterval;
    const float ahead = radius + std::fabs(travelSpeed) * dt * kProbeInterval;
    const Vector3 probeFrom = mount + forward * (travelSpeed > 0.0f ? ahead : -ahead);
    RaycastHit probe;
    const bool probeHit = world.RaycastIgnoring(probeFrom, -up, reach, LayerMask::kDefaultRaycastLayers, body, probe);
    if (probeHit != rayHit) {
      uneven = true;
    } else if (probeHit) {
      // Where the plane under the wheel would put the ground below the probe.
      const float expected = Vector3::Dot(probeFrom - hit.point, hit.normal) / Vector3::Dot(up, hit.normal);
      uneven = uneven || std::fabs(probe.distance - expected) > kProbeTolerance;
    }
  }
  if (uneven) s.sweepSteps = kSweepHold;

  if (s.sweepSteps > 0) {
    --s.sweepSteps;
    GroundContact swept;
    if (SweepGround(world, body, mount, lead, up, radius, reach, swept)) {
      // Where the ground is not one plane the plane read off the ray can be anything; the
      // sphere (a little wider than the tyre) is the safe answer.
      swept.rayDistance = contact.rayDistance;
      contact = swept;
      return contact.centreDistance <= travel;
    }
  }
  return rayHit && contact.centreDistance <= travel;
}

}  // namespace

void RefreshWheelLayout(WheelCollider& wheel) {
  WheelState& s = *wheel.wheelState();
  s.layoutGeneration = WheelCollider::layoutGeneration();
  Rigidbody* body = wheel.attachedRigidbody();
  if (!body) {
    s.sprungMass = 0.0f;
    s.layoutBodyMass = -1.0f;
    return;
  }
  const Transform* bodyTransform = body->transform();
  s.bodyMount = bodyTransform->InverseTransformPoint(wheel.transform()->TransformPoint(wheel.center));
  const Quaternion inBody = Quaternion::Inverse(bodyTransform->rotation()) * wheel.transform()->rotation();
  s.bodyUp = inBody * Vector3::up;
  s.bodyForward = inBody * Vector3::forward;
  s.bodyRight = inBody * Vector3::right;
  SteerInBody(s, wheel.steerAngle);
  s.layoutBodyMass = body->mass();

  // Loads that balance the weight about the centre of mass with the least spread between
  // wheels: load_i = a + b·x_i + c·z_i over the wheels' places in the body's ground plane.
  const Vector3 com = body->centerOfMass();
  double n = 0, sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
  for (const WheelCollider* other : body->GetComponentsInChildren<WheelCollider>()) {
    if (!other->isActiveAndEnabled() || other->attachedRigidbody() != body) continue;
    const Vector3 p = bodyTransform->InverseTransformPoint(other->transform()->TransformPoint(other->center)) - com;
    n += 1;
    sx += p.x;
    sz += p.z;
    sxx += p.x * p.x;
    sxz += p.x * p.z;
    szz += p.z * p.z;
  }
  const double m = body->mass();
  const double det = n * (sxx * szz - sxz * sxz) - sx * (sx * szz - sxz * sz) + sz * (sx * sxz - sxx * sz);
  if (n < 3 || std::fabs(det) < 1e-9 * (n * n * n + 1.0)) {
    s.sprungMass = static_cast<float>(n > 0 ? m / n : m);  // a line of wheels: an even split
    return;
  }
  // Cramer's rule for [n sx sz; sx sxx sxz; sz sxz szz]·(a b c) = (m 0 0).
  const double a = m * (sxx * szz - sxz * sxz) / det;
  const double b = -m * (sx * szz - sxz * sz) / det;
  const double c = m * (sx * sxz - sxx * sz) / det;
  const Vector3 p = s.bodyMount - com;
  s.sprungMass = static_cast<float>(std::fmax(a + b * p.x + c * p.z, 0.0));
}

WheelBodyFrame ReadWheelBody(Rigidbody& body) {
  WheelBodyFrame frame;
  frame.body = &body;
  frame.position = body.position();
  const Quaternion rotation = body.rotation();
  frame.right = rotation * Vector3::right;
  frame.up = rotation * Vector3::up;
  frame.forward = rotation * Vector3::forward;
  frame.centreOfMass = body.worldCenterOfMass();
  frame.velocity = body.velocity();
  frame.angularVelocity = body.angularVelocity();
  frame.inertia = body.inertiaTensor();
  frame.mass = body.mass();
  return frame;
}

bool WheelReachStale(const WheelReach& reach, const Rigidbody& body) {
  return reach.layoutGeneration != WheelCollider::layoutGeneration() || reach.layoutBodyMass != body.mass();
}

void RefreshWheelReach(std::span<WheelCollider* const> run, Rigidbody& body, WheelReach& reach) {
  reach = WheelReach{};
  const float far = std::numeric_limits<float>::max();
  reach.min = Vector3(far, far, far);
  reach.max = -reach.min;
  reach.layoutGeneration = WheelCollider::layoutGeneration();
  reach.layoutBodyMass = body.mass();
  const Vector3 com = body.centerOfMass();
  for (WheelCollider* wheel : run) {
    if (!wheel->isActiveAndEnabled()) continue;
    const WheelState& s = *wheel->wheelState();
    if (s.layoutGeneration != reach.layoutGeneration || s.layoutBodyMass != reach.layoutBodyMass) {
      RefreshWheelLayout(*wheel);
    }
    const float radius = Mathf::Max(wheel->radius, 1e-3f);
    const Vector3 foot = s.bodyMount - s.bodyUp * (Mathf::Max(wheel->suspensionDistance, 0.0f) + radius * 1.5f);
    reach.min = Vector3::Min(reach.min, Vector3::Min(s.bodyMount, foot));
    reach.max = Vector3::Max(reach.max, Vector3::Max(s.bodyMount, foot));
    reach.radius = Mathf::Max(reach.radius, radius);
    reach.lever = Mathf::Max(reach.lever, (s.bodyMount - com).magnitude());
    reach.any = true;
  }
}

void WheelReachInWorld(const WheelReach& reach, const WheelBodyFrame& frame, float dt, Vector3& min, Vector3& max) {
  const Vector3 centre = frame.position + frame.ToWorld((reach.min + reach.max) * 0.5f);
  const Vector3 half = (reach.max - reach.min) * 0.5f;
  // The probe starts up to this far from its mount, in any direction across the axis: a radius
  // past the tyre and as far as the fastest mount (the centre of mass's speed and the spin's at
  // the farthest mount) travels between probes.
  const float speed = frame.velocity.magnitude() + frame.angularVelocity.magnitude() * reach.lever;
  const float ahead = reach.radius + speed * dt * kProbeInterval;
  const Vector3 extent(
      std::fabs(frame.right.x) * half.x + std::fabs(frame.up.x) * half.y + std::fabs(frame.forward.x) * half.z + ahead,
      std::fabs(frame.right.y) * half.x + std::fabs(frame.up.y) * half.y + std::fabs(frame.forward.y) * half.z + ahead,
      std::fabs(frame.right.z) * half.x + std::fabs(frame.up.z) * half.y + std::fabs(frame.forward.z) * half.z + ahead);
  min = centre - extent;
  max = centre + extent;
}

void StepWheel(PhysicsWorld& world, WheelCollider& wheel, WheelBodyFrame& frame, float dt) {
  WheelState& s = *wheel.wheelState();
  const Rigidbody* body = frame.body;
  if (dt <= 0.0f) return;

  const float radius = Mathf::Max(wheel.radius, 1e-3f);
  const float travel = Mathf::Max(wheel.suspensionDistance, 0.0f);
  const float inertia = 0.5f * Mathf::Max(wheel.mass, 1e-3f) * radius * radius;
  const float brake = Mathf::Max(wheel.brakeTorque, 0.0f);
  const float sprung = Mathf::Max(s.sprungMass, 1e-3f);

  const Vector3 mount = frame.position + frame.ToWorld(s.bodyMount);
  const Vector3 up = frame.ToWorld(s.bodyUp);
  if (std::bit_cast<uint32_t>(wheel.steerAngle) != std::bit_cast<uint32_t>(s.steerDegrees)) {
    SteerInBody(s, wheel.steerAngle);
  }
  const Vector3 forward = frame.ToWorld(s.steerForward);
  const Vector3 axle = frame.ToWorld(s.steerAxle);
  const Vector3 mountVelocity = frame.PointVelocity(mount);

  GroundContact contact;
  const bool grounded = FindGround(world, wheel, s, body, mount, up, forward, axle, mountVelocity, dt, contact);
  s.lastHitDistance = contact.rayDistance;
  s.grounded = grounded;
  if (!grounded) {
    s.extension = travel;
    s.anchored = false;
    s.ground = nullptr;
    s.angularVelocity = BrakeTowardZero(
        (s.angularVelocity + dt * wheel.motorTorque / inertia) / (1.0f + dt * Mathf::Max(wheel.wheelDampingRate, 0.0f) / inertia),
        dt * brake / inertia);
    s.spinAngle = WrapSpin(s.spinAngle + s.angularVelocity * dt * Mathf::Rad2Deg);
    return;
  }

  // Velocity of the tyre over the ground (which may be a moving body).
  Rigidbody* groundBody = contact.collider ? contact.collider->attachedRigidbody() : nullptr;
  Vector3 velocity = frame.PointVelocity(contact.point);
  if (groundBody) velocity -= groundBody->GetPointVelocity(contact.point);
  const Vector3 n = contact.normal;
  const float upness = Mathf::Max(Vector3::Dot(n, up), 0.1f);

  // The spring is measured along the wheel's up axis but pushes along the ground normal: the
  // ground can only push straight out of itself, and a push along a tilted body's up axis
  // would have a parked coach with its front wheels on a kerb roll away on flat ground. Past
  // full compression a stiff stop along the normal takes over.
  s.extension = Mathf::Clamp(contact.centreDistance, 0.0f, travel);
  const float closing = -Vector3::Dot(velocity, n);
  const float gravityAlong = -Vector3::Dot(world.gravity(), up);
  const float suspension = SuspensionForce(wheel.suspensionSpring, travel, travel - s.extension, closing / upness,
                                           gravityAlong, sprung, dt);
  const float penetration = Mathf::Max(-contact.centreDistance, 0.0f);
  const float bumpStop =
      penetration > 0.0f ? sprung * (Mathf::Max(closing, 0.0f) / dt + kBumpStopPull * penetration / (dt * dt)) : 0.0f;
  const float load = suspension + bumpStop;

  Vector3 forwardDir = (forward - n * Vector3::Dot(forward, n)).normalized();
  if (forwardDir == Vector3::zero) forwardDir = Vector3::Cross(axle, n).normalized();
  const Vector3 sideDir = Vector3::Cross(n, forwardDir);
  const float forwardSpeed = Vector3::Dot(velocity, forwardDir);
  const float sideSpeed = Vector3::Dot(velocity, sideDir);

  // Where the forces act, and the mass the patch answers with along each ground direction.
  const float restExtension = travel * (1.0f - Mathf::Clamp01(wheel.suspensionSpring.targetPosition));
  const Vector3 applyAt = mount + up * (wheel.forceAppPointDistance - restExtension);
  const Vector3 centreOfMass = frame.centreOfMass;
  const Vector3& inertiaTensor = frame.inertia;
  const float applyHeight = Vector3::Dot(applyAt - centreOfMass, up);
  const float contactHeight = Vector3::Dot(contact.point - centreOfMass, up);
  const Vector2 patchMass{
      PatchMass(sprung, frame.mass, inertiaTensor, s.bodyUp, frame.ToBody(forwardDir), applyHeight, contactHeight),
      PatchMass(sprung, frame.mass, inertiaTensor, s.bodyUp, frame.ToBody(sideDir), applyHeight, contactHeight)};

  // Static mode: a braked wheel that has all but stopped holds its contact point.
  const bool braked = brake > std::fabs(wheel.motorTorque);
  const float patchSpeed = std::sqrt(forwardSpeed * forwardSpeed + sideSpeed * sideSpeed);
  if (!braked || groundBody || patchSpeed > 2.0f * kWheelStaticSpeed) s.anchored = false;
  if (!s.anchored && braked && !groundBody && patchSpeed < kWheelStaticSpeed) {
    s.anchored = true;
    s.anchor = contact.point;
  }

  Vector2 tyreForce;
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
  if (s.anchored) {
    const Vector3 drift = contact.point - s.anchor;
    const Vector2 offset{Vector3::Dot(drift, forwardDir), Vector3::Dot(drift, sideDir)};
    const float holdForward = (brake - std::fabs(wheel.motorTorque)) / radius;
    const Vector2 limit{
        Mathf::Min(wheel.forwardFriction.extremumValue * wheel.forwardFriction.stiffness * load, holdForward),
        wheel.sidewaysFriction.extremumValue * wheel.sidewaysFriction.stiffness * load};
    bool slid = false;
    tyreForce = AnchorForce(offset, {forwardSpeed, sideSpeed}, patchMass, limit, dt, slid);
    if (slid) s.anchor = contact.point;
    s.angularVelocity = 0.0f;
  } else {
    TyreInput in;
    in.load = load;
    in.forwardSpeed = forwardSpeed;
    in.sideSpeed = sideSpeed;
    in.angularVelocity = s.angularVelocity;
    in.motorTorque = wheel.motorTorque;
    in.brakeTorque = brake;
    in.dampingRate = wheel.wheelDampingRate;
    in.radius = radius;
    in.inertia = inertia;
    in.sprungMass = patchMass.x;
    in.sideMass = patchMass.y;
    const TyreOutput out = SolveTyre(wheel.forwardFriction, wheel.sidewaysFriction, in, dt);
    tyreForce = {out.forwardForce, out.sideForce};
    forwardSlip = out.forwardSlip;
    sidewaysSlip = out.sidewaysSlip;
    s.angularVelocity = out.angularVelocity;
  }
  s.spinAngle = WrapSpin(s.spinAngle + s.angularVelocity * dt * Mathf::Rad2Deg);

  const Vector3 force = n * (suspension + bumpStop) + forwardDir * tyreForce.x + sideDir * tyreForce.y;
  frame.PushAt(force, applyAt);
  if (groundBody && !groundBody->isKinematic()) groundBody->AddForceAtPosition(-force, contact.point);

  WheelHit& hit = s.hit;
  hit.point = contact.point;
  hit.normal = n;
  hit.forwardDir = forwardDir;
  hit.sidewaysDir = sideDir;
  hit.force = suspension;
  hit.forwardSlip = forwardSlip;
  hit.sidewaysSlip = sidewaysSlip;
  if (s.ground.get() != contact.collider) s.ground = contact.collider;
}

}  // namespace cw
