#pragma once
// The scene's customization manager: hands the customization screen's choices to the active
// player vehicle's customizer, following the scene manager whenever the player vehicle changes.

#include "engine/core/EventLinks.h"
#include "engine/math/Color.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class DVS_Customizer;

class DVS_CustomizationManager final : public DVS_Singleton<DVS_CustomizationManager> {
  CW_COMPONENT(DVS_CustomizationManager)

 public:
  Ptr<DVS_Customizer> vehicle;  // the active player vehicle's customizer

  void SetVehicle(DVS_Customizer* customizer) { vehicle = customizer; }
  void Paint(const Color& color);
  void ChangeWheels(int index);
  void Spoiler(int index);
  void Siren(int index);
  void UpgradeEngine();
  void UpgradeHandling();
  void UpgradeBrake();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void CheckVehicle();
  static const EventLink<DVS_CustomizationManager> kHeardEvents[];
};

}  // namespace cw
