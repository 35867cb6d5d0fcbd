#pragma once
// A repair bay: a trigger volume that asks the vehicle driving into it to repair itself, with
// an optional label that turns to face the camera.

#include "game/vehicle/DVS_Core.h"

namespace cw {

class GameObject;

class DVS_RepairStation final : public DVS_Core {
  CW_COMPONENT(DVS_RepairStation)

 public:
  Ptr<GameObject> text;  // optional label, kept facing the camera

  DVS_CarControllerV4* targetVehicle() const;

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // Run-time state; a copy starts with no vehicle inside.
  struct State {
    Ptr<DVS_CarControllerV4> targetVehicle;  // the vehicle inside

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

}  // namespace cw
