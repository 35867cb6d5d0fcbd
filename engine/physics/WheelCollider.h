#pragma once
// WheelCollider: a wheel with suspension and slip-based tyre friction, solved by the physics
// world every step before the rigid bodies move. It sits on its own object (its position is
// the wheel's mounting point) under a body, and pushes that body through its suspension and
// tyre forces; the wheel itself has no collision shape.

#include <cmath>
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

// The tyre's force as a function of slip: a rise from (0, 0) to the extremum, a fall to the
// asymptote, flat after it; scaled by `stiffness` (and by the wheel's load). Slips are the
// contact patch's sliding speed over its ground speed (at least 1 m/s); values are force per
// newton of load.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    // slip of the peak grip
  float extremumValue = 1.0f;   // the peak grip
  float asymptoteSlip = 0.8f;   // slip from which the grip stays flat
  float asymptoteValue = 0.5f;  // the sliding grip
  float stiffness = 1.0f;       // factor on the whole curve (the ground's, the preset's)

  // The curve's value at |slip|, before stiffness and load.
  float Evaluate(float slip) const {
    const float s = std::fabs(slip);
    if (extremumSlip <= 0.0f) return s > 0.0f ? asymptoteValue : 0.0f;
    if (s < extremumSlip) {
      // A parabola from the origin that meets the extremum flat.
      const float t = s / extremumSlip;
      return extremumValue * t * (2.0f - t);
    }
    if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
    const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
  }
  void VisitFields(FieldVisitor& v);
};

struct JointSpring {
  float spring = 35000.0f;      // N/m
  float damper = 4500.0f;       // N·s/m
  float targetPosition = 0.5f;  // 0 fully extended .. 1 fully compressed
  void VisitFields(FieldVisitor& v);
};

struct WheelHit {
  Collider* collider = nullptr;
  Vector3 point;        // world position of the contact
  Vector3 normal;       // the ground's, unit length
  Vector3 forwardDir;   // the tyre's rolling direction along the ground, unit length
  Vector3 sidewaysDir;  // across it, unit length
  float force = 0.0f;   // suspension force along the wheel's up axis, N
  float forwardSlip = 0.0f;   // positive spinning faster than the ground, negative braking
  float sidewaysSlip = 0.0f;  // sideways speed of the patch over its ground speed
};

struct WheelState;  // the solver's per-wheel data

class WheelCollider final : public Collider {
  CW_COMPONENT(WheelCollider)

 public:
  WheelCollider();
  WheelCollider(const WheelCollider& other);
  ~WheelCollider() override;

  // ---- Settings
  Vector3 center = Vector3::zero;   // mounting point (top of the travel) in the object's local space, m
  float radius = 0.5f;              // m
  float suspensionDistance = 0.3f;  // m of travel below the mounting point
  // Where suspension and tyre forces act: this far (m) above the wheel's centre at rest (the
  // target position), along the suspension. Higher points roll and pitch the body less.
  float forceAppPointDistance = 0.0f;
  float mass = 20.0f;              // kg; the spin inertia is ½·mass·radius²
  float wheelDampingRate = 0.25f;  // N·m·s/rad against the spin
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  // ---- Commands, set before each step by whoever drives the wheel
  float motorTorque = 0.0f;  // N·m, positive drives forward
  float brakeTorque = 0.0f;  // N·m, never negative in effect
  float steerAngle = 0.0f;   // degrees about the wheel's up axis

  // ---- State, from the last step
  float rpm() const;  // turns a minute about the axle, positive rolling forward
  // The body mass this wheel carries at rest: the body's weight shared among its wheels so
  // that their loads balance about the centre of mass.
  float sprungMass() const;
  bool isGrounded() const;
  // The last step's contact; false (and the record untouched) in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // Where the wheel's centre is and how it is turned (steer and spin), for the wheel model.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  // The wheel centre's distance below the mounting point (m, 0..suspensionDistance) after
  // the last step: the wheel's pose in its own frame, without the world pose.
  float suspensionExtension() const;
  // The mounting point (the top of the travel) and the suspension's up axis in the world, from
  // the body's pose and the wheel's place on it; false without a body.
  bool GetMount(Vector3& mount, Vector3& up) const;
  // The mounting point in the body's own frame (m); zero without a body.
  Vector3 mountInBody() const;
  // The suspension's up axis in the body's own frame (unit); up without a body.
  Vector3 suspensionAxisInBody() const;
  // Both of the above in one look-up; false (and both untouched) without a body.
  bool GetMountInBody(Vector3& mount, Vector3& up) const;

  // The wheel's place on its body is worked out once; after moving its object on the body by
  // hand (a wheel knocked out of place), call this so the next step places it anew.
  void PlaceChanged();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  WheelState* wheelState() const { return wheel_.get(); }
  // Changes whenever a wheel is switched on or off anywhere, so sprung masses are redone.
  static unsigned layoutGeneration();

 private:
  friend class PhysicsWorld;
  std::unique_ptr<WheelState> wheel_;
};

}  // namespace cw
