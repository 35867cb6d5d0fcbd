/*
 * Works out a vehicle's gearing, engine speed, clutch, shifts, wheel torque, fuel, heat and boost.
 * No function keeps state: the caller passes in the last step's values and stores what comes back.
 * Ratios feed the top speeds, which in turn bound the wheel torque and steer the clutch in first
 * gear. The clutch value then decides how far the engine follows the wheels or the throttle, and
 * how much torque gets through.
 */
#include "game/vehicle/Drivetrain.h"

#include "engine/math/Mathf.h"

namespace cw::drivetrain {

namespace {
// Gear ratios by gear count, first gear first.
constexpr float kRatios[kMaxGears][kMaxGears] = {
    {1.0f},
    {2.0f, 1.0f},
    {2.0f, 1.5f, 1.0f},
    {2.86f, 1.62f, 1.0f, 0.72f},
    {4.23f, 2.52f, 1.66f, 1.22f, 1.0f},
    {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f},
    {4.5f, 2.5f, 1.66f, 1.23f, 1.0f, 0.9f, 0.8f},
    {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f},
};
}  // namespace

float GearRatio(int gearCount, int index) {
  // Rows shorter than kMaxGears are padded with zeros. A 0 from here must not reach the functions
  // that divide by a ratio.
  if (gearCount < 1 || gearCount > kMaxGears || index < 0 || index >= gearCount) return 0.0f;
  return kRatios[gearCount - 1][index];
}

float TopSpeedKmh(float wheelRadiusM, float maxEngineRPM, float topGearRatio, float finalRatio) {
  // Engine rpm over both ratios gives wheel rpm; times the circumference that is metres a minute,
  // and 60 / 1000 makes it km/h.
  return wheelRadiusM * 2.0f * Mathf::PI * (maxEngineRPM / (topGearRatio * finalRatio)) * 60.0f / 1000.0f;
}

int GearTopSpeedKmh(float topGearRatio, float topSpeedKmh, float gearRatio) {
  // The cast drops the fraction: 0.72 * 200 / 2.86 = 50.3 gives 50.
  return static_cast<int>(topGearRatio * topSpeedKmh / gearRatio);
}

float EngineSpeedTarget(float fuelInput, float throttleInput, float clutchInput, float speedKmh,
                        float minEngineRPM, float maxEngineRPM, float meanWheelRPM, float finalRatio,
                        float gearRatio) {
  const float base = speedKmh < kIdleBelowKmh ? minEngineRPM : 0.0f;
  // With the clutch at 0 the throttle term vanishes, leaving base plus wheel speed: 800 + 100 *
  // 3.5 * 2 = 1500 rpm below 15 km/h.
  return fuelInput * (base + (maxEngineRPM - base) * Mathf::Clamp01(clutchInput * throttleInput) +
                      (1.0f - clutchInput) * meanWheelRPM * finalRatio * gearRatio);
}

float EngineSmoothTime(float engineInertiaS, float clutchInput, float engineRPM, float maxEngineRPM) {
  // Both branches give -0.25 at a clutch of 0.75, so the smoothing time doesn't jump there.
  const float k = clutchInput >= 0.75f ? Mathf::Min(clutchInput, 1.0f) - 1.0f : -0.25f;
  return engineInertiaS * (1.0f + clutchInput / 5.0f) * (1.0f + k * Mathf::Clamp01(engineRPM / maxEngineRPM)) *
         0.75f;
}

EngineSpeed StepEngineSpeed(EngineSpeed now, float targetRPM, float smoothTimeS, float clutchInput,
                            float maxEngineRPM, float dtS) {
  float velocity = 0.0f;
  float raw = Mathf::SmoothDamp(now.raw, targetRPM, velocity, smoothTimeS, Mathf::Infinity, dtS);
  raw = Mathf::Clamp(raw, 0.0f, maxEngineRPM + 500.0f);
  // At a 0.02 s step the shown value closes half the gap with the clutch engaged, an eighth with
  // it fully pressed.
  const float shown =
      Mathf::Lerp(now.shown, raw, Mathf::Clamp01(dtS * Mathf::Clamp(1.0f - clutchInput, 0.25f, 1.0f) * 25.0f));
  return {raw, shown};
}

bool RevLimiterCuts(float engineRPM, float maxEngineRPM) { return engineRPM >= kRevLimitShare * maxEngineRPM; }

float WheelDriveTorque(float throttleInput, int direction, float clutchInput, float boostInput, float finalRatio,
                       float engineTorqueNm, float gearRatio, int poweredWheels) {
  return throttleInput * static_cast<float>(direction) * (1.0f - clutchInput) * (1.0f + boostInput) * finalRatio *
         engineTorqueNm * gearRatio / static_cast<float>(Mathf::Max(poweredWheels, 1));
}

bool DriveTorqueCut(bool engineRunning, bool limitMaxSpeed, float limitMaxSpeedAtKmh, float speedKmh,
                    float maxSpeedKmh, int currentGear, int direction, float gearTopKmh, float rimSpeedKmh) {
  if (!engineRunning) return true;
  if (limitMaxSpeed && speedKmh >= limitMaxSpeedAtKmh) return true;
  if (speedKmh >= maxSpeedKmh) return true;
  // Must come before the rim test, since any rim speed would exceed a negative limit and cut the
  // drive.
  if (gearTopKmh < 0.0f) return false;
  const float rim = Mathf::Abs(rimSpeedKmh);
  if (rim >= gearTopKmh) return true;
  return currentGear == 0 && direction == -1 && rim >= kReverseSpeedShare * gearTopKmh;
}

float AutomaticClutchTarget(int currentGear, bool changingGear, float launched, float throttleInput,
                            float meanWheelRPM, float firstGearTopKmh, float speedKmh, float clutchInertia) {
  if (currentGear != 0) return changingGear ? 1.0f : 0.0f;
  // Below 1 km/h this exceeds 1; StepClutch clamps the result.
  if (launched < 0.25f) return speedKmh > 0.0f ? 1.0f / speedKmh : 1.0f;
  const float rolling = firstGearTopKmh > 0.0f ? Mathf::Clamp01(meanWheelRPM / firstGearTopKmh) : 1.0f;
  const float engaged = Mathf::Lerp(clutchInertia, 0.0f, rolling);
  // The pedal sets how hard the clutch bites while pulling away; once the wheels are up to
  // speed it closes whatever the pedal. Held open by a part pedal, it would slip for ever,
  // burning the torque and keeping the engine below its up-shift speed.
  return Mathf::Lerp(Mathf::Lerp(1.0f, engaged, Mathf::Min(Mathf::Abs(throttleInput), 1.0f)), 0.0f, rolling);
}

float StepClutch(float clutchInput, float targetClutch, bool heldOpen, float dtS) {
  float clutch = Mathf::MoveTowards(clutchInput, targetClutch, Mathf::Clamp01(dtS * 20.0f));
  // Opens at once instead of ramping; closing again from 1 takes three steps of 0.02 s, at 0.4
  // each.
  if (heldOpen) clutch = 1.0f;
  return Mathf::Clamp01(clutch);
}

int AutomaticShift(const ShiftInput& in) {
  if (!in.ready || in.gearCount <= 0 || in.currentGear < 0 || in.currentGear >= in.gearCount) return in.currentGear;
  // Moves one gear at most per call. Up-shifts accept an equal road speed and down-shifts don't,
  // so sitting exactly on the shared threshold can't bounce between two gears.
  if (in.currentGear < in.gearCount - 1 && in.direction == 1 && in.speedKmh >= in.upSpeedKmh &&
      in.engineRPM >= in.shiftUpRPM) {
    return in.currentGear + 1;
  }
  if (in.currentGear > 0 && in.direction != -1 && in.speedKmh < in.downSpeedKmh && in.engineRPM <= in.shiftDownRPM) {
    return in.currentGear - 1;
  }
  return in.currentGear;
}

float FuelAfterStep(float fuelTankL, float tankCapacityL, float engineRPM, float consumptionRate, float dtS) {
  return Mathf::Clamp(fuelTankL - engineRPM / 10000.0f * consumptionRate * dtS, 0.0f, tankCapacityL);
}

float EngineHeatAfterStep(float engineHeatC, float engineRPM, float heatRate, float coolRate,
                          float coolingWaterThresholdC, float dtS) {
  float heat = engineHeatC + engineRPM / 10000.0f * heatRate * dtS;
  // Tested after this step's warming, and it subtracts a fixed rate instead of snapping to the
  // threshold, so the temperature can hover around it.
  if (heat > coolingWaterThresholdC) heat -= coolRate * dtS;
  heat -= coolRate / 10.0f * dtS;
  return Mathf::Clamp(heat, 15.0f, 120.0f);
}

float TurboBoostAfterStep(float turboBoost, float throttleInput, float engineRPM, float maxEngineRPM, float dtS) {
  const float target =
      Mathf::Clamp(Mathf::Pow(throttleInput, 10.0f) * 30.0f + Mathf::Pow(engineRPM / maxEngineRPM, 10.0f) * 30.0f,
                   0.0f, 30.0f);
  // Moves 10 units a second, so 0 to 30 takes about 3 s.
  return Mathf::MoveTowards(turboBoost, target, Mathf::Clamp01(dtS * 10.0f));
}

}  // namespace cw::drivetrain
