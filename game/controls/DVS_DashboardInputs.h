#pragma once
// The dashboard's source: every frame it copies the display values of the player's vehicle
// and turns the needles of the 2D gauges (rpm, speed, turbo, nitrous, heat, fuel). The gauges
// of features the vehicle lacks are hidden.

#include "engine/core/GameObject.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_DashboardInputs final : public DVS_Core {
  CW_COMPONENT(DVS_DashboardInputs)

 public:
  // Settings.
  bool autoAssignVehicle = true;  // follow the scene manager's player vehicle
  // Needles, turned about their z axis (clockwise as the value grows).
  Ptr<GameObject> RPMNeedle;
  Ptr<GameObject> KMHNeedle;
  Ptr<GameObject> turboNeedle;
  Ptr<GameObject> NoSNeedle;
  Ptr<GameObject> heatNeedle;
  Ptr<GameObject> fuelNeedle;
  // Gauges shown only when the vehicle has the feature.
  Ptr<GameObject> turboGauge;
  Ptr<GameObject> NOSGauge;
  Ptr<GameObject> heatGauge;
  Ptr<GameObject> fuelGauge;

  // This frame's vehicle and its values.
  Ptr<DVS_CarControllerV4> vehicle;
  float RPM = 0.0f;   // rpm
  float KMH = 0.0f;   // km/h
  int direction = 1;  // 1 forward, -1 reverse
  float Gear = 0.0f;  // gear index, 0 = first
  bool changingGear = false;
  bool NGear = false;
  bool ABS = false;   // ABS acting now
  bool ESP = false;   // ESP acting now
  bool Park = false;  // handbrake pulled
  bool Headlights = false;
  DVS_CarControllerV4::IndicatorsOn indicators = DVS_CarControllerV4::IndicatorsOn::Off;

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // Needle angles of this frame, degrees.
  float RPMNeedleRotation = 0.0f;
  float KMHNeedleRotation = 0.0f;
  float turboNeedleRotation = 0.0f;
  float NoSNeedleRotation = 0.0f;
  float heatNeedleRotation = 0.0f;
  float fuelNeedleRotation = 0.0f;
};

}  // namespace cw
