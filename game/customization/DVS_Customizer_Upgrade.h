#pragma once
// The shared part of the four performance upgrades: a level 0..5 that moves one value of the
// vehicle from its authored figure towards the figure times (or, for the gearing, divided by)
// the upgrade's efficiency. The authored figure is remembered on first use.

#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_CarControllerV4;

class DVS_Customizer_Upgrade : public CustomizerManagerBase {
 public:
  static constexpr int kMaxLevel = 5;

  int Level() const { return level; }
  // Levels outside 0..5 are ignored.
  void SetLevel(int value) {
    if (value >= 0 && value <= kMaxLevel) level = value;
  }
  // Puts the value for the present level on the vehicle.
  void Apply();
  // Level 0 and the authored value back.
  void Restore();

  std::string_view className() const override { return "DVS_Customizer_Upgrade"; }

 protected:
  // The vehicle value this upgrade moves, the field remembering its authored figure, the
  // efficiency, and whether the upgrade divides (a shorter final drive) rather than multiplies.
  virtual float& Target(DVS_CarControllerV4& vehicle) = 0;
  virtual float& Default() = 0;
  virtual float Efficiency() const = 0;
  virtual bool Divides() const { return false; }

 private:
  int level = 0;
};

}  // namespace cw
