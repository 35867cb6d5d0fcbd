#pragma once
// Checks of a vehicle's set-up, for the authoring tools: colliders, bodies and wheels that
// commonly cause trouble, and engine and gearbox figures that contradict each other.

#include <string>
#include <vector>

namespace cw {

class MeshCollider;
class SphereCollider;
class Rigidbody;
class WheelCollider;
class DVS_CarControllerV4;

struct VehicleSetupCheck {
  // Trigger mesh colliders below the vehicle (a trigger body shape does not hold the body up).
  static std::vector<MeshCollider*> GetTriggerMeshColliders(DVS_CarControllerV4* vehicle);
  // Whether the vehicle has an enabled collider other than its wheels (it needs a body shape).
  static bool HasColliders(DVS_CarControllerV4* vehicle);
  // Rigid bodies on children of the vehicle (they fight the vehicle's own body).
  static std::vector<Rigidbody*> GetChildRigidbodies(DVS_CarControllerV4* vehicle);
  // Wheel colliders with no radius or no suspension travel.
  static std::vector<WheelCollider*> GetUnsizedWheelColliders(DVS_CarControllerV4* vehicle);
  // Enabled sphere colliders below the vehicle (a ball under the body rolls it like a wheel).
  static std::vector<SphereCollider*> GetSphereColliders(DVS_CarControllerV4* vehicle);
  // Wheel colliders turned away from the vehicle body (more than a tenth of a degree).
  static std::vector<WheelCollider*> GetMisalignedWheelColliders(DVS_CarControllerV4* vehicle);
  // The configuration messages of the engine and gearbox figures; empty when all is well.
  static std::vector<std::string> CheckConfiguration(const DVS_CarControllerV4& vehicle);

  static constexpr float kMinEngineRPMSpan = 1000.0f;  // rpm between min and max engine speed
  static constexpr float kMinShiftRPMSpan = 500.0f;    // rpm between the shift-down and shift-up points
};

}  // namespace cw
