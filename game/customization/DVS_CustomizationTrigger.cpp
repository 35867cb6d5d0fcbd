/*
 * Sends a vehicle that enters the collider to the showroom, hides the marker object and remembers
 * the vehicle. Update then measures the distance to it and shows the marker again once it is far
 * enough away.
 */
#include "game/customization/DVS_CustomizationTrigger.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/customization/DVS_CustomizationDemo.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CustomizationTrigger);

void DVS_CustomizationTrigger::OnTriggerEnter(Collider& other) {
  // The collider may belong to a part of the vehicle, so the controller is looked for among its
  // parents.
  auto* entering = other.GetComponentInParent<DVS_CarControllerV4>();
  if (!entering) return;
  DVS_CustomizationDemo* showroom = DVS_CustomizationDemo::Instance();
  if (!showroom) {
    Debug::LogError("''DVS_CustomizationDemo'' couldn't found in the scene!");
    return;
  }
  showroom->EnableCustomization(entering);
  if (trigger) trigger->SetActive(false);
  vehicle = entering;
}

void DVS_CustomizationTrigger::Update() {
  if (!trigger || trigger->activeSelf() || !vehicle) return;
  // Exactly 20 m still counts as near; 20.1 m rearms.
  if (Vector3::Distance(vehicle->transform()->position(), transform()->position()) > kRearmDistance) {
    trigger->SetActive(true);
    vehicle = nullptr;
  }
}

void DVS_CustomizationTrigger::VisitFields(FieldVisitor& v) { CW_FIELD(v, trigger); }

}  // namespace cw
