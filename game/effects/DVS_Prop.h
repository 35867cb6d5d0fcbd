#pragma once
// A loose object of the street (a cone, a barrier): it rests asleep until something hits it,
// and a hard enough hit knocks it out of the scene a few seconds later. Wheel colliders pass
// through it, so a wheel's ray never stands on a cone.

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_Prop final : public DVS_Core {
  CW_COMPONENT(DVS_Prop)

 public:
  static constexpr float kHardHitImpulse = 100.0f;  // N·s

  float destroyAfterCollision = 3.0f;  // seconds after a hard hit; 0 keeps it

  void OnEnable() override;
  // The body is made with the physics world's next step: it is put to sleep again then.
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  // Set-up aid: the prop's layer, and its colliders (inactive ones too) ignore wheel colliders.
  void IgnoreWheelColliders();
  void VisitFields(FieldVisitor& v) override;

 private:
  void SetLayer();
};

}  // namespace cw
