#pragma once
// A drive-in showroom: a vehicle entering the trigger goes into the scene's customization
// showroom, and the trigger's marker hides until that vehicle has driven 20 m away.

#include "engine/core/GameObject.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_CarControllerV4;

class DVS_CustomizationTrigger final : public DVS_Core {
  CW_COMPONENT(DVS_CustomizationTrigger)

 public:
  static constexpr float kRearmDistance = 20.0f;  // m

  Ptr<GameObject> trigger;  // shown while no vehicle is inside

  void OnTriggerEnter(Collider& other) override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Ptr<DVS_CarControllerV4> vehicle;
};

}  // namespace cw
