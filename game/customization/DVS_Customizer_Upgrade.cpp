/*
 * Moves one vehicle value according to the level. Once the authored figure is recorded, Apply
 * always computes from it and not from the present value, so repeated calls do not add up.
 */
#include "game/customization/DVS_Customizer_Upgrade.h"

#include "engine/math/Mathf.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

void DVS_Customizer_Upgrade::Apply() {
  DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle) return;
  float& value = Target(*vehicle);
  float& authored = Default();
  // Zero or less means not recorded yet. This must happen before the value is written below, or an
  // upgraded figure would be remembered as the authored one.
  if (authored <= 0.0f) authored = value;
  const float best = Divides() ? authored / Efficiency() : authored * Efficiency();
  // With an authored 200, efficiency 1.2 and level 3, best is 240 and the result is 200 + 0.6 * 40
  // = 224.
  value = authored + Mathf::Clamp01(static_cast<float>(level) / kMaxLevel) * (best - authored);
}

void DVS_Customizer_Upgrade::Restore() {
  level = 0;
  DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle) return;
  // If Apply never recorded a figure there is nothing to put back, and the vehicle keeps its
  // value.
  if (Default() > 0.0f) Target(*vehicle) = Default();
}

}  // namespace cw
