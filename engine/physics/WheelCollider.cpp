/*
 * Keeps a wheel's settings and commands and answers questions about its motion from a WheelState
 * that the solver's side fills in. The wheel's place on its body is cached there and stamped with
 * a generation number and the body's mass. Enabling, disabling or moving a wheel raises one
 * counter shared by all wheels, and the getters that need the layout refresh it when their stamp
 * is out of date. GetMount works from the body's pose, while GetWorldPose works from the
 * transform.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelSolver.h"

namespace cw {

CW_REGISTER_COMPONENT(WheelCollider);

namespace {
// Starts at 1 so that a WheelReach, whose own generation begins at 0, does not match before it has
// been worked out.
unsigned gLayoutGeneration = 1;
}  // namespace

void WheelFrictionCurve::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, extremumSlip);
  CW_FIELD(v, extremumValue);
  CW_FIELD(v, asymptoteSlip);
  CW_FIELD(v, asymptoteValue);
  CW_FIELD(v, stiffness);
}

void JointSpring::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, spring);
  CW_FIELD(v, damper);
  CW_FIELD(v, targetPosition);
}

// Both constructors create the state, so the getters use it without a null check.
WheelCollider::WheelCollider() : wheel_(std::make_unique<WheelState>()) {}

// A copy takes the settings; the wheel's motion starts afresh.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Collider(other),
      center(other.center),
      radius(other.radius),
      suspensionDistance(other.suspensionDistance),
      forceAppPointDistance(other.forceAppPointDistance),
      mass(other.mass),
      wheelDampingRate(other.wheelDampingRate),
      suspensionSpring(other.suspensionSpring),
      forwardFriction(other.forwardFriction),
      sidewaysFriction(other.sidewaysFriction),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle),
      wheel_(std::make_unique<WheelState>()) {}

// Defined here because the header only forward-declares WheelState, and the unique_ptr needs the
// full type to delete it.
WheelCollider::~WheelCollider() = default;

unsigned WheelCollider::layoutGeneration() { return gLayoutGeneration; }

// Radians per second to turns per minute: 10 rad/s is about 95.5 rpm.
float WheelCollider::rpm() const { return wheel_->angularVelocity * (60.0f / (2.0f * Mathf::PI)); }

float WheelCollider::sprungMass() const {
  // The refresh takes a non-const wheel, hence the cast in a const getter; it updates cached
  // layout data.
  if (wheel_->layoutGeneration != gLayoutGeneration) RefreshWheelLayout(const_cast<WheelCollider&>(*this));
  return wheel_->sprungMass;
}

float WheelCollider::suspensionExtension() const { return wheel_->extension; }

Vector3 WheelCollider::mountInBody() const {
  const Rigidbody* body = attachedRigidbody();
  if (!body) return Vector3::zero;
  // The mass is compared as well because the generation moves only when a wheel is enabled,
  // disabled or reported as moved, so a new body mass would otherwise go unnoticed.
  if (wheel_->layoutGeneration != gLayoutGeneration || wheel_->layoutBodyMass != body->mass()) {
    RefreshWheelLayout(const_cast<WheelCollider&>(*this));
  }
  return wheel_->bodyMount;
}

Vector3 WheelCollider::suspensionAxisInBody() const {
  const Rigidbody* body = attachedRigidbody();
  if (!body) return Vector3::up;
  if (wheel_->layoutGeneration != gLayoutGeneration || wheel_->layoutBodyMass != body->mass()) {
    RefreshWheelLayout(const_cast<WheelCollider&>(*this));
  }
  return wheel_->bodyUp;
}

bool WheelCollider::GetMountInBody(Vector3& mount, Vector3& up) const {
  const Rigidbody* body = attachedRigidbody();
  if (!body) return false;
  if (wheel_->layoutGeneration != gLayoutGeneration || wheel_->layoutBodyMass != body->mass()) {
    RefreshWheelLayout(const_cast<WheelCollider&>(*this));
  }
  mount = wheel_->bodyMount;
  up = wheel_->bodyUp;
  return true;
}

bool WheelCollider::GetMount(Vector3& mount, Vector3& up) const {
  const Rigidbody* body = attachedRigidbody();
  if (!body) return false;
  if (wheel_->layoutGeneration != gLayoutGeneration || wheel_->layoutBodyMass != body->mass()) {
    RefreshWheelLayout(const_cast<WheelCollider&>(*this));
  }
  // The body's own pose is used because the transform may show an interpolated one between steps.
  // The cached mount and axis are in the body's frame, so the axis needs only the rotation.
  const Quaternion bodyRotation = body->rotation();
  mount = body->position() + bodyRotation * wheel_->bodyMount;
  up = bodyRotation * wheel_->bodyUp;
  return true;
}

bool WheelCollider::isGrounded() const { return wheel_->grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!wheel_->grounded) return false;
  hit = wheel_->hit;
  // The collider is taken from the separate ground reference, replacing whatever the copied record
  // held.
  hit.collider = wheel_->ground.get();
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform* t = transform();
  // The steer (about the wheel's up) and the spin (about its axle) as AngleAxis gives them for
  // those unit axes, without normalising the axis each time.
  const float steerHalf = steerAngle * Mathf::Deg2Rad * 0.5f;
  // Quaternions take half the angle: a steer of 30 degrees gives sin 15 = 0.259 on y and cos 15 =
  // 0.966 on w.
  const float spinHalf = wheel_->spinAngle * Mathf::Deg2Rad * 0.5f;
  const Quaternion steer{0.0f, std::sin(steerHalf), 0.0f, std::cos(steerHalf)};
  const Quaternion spin{std::sin(spinHalf), 0.0f, 0.0f, std::cos(spinHalf)};
  const Quaternion wheelRotation = t->rotation();
  // The centre hangs below the mount by the current extension, along the object's up axis.
  // Steering turns about that same axis, so it cannot shift the centre.
  position = t->TransformPoint(center) - (wheelRotation * Vector3::up) * wheel_->extension;
  // Spin applies first, about the wheel's own x axle, then steer turns that axle, then the
  // object's rotation. Swapping steer and spin would make the steering axis roll with the wheel.
  rotation = (wheelRotation * steer) * spin;
}

// Every wheel's cached layout becomes stale, not just this one's, since the wheels on a body share
// its weight.
void WheelCollider::PlaceChanged() { ++gLayoutGeneration; }

void WheelCollider::OnEnable() {
  Collider::OnEnable();
  ++gLayoutGeneration;
  WheelState& s = *wheel_;
  s.grounded = false;
  s.anchored = false;
  // The wheel starts at full droop with no contact or anchor left from before; a negative travel
  // counts as zero. Spin speed and angle are not reset here.
  s.extension = Mathf::Max(suspensionDistance, 0.0f);
  s.lastHitDistance = -1.0f;
  s.sweepSteps = 0;
}

void WheelCollider::OnDisable() {
  Collider::OnDisable();
  ++gLayoutGeneration;
  // Clearing this makes GetGroundHit return false while the wheel is off, instead of reporting its
  // last contact.
  wheel_->grounded = false;
  wheel_->anchored = false;
}

void WheelCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  CW_FIELD(v, center);
  CW_FIELD(v, radius);
  CW_FIELD(v, suspensionDistance);
  CW_FIELD(v, forceAppPointDistance);
  CW_FIELD(v, mass);
  CW_FIELD(v, wheelDampingRate);
  CW_FIELD(v, suspensionSpring);
  CW_FIELD(v, forwardFriction);
  CW_FIELD(v, sidewaysFriction);
  CW_FIELD(v, motorTorque);
  CW_FIELD(v, brakeTorque);
  CW_FIELD(v, steerAngle);
}

}  // namespace cw
