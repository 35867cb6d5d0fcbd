/*
 * Inspects a vehicle's object tree and its engine and gearbox figures for set-up mistakes. The
 * checks on parts search the components at and below the vehicle's game object and return plain
 * pointers to the offenders, not copies, while the check on figures returns messages. None of them
 * keeps anything between calls, so they can run in any order. The vehicle pointer is used without
 * a null test, so callers must pass a real one.
 */
#include "game/vehicle/VehicleSetupCheck.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

std::vector<MeshCollider*> VehicleSetupCheck::GetTriggerMeshColliders(DVS_CarControllerV4* vehicle) {
  std::vector<MeshCollider*> found;
  for (MeshCollider* collider : vehicle->gameObject()->GetComponentsInChildren<MeshCollider>(true)) {
    if (collider->isTrigger) found.push_back(collider);
  }
  return found;
}

bool VehicleSetupCheck::HasColliders(DVS_CarControllerV4* vehicle) {
  for (Collider* collider : vehicle->gameObject()->GetComponentsInChildren<Collider>()) {
    // A WheelCollider is itself a Collider and turns up in this search, so the cast filters it
    // out; the first other enabled collider settles the answer.
    if (collider->enabled() && !dynamic_cast<WheelCollider*>(collider)) return true;
  }
  return false;
}

std::vector<Rigidbody*> VehicleSetupCheck::GetChildRigidbodies(DVS_CarControllerV4* vehicle) {
  std::vector<Rigidbody*> found;
  for (Rigidbody* body : vehicle->gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
    // The search also returns the vehicle's own body, which belongs there; comparing game objects
    // leaves just the extra ones.
    if (body->gameObject() != vehicle->gameObject()) found.push_back(body);
  }
  return found;
}

std::vector<WheelCollider*> VehicleSetupCheck::GetUnsizedWheelColliders(DVS_CarControllerV4* vehicle) {
  std::vector<WheelCollider*> found;
  for (WheelCollider* wheel : vehicle->gameObject()->GetComponentsInChildren<WheelCollider>(true)) {
    // Either figure alone is enough: radius 0.5 with suspension distance 0 is reported, and so are
    // negative values.
    if (wheel->radius <= 0.0f || wheel->suspensionDistance <= 0.0f) found.push_back(wheel);
  }
  return found;
}

std::vector<SphereCollider*> VehicleSetupCheck::GetSphereColliders(DVS_CarControllerV4* vehicle) {
  std::vector<SphereCollider*> found;
  for (SphereCollider* collider : vehicle->gameObject()->GetComponentsInChildren<SphereCollider>()) {
    if (collider->enabled()) found.push_back(collider);
  }
  return found;
}

std::vector<WheelCollider*> VehicleSetupCheck::GetMisalignedWheelColliders(DVS_CarControllerV4* vehicle) {
  std::vector<WheelCollider*> found;
  const Quaternion body = vehicle->transform()->rotation();
  for (WheelCollider* wheel : vehicle->gameObject()->GetComponentsInChildren<WheelCollider>(true)) {
    // Both rotations are in world space, so a turn inherited from a parent between body and wheel
    // counts too. The small tolerance keeps rounding in the quaternions from being reported.
    if (Quaternion::Angle(body, wheel->transform()->rotation()) > 0.1f) found.push_back(wheel);
  }
  return found;
}

// Every rule is tested on its own, so one bad figure can give several messages. With min 800, max
// 1700, down 1000 and up 1400 the order is right, yet both span rules fire: 900 is below 1000 and
// 400 is below 500. A span exactly at its minimum passes.
std::vector<std::string> VehicleSetupCheck::CheckConfiguration(const DVS_CarControllerV4& v) {
  std::vector<std::string> messages;
  if (v.minEngineRPM >= v.maxEngineRPM) messages.emplace_back("Min engine RPM must be lower than max engine RPM!");
  if (v.gearShiftDownRPM >= v.gearShiftUpRPM) {
    messages.emplace_back("Gear shift down RPM must be lower than gear shift up RPM!");
  }
  if (v.gearShiftDownRPM <= v.minEngineRPM) {
    messages.emplace_back("Gear shift down RPM must be higher than min engine RPM!");
  }
  if (v.gearShiftUpRPM >= v.maxEngineRPM) messages.emplace_back("Gear shift up RPM must be lower than max engine RPM!");
  if (v.maxEngineRPM - v.minEngineRPM < kMinEngineRPMSpan) {
    messages.emplace_back("Max and min engine RPMs are too close to each other!");
  }
  if (v.gearShiftUpRPM - v.gearShiftDownRPM < kMinShiftRPMSpan) {
    messages.emplace_back("Gear shift up and down RPMs are too close to each other!");
  }
  return messages;
}

}  // namespace cw
