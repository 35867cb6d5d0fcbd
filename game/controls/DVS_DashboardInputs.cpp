/*
 * Each Update runs one chain: pick the vehicle, set which gauges show, copy its values into the
 * fields, work out the needle angles from them, then turn the needles. Angles come afresh from the
 * current values and are not accumulated, so frames that are skipped leave no error behind.
 */
#include "game/controls/DVS_DashboardInputs.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/controls/DashboardReadings.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_DashboardInputs);

namespace {

void ShowWhen(GameObject* gauge, bool shown) {
  // A null gauge is skipped, and SetActive is called just when the state has to change.
  if (gauge && gauge->activeSelf() != shown) gauge->SetActive(shown);
}

// Keeps the needle's own x and y, and turns it clockwise by `degrees` about z.
void Turn(GameObject* needle, float degrees) {
  if (!needle) return;
  Transform* t = needle->transform();
  const Vector3 euler = t->localEulerAngles();
  // Z is set, not added to: 90 degrees gives z = -90 however often it is called.
  t->SetLocalEulerAngles(Vector3(euler.x, euler.y, -degrees));
}

}  // namespace

void DVS_DashboardInputs::Update() {
  DVS_SceneManager* manager = DVS_SceneManager::Existing();
  // With autoAssignVehicle off or no manager this is null, and the next line then clears a vehicle
  // set from elsewhere.
  DVS_CarControllerV4* shown = autoAssignVehicle && manager ? manager->activePlayerVehicle.get() : nullptr;
  vehicle = shown;
  // The vehicle field is already updated here, but the values, gauges and needles below keep their
  // last state while the vehicle can't be controlled or has an external controller.
  if (!shown || !shown->canControl || shown->externalController) return;

  ShowWhen(NOSGauge.get(), shown->useNOS);
  ShowWhen(turboGauge.get(), shown->useTurbo);
  ShowWhen(heatGauge.get(), shown->useEngineHeat);
  ShowWhen(fuelGauge.get(), shown->useFuelConsumption);

  RPM = shown->engineRPM;
  KMH = shown->speed;
  direction = shown->direction;
  Gear = static_cast<float>(shown->currentGear);
  changingGear = shown->changingGear;
  NGear = shown->NGear;
  ABS = shown->ABSAct;
  ESP = shown->ESPAct;
  // A light pull does not count: an input of 0.05 leaves Park false, 0.5 sets it.
  Park = shown->handbrakeInput > 0.1f;
  Headlights = shown->lowBeamHeadLightsOn || shown->highBeamHeadLightsOn;
  indicators = shown->indicatorsOn;

  const DVS_Settings* settings = GetSettings();
  // Without settings the speed needle uses the km/h scale. The choice affects the needle alone;
  // KMH keeps the vehicle's speed as copied.
  const bool mph = settings && settings->units == DVS_Settings::Units::MPH;
  RPMNeedleRotation = dashboard::RpmNeedleDegrees(RPM);
  KMHNeedleRotation = dashboard::SpeedNeedleDegrees(KMH, mph);
  turboNeedleRotation = dashboard::TurboNeedleDegrees(shown->turboBoost);
  NoSNeedleRotation = dashboard::NosNeedleDegrees(shown->NoS);
  heatNeedleRotation = dashboard::HeatNeedleDegrees(shown->engineHeat);
  fuelNeedleRotation = dashboard::FuelNeedleDegrees(shown->fuelTank, shown->fuelTankCapacity);

  Turn(RPMNeedle.get(), RPMNeedleRotation);
  Turn(KMHNeedle.get(), KMHNeedleRotation);
  Turn(turboNeedle.get(), turboNeedleRotation);
  Turn(NoSNeedle.get(), NoSNeedleRotation);
  Turn(heatNeedle.get(), heatNeedleRotation);
  Turn(fuelNeedle.get(), fuelNeedleRotation);
}

void DVS_DashboardInputs::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, autoAssignVehicle);
  CW_FIELD(v, RPMNeedle);
  CW_FIELD(v, KMHNeedle);
  CW_FIELD(v, turboNeedle);
  CW_FIELD(v, NoSNeedle);
  CW_FIELD(v, heatNeedle);
  CW_FIELD(v, fuelNeedle);
  CW_FIELD(v, turboGauge);
  CW_FIELD(v, NOSGauge);
  CW_FIELD(v, heatGauge);
  CW_FIELD(v, fuelGauge);
  CW_FIELD(v, vehicle);
  CW_FIELD(v, RPM);
  CW_FIELD(v, KMH);
  CW_FIELD(v, direction);
  CW_FIELD(v, Gear);
  CW_FIELD(v, changingGear);
  CW_FIELD(v, NGear);
  CW_FIELD(v, ABS);
  CW_FIELD(v, ESP);
  CW_FIELD(v, Park);
  CW_FIELD(v, Headlights);
  CW_FIELD(v, indicators);
  CW_FIELD(v, RPMNeedleRotation);
  CW_FIELD(v, KMHNeedleRotation);
  CW_FIELD(v, turboNeedleRotation);
  CW_FIELD(v, NoSNeedleRotation);
  CW_FIELD(v, heatNeedleRotation);
  CW_FIELD(v, fuelNeedleRotation);
}

}  // namespace cw
