/*
 * Flags a vehicle for repair when one of its solid colliders enters the volume, and turns the
 * label each frame. The vehicle found on entry is remembered in the run-time state until an exit
 * clears it.
 */
#include "game/damage/DVS_RepairStation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_RepairStation);

DVS_CarControllerV4* DVS_RepairStation::targetVehicle() const { return state.targetVehicle.get(); }

void DVS_RepairStation::OnTriggerEnter(Collider& other) {
  if (other.isTrigger) return;
  if (!state.targetVehicle) state.targetVehicle = other.gameObject()->GetComponentInParent<DVS_CarControllerV4>();
  // Set again for each further solid collider that enters, even when the vehicle is already known.
  if (DVS_CarControllerV4* vehicle = state.targetVehicle.get()) vehicle->damage.repairNow = true;
}

void DVS_RepairStation::OnTriggerExit(Collider& other) {
  if (state.targetVehicle && other.gameObject()->GetComponentInParent<DVS_CarControllerV4>()) state.targetVehicle = nullptr;
}

void DVS_RepairStation::Update() {
  GameObject* label = text.get();
  if (!label) return;
  // Copying the camera's rotation keeps the text parallel to the screen.
  if (const Camera* camera = Camera::main()) label->transform()->SetRotation(camera->transform()->rotation());
}

void DVS_RepairStation::VisitFields(FieldVisitor& v) { CW_FIELD(v, text); }

}  // namespace cw
