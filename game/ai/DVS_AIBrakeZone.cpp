/*
 * Tracks the vehicles inside a trigger volume by counting their colliders. Enter and exit events
 * are traced from collider to rigid body to vehicle, and both edit one list, which Holds and
 * HoldsOtherThan search for drivers deciding whether to yield.
 */
#include "game/ai/DVS_AIBrakeZone.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_AIBrakeZone);

namespace {
DVS_CarControllerV4* VehicleOf(Collider& collider) {
  Rigidbody* body = collider.attachedRigidbody();
  return body ? body->gameObject()->GetComponent<DVS_CarControllerV4>() : nullptr;
}
}  // namespace

void DVS_AIBrakeZone::OnTriggerEnter(Collider& other) {
  DVS_CarControllerV4* vehicle = VehicleOf(other);
  if (!vehicle) return;
  for (Inside& entry : occupancy.inside) {
    if (entry.vehicle.get() == vehicle) {
      // A vehicle with three colliders enters three times but keeps one entry, counting 3.
      ++entry.colliders;
      return;
    }
  }
  occupancy.inside.push_back({Ptr<DVS_CarControllerV4>(vehicle), 1});
}

void DVS_AIBrakeZone::OnTriggerExit(Collider& other) {
  DVS_CarControllerV4* vehicle = VehicleOf(other);
  // Any exit also drops entries whose vehicle no longer exists; otherwise an entry goes with its
  // vehicle's last collider.
  std::erase_if(occupancy.inside, [&](Inside& entry) {
    return !entry.vehicle || (entry.vehicle.get() == vehicle && --entry.colliders <= 0);
  });
}

bool DVS_AIBrakeZone::Holds(const DVS_CarControllerV4* vehicle) const {
  for (const Inside& entry : occupancy.inside) {
    if (entry.vehicle.get() == vehicle) return true;
  }
  return false;
}

bool DVS_AIBrakeZone::HoldsOtherThan(const DVS_CarControllerV4* self) const {
  for (const Inside& entry : occupancy.inside) {
    const DVS_CarControllerV4* vehicle = entry.vehicle.get();
    // A disabled vehicle may still have an entry but holds nobody up.
    if (vehicle && vehicle != self && vehicle->isActiveAndEnabled()) return true;
  }
  return false;
}

void DVS_AIBrakeZone::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, targetSpeed);
  CW_FIELD(v, distance);
}

}  // namespace cw
