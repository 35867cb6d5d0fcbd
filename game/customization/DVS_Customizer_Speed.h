#pragma once
// The speed upgrade: moves the vehicle's final drive ratio with its level.

#include "game/customization/DVS_Customizer_Upgrade.h"

namespace cw {

class DVS_Customizer_Speed final : public DVS_Customizer_Upgrade {
  CW_COMPONENT(DVS_Customizer_Speed)

 public:
  float defSpeed = -1.0f;  // the authored final drive ratio; -1 until first use
  float efficiency = 1.1f;

  void VisitFields(FieldVisitor& v) override;

 protected:
  float& Target(DVS_CarControllerV4& vehicle) override;
  float& Default() override { return defSpeed; }
  float Efficiency() const override { return efficiency; }
  bool Divides() const override { return true; }
};

}  // namespace cw
