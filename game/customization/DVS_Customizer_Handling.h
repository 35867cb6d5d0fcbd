#pragma once
// The handling upgrade: moves the vehicle's traction help with its level.

#include "game/customization/DVS_Customizer_Upgrade.h"

namespace cw {

class DVS_Customizer_Handling final : public DVS_Customizer_Upgrade {
  CW_COMPONENT(DVS_Customizer_Handling)

 public:
  float defHandling = -1.0f;  // the authored traction help; -1 until first use
  float efficiency = 1.2f;

  void VisitFields(FieldVisitor& v) override;

 protected:
  float& Target(DVS_CarControllerV4& vehicle) override;
  float& Default() override { return defHandling; }
  float Efficiency() const override { return efficiency; }
};

}  // namespace cw
