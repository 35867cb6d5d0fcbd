#pragma once
// The engine upgrade: moves the vehicle's engine torque (N·m) with its level.

#include "game/customization/DVS_Customizer_Upgrade.h"

namespace cw {

class DVS_Customizer_Engine final : public DVS_Customizer_Upgrade {
  CW_COMPONENT(DVS_Customizer_Engine)

 public:
  float defEngine = -1.0f;  // the authored engine torque (N·m); -1 until first use
  float efficiency = 1.2f;

  void VisitFields(FieldVisitor& v) override;

 protected:
  float& Target(DVS_CarControllerV4& vehicle) override;
  float& Default() override { return defEngine; }
  float Efficiency() const override { return efficiency; }
};

}  // namespace cw
