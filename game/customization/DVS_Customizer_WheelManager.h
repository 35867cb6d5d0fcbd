#pragma once
// Rims: puts a copy of a rim set from the changeable wheels on every wheel model (mirrored on
// the right), fitting the wheels' radius to it; a hidden copy of the vehicle's own wheel
// brings the authored rims back.

#include "engine/core/GameObject.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_WheelManager final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_WheelManager)

 public:
  int wheelIndex = -1;

  void Initialize();
  void Restore();
  void UpdateWheel(int index);
  void ChangeWheels(GameObject* wheel, bool fitRadius);
  // The hidden copy of the vehicle's own wheel model, made on first use.
  GameObject* DefaultWheelObject();

  void VisitFields(FieldVisitor& v) override;

 private:
  GameObject* ChangableWheel(int index) const;

  struct State {
    Ptr<GameObject> defaultWheel;
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

}  // namespace cw
