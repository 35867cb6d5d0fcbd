#pragma once
// Performance upgrades: engine torque, brake torque, traction help and gearing, each in
// levels 0..5 held by an upgrade object below the manager (made when missing).

#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Engine;
class DVS_Customizer_Brake;
class DVS_Customizer_Handling;
class DVS_Customizer_Speed;
class DVS_Customizer_Upgrade;

class DVS_Customizer_UpgradeManager final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_UpgradeManager)

 public:
  DVS_Customizer_Engine* Engine();
  DVS_Customizer_Brake* Brake();
  DVS_Customizer_Handling* Handling();
  DVS_Customizer_Speed* Speed();

  int EngineLevel();
  int BrakeLevel();
  int HandlingLevel();
  int SpeedLevel();

  void Initialize();
  void UpgradeEngine();
  void UpgradeBrake();
  void UpgradeHandling();
  void UpgradeSpeed();
  // Sets and applies an engine level of at most 4 (no save).
  void SetEngineLevel(int level);
  void Restore();

 private:
  template <class T>
  T* FindOrMake(Ptr<T>& cache, std::string_view name);
  void Raise(DVS_Customizer_Upgrade* upgrade);

  struct Parts {
    Ptr<DVS_Customizer_Engine> engine;
    Ptr<DVS_Customizer_Brake> brake;
    Ptr<DVS_Customizer_Handling> handling;
    Ptr<DVS_Customizer_Speed> speed;
    Parts() = default;
    Parts(const Parts&) {}
    Parts& operator=(const Parts&) { return *this; }
  };
  Parts parts;
};

}  // namespace cw
