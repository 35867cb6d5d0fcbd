/*
 * Holds the starting values for tyres, suspension and rigid body in one shared asset reached
 * through Instance(). DVS_Core::CreateWheelColliders copies the friction and suspension values
 * into each wheel it builds, so later edits do not reach wheels that already exist. The
 * initialisers are the defaults of a newly constructed object, and VisitFields exposes every value
 * to a field visitor.
 */
#pragma once
// The tyre, suspension and rigid-body values a vehicle gets when it is first set up
// ("DVS Assets/DVS_InitialSettings").

#include <string_view>

#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

// Final and made of plain values; apart from the shared handle, each object carries its own
// complete set.
class DVS_InitialSettings final : public ScriptableObject {
 public:
  // Key handed to the asset loader by Instance(); it has to agree with where the asset is stored.
  static constexpr std::string_view kPath = "DVS Assets/DVS_InitialSettings";
  // Inline static, so the one handle is defined here in the header and shared by every source file
  // that includes it.
  static inline Ptr<DVS_InitialSettings> instance;
  // Use this instead of constructing an object: a fresh object would hold the defaults below and
  // not the values of the asset.
  static DVS_InitialSettings* Instance();

  // Forward grip curve: it peaks at 1.0 for a slip of 0.375 and falls to 0.5 by a slip of 0.8, so
  // a spinning or locked wheel keeps about half of its peak grip. The extremum slip should stay
  // below the asymptote slip.
  float forwardExtremumSlip = 0.375f;
  float forwardExtremumValue = 1.0f;
  float forwardAsymptoteSlip = 0.8f;
  float forwardAsymptoteValue = 0.5f;
  // Scales the whole forward curve, so with the defaults the peak of 1.0 acts as 1.25.
  float forwardStiffness = 1.25f;
  // Sideways grip curve: the peak comes earlier, at 0.275, but the drop is milder, to 0.75 at a
  // slip of 0.5, so a sliding car loses less grip sideways than a spinning wheel loses forwards.
  float sidewaysExtremumSlip = 0.275f;
  float sidewaysExtremumValue = 1.0f;
  float sidewaysAsymptoteSlip = 0.5f;
  float sidewaysAsymptoteValue = 0.75f;
  // Separate from the forward stiffness, so cornering grip can be tuned without changing traction
  // and braking.
  float sidewaysStiffness = 1.25f;
  // A quarter of the default mass is 375 kg, a load of about 3680 N, which compresses this spring
  // by about 0.08 m. That fits inside the default travel of 0.2 m; a much heavier body needs a
  // stiffer spring or more travel.
  float suspensionSpring = 45000.0f;  // N/m
  // Applies to each wheel, like the spring, and should be changed together with it: a stiffer
  // spring with the same damping lets the body bounce for longer.
  float suspensionDamping = 2500.0f;  // N·s/m
  float suspensionDistance = 0.2f;    // m
  // Copied to the collider's forceAppPointDistance; it sets the height at which the tyre forces
  // act and so influences how much the body leans.
  float forceAppPoint = 0.1f;         // m
  // Mass of the body as a whole. The wheels have their own mass, which CreateWheelColliders sets
  // to a fixed 40 and does not take from here.
  float mass = 1500.0f;               // kg
  float drag = 0.01f;
  // Starting value only: DVS_Core::SetBehavior overwrites the body's angular drag whenever a
  // handling preset is applied.
  float angularDrag = 0.5f;
  // Smooths the drawn motion between physics steps, which matters when frames are drawn more often
  // than physics runs.
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::Interpolate;
  // Sweeps the body along its path instead of testing just its end positions, so a fast car does
  // not pass through thin obstacles between two steps.
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;

  // Has to be kept in step with the members above; the list is in the source file.
  void VisitFields(FieldVisitor& v) override;
  std::string_view className() const override { return "DVS_InitialSettings"; }
};

}  // namespace cw
