// The drivetrain: torque curve, engine speed, wheel drive, the automatic clutch and gearbox,
// reverse, the rev limiter, fuel, engine heat, nitrous, turbo and the engine start-up.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

namespace {
constexpr float kEngineStartSeconds = 1.0f;
constexpr float kRevLimit = 0.985f;        // of maxEngineRPM
constexpr float kClutchClosed = 0.1f;      // a shift has settled once the clutch is this far in
constexpr float kSettleTimeout = 1.0f;     // seconds: or when the clutch could not close

// Gear ratios by gear count, first gear first.
constexpr float kRatios[8][8] = {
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

// ---------------------------------------------------------------- engine start and stop

void DVS_CarControllerV4::StartEngine() {
  if (engineRunning || IsInvoking(&DVS_CarControllerV4::FinishEngineStart)) return;
  PlayEngineStartSound();
  Invoke(&DVS_CarControllerV4::FinishEngineStart, kEngineStartSeconds);
}

void DVS_CarControllerV4::StartEngine(bool instant) {
  if (instant) {
    fuelInput = 1.0f;
    engineRunning = true;
  }
  StartEngine();
}

void DVS_CarControllerV4::FinishEngineStart() {
  engineRunning = true;
  fuelInput = 1.0f;
}

void DVS_CarControllerV4::StopEngine() {
  CancelInvoke(&DVS_CarControllerV4::FinishEngineStart);
  fuelInput = 0.0f;
  engineRunning = false;
}

void DVS_CarControllerV4::ToggleEngine() {
  if (engineRunning) {
    StopEngine();
  } else {
    StartEngine();
  }
}

void DVS_CarControllerV4::SetEngine(bool value) {
  if (value) {
    StartEngine();
  } else {
    StopEngine();
  }
}

// ---------------------------------------------------------------- curve and gear table

void DVS_CarControllerV4::CreateEngineCurve() {
  engineTorqueCurve = AnimationCurve{{minEngineRPM, maxEngineTorque * 0.5f},
                                     {maxEngineTorqueAtRPM, maxEngineTorque},
                                     {maxEngineRPM, maxEngineTorque / 1.5f}};
  state.recordedMaxEngineTorque = maxEngineTorque;
  state.recordedMaxEngineTorqueAtRPM = maxEngineTorqueAtRPM;
  state.recordedMinEngineRPM = minEngineRPM;
  state.recordedMaxEngineRPM = maxEngineRPM;
}

void DVS_CarControllerV4::InitGears() {
  if (totalGears < 1 || totalGears > 8) {
    Debug::LogWarning("Total gears must be between 1 and 8; using " + std::to_string(Mathf::Clamp(totalGears, 1, 8)));
    totalGears = Mathf::Clamp(totalGears, 1, 8);
  }
  const int n = totalGears;
  gears.assign(static_cast<size_t>(n), Gear{});
  // In double: 5/6 of 240 × 0.75 must come out as 150, not 149.
  const double top = maxspeed;
  const double threshold = Mathf::Clamp01(gearShiftingThreshold);
  for (int i = 1; i <= n; ++i) {
    Gear& gear = gears[static_cast<size_t>(i - 1)];
    gear.maxRatio = kRatios[n - 1][i - 1];
    gear.maxSpeed = static_cast<int>(top / n * i);
    const double share = std::clamp(static_cast<double>(i) / n, 0.0, 1.0);
    gear.targetSpeedForNextGear = static_cast<int>(share * top * threshold);
  }
}

// ---------------------------------------------------------------- physics-step pieces

void DVS_CarControllerV4::GearSpeeds() {
  if (gears.empty()) return;
  float radius = 0.0f;
  int count = 0;
  for (DVS_WheelCollider* wheel : AllWheelColliders()) {
    if (!wheel->canPower || !wheel->isActiveAndEnabled()) continue;
    if (const WheelCollider* collider = wheel->WheelColliderComponent()) {
      radius += collider->radius;
      ++count;
    }
  }
  if (count == 0) return;
  radius /= static_cast<float>(count);
  const float lastRatio = gears.back().maxRatio;
  if (lastRatio <= 0.0f || finalRatio <= 0.0f) return;
  maxspeed = radius * 2.0f * Mathf::PI * (maxEngineRPM / (lastRatio * finalRatio)) * 60.0f / 1000.0f;
  for (Gear& gear : gears) {
    if (gear.maxRatio > 0.0f) gear.maxSpeed = static_cast<int>(lastRatio * maxspeed / gear.maxRatio);
  }
}

void DVS_CarControllerV4::EngineValues() {
  if (state.recordedMaxEngineTorque == -1.0f) state.recordedMaxEngineTorque = maxEngineTorque;
  if (state.recordedMaxEngineTorqueAtRPM == -1.0f) state.recordedMaxEngineTorqueAtRPM = maxEngineTorqueAtRPM;
  if (state.recordedMinEngineRPM == -1.0f) state.recordedMinEngineRPM = minEngineRPM;
  if (state.recordedMaxEngineRPM == -1.0f) state.recordedMaxEngineRPM = maxEngineRPM;
  if (!autoGenerateEngineRPMCurve) return;
  if (state.recordedMaxEngineTorque != maxEngineTorque || state.recordedMaxEngineTorqueAtRPM != maxEngineTorqueAtRPM ||
      state.recordedMinEngineRPM != minEngineRPM || state.recordedMaxEngineRPM != maxEngineRPM) {
    CreateEngineCurve();
  }
}

float DVS_CarControllerV4::CurrentGearRatio() const {
  return gears.empty() ? 0.0f : gears[static_cast<size_t>(Mathf::Clamp(currentGear, 0, static_cast<int>(gears.size()) - 1))].maxRatio;
}

float DVS_CarControllerV4::PoweredWheelMeanRPM() {
  float sum = 0.0f;
  for (DVS_WheelCollider* wheel : AllWheelColliders()) {
    if (!wheel->canPower) continue;
    if (const WheelCollider* collider = wheel->WheelColliderComponent()) sum += Mathf::Abs(collider->rpm());
  }
  return sum / static_cast<float>(Mathf::Max(poweredWheels, 1));
}

void DVS_CarControllerV4::EngineSpeed() {
  const float dt = Time::fixedDeltaTime();
  const float w = PoweredWheelMeanRPM();
  const float ratio = CurrentGearRatio();
  const float base = speed < 15.0f ? minEngineRPM : 0.0f;
  // With the clutch engaged the engine follows the wheels; with it pressed, the throttle.
  const float target = fuelInput * (base + (maxEngineRPM - base) * Mathf::Clamp01(clutchInput * throttleInput) +
                                    (1.0f - clutchInput) * w * finalRatio * ratio);
  const float k = clutchInput >= 0.75f ? Mathf::Min(clutchInput, 1.0f) - 1.0f : -0.25f;
  const float smoothTime = engineInertia * (1.0f + clutchInput / 5.0f) *
                           (1.0f + k * Mathf::Clamp01(engineRPM / maxEngineRPM)) * 0.75f;
  float velocity = 0.0f;
  engineRPMRaw = Mathf::SmoothDamp(engineRPMRaw, target, velocity, smoothTime, Mathf::Infinity, dt);
  engineRPMRaw = Mathf::Clamp(engineRPMRaw, 0.0f, maxEngineRPM + 500.0f);
  engineRPM = Mathf::Lerp(engineRPM, engineRPMRaw, Mathf::Clamp01(dt * Mathf::Clamp(1.0f - clutchInput, 0.25f, 1.0f) * 25.0f));
}

void DVS_CarControllerV4::WheelDrive() {
  const float ratio = CurrentGearRatio();
  const float torque = throttleInput * static_cast<float>(direction) * (1.0f - clutchInput) * (1.0f + boostInput) *
                       finalRatio * engineTorqueCurve.Evaluate(engineRPM) * ratio /
                       static_cast<float>(Mathf::Max(poweredWheels, 1));
  const bool handbrake = handbrakeInput > 0.5f;
  for (DVS_WheelCollider* wheel : AllWheelColliders()) {
    WheelCollider* collider = wheel->WheelColliderComponent();
    if (wheel->canPower) {
      wheel->ApplyMotorTorque(torque * wheel->powerMultiplier);
    } else if (collider) {
      collider->motorTorque = 0.0f;
    }
    if (wheel->canSteer) {
      wheel->ApplySteering(steerInput * wheel->steeringMultiplier, steerAngle);
    } else {
      wheel->ApplySteering(0.0f, 0.0f);
    }
    if (handbrake) {
      // Wheels without the handbrake keep the brake they had.
      if (wheel->canHandbrake) wheel->ApplyBrakeTorque(brakeTorque * handbrakeInput * wheel->handbrakeMultiplier);
    } else if (!wheel->canBrake) {
      if (collider) collider->brakeTorque = 0.0f;
    } else if (brakeInput >= 0.05f) {
      wheel->ApplyBrakeTorque(brakeInput * brakeTorque * wheel->brakingMultiplier);
    } else if (!ESPAct) {
      wheel->ApplyBrakeTorque(0.0f);
    }
  }
}

void DVS_CarControllerV4::AutomaticClutch() {
  const float t = Mathf::Clamp01(Time::fixedDeltaTime() * 20.0f);
  float target = 0.0f;
  if (currentGear != 0) {
    target = changingGear ? 1.0f : 0.0f;
  } else if (launched >= 0.25f) {
    const float firstTop = gears.empty() ? 0.0f : static_cast<float>(gears[0].maxSpeed);
    const float w = PoweredWheelMeanRPM();
    const float rolling = firstTop > 0.0f ? Mathf::Clamp01(w / firstTop) : 1.0f;
    const float engaged = Mathf::Lerp(clutchInertia, 0.0f, rolling);
    // The pedal sets how hard the clutch bites while pulling away; once the wheels are up to
    // speed it closes whatever the pedal. Held open by a part pedal, it would slip for ever,
    // burning the torque and keeping the engine below its up-shift speed.
    target = Mathf::Lerp(Mathf::Lerp(1.0f, engaged, Mathf::Min(Mathf::Abs(throttleInput), 1.0f)), 0.0f, rolling);
  } else {
    target = speed > 0.0f ? 1.0f / speed : 1.0f;
  }
  clutchInput = Mathf::MoveTowards(clutchInput, target, t);
  if (cutGas || handbrakeInput >= 0.1f || NGear) clutchInput = 1.0f;
  clutchInput = Mathf::Clamp01(clutchInput);
}

void DVS_CarControllerV4::AutomaticGearbox() {
  // A change counts as done once the clutch has closed behind it; until then no new one,
  // so the box never hunts between two gears.
  if (!state.shiftSettled && !changingGear) {
    state.settleTimer += Time::fixedDeltaTime();
    if (clutchInput <= kClutchClosed || state.settleTimer >= kSettleTimeout) state.shiftSettled = true;
  }
  const int count = static_cast<int>(gears.size());
  if (state.shiftSettled && !changingGear && count > 0 && currentGear >= 0 && currentGear < count) {
    if (currentGear < count - 1 && direction == 1 &&
        speed >= static_cast<float>(gears[static_cast<size_t>(currentGear)].targetSpeedForNextGear) &&
        engineRPM >= gearShiftUpRPM) {
      ChangeGear(currentGear + 1);
    } else if (currentGear > 0 && direction != -1 &&
               speed < static_cast<float>(gears[static_cast<size_t>(currentGear - 1)].targetSpeedForNextGear) &&
               engineRPM <= gearShiftDownRPM) {
      ChangeGear(currentGear - 1);
    }
  }
  UpdateReversingSound();
}

void DVS_CarControllerV4::ChangeGear(int gear) {
  changingGear = true;
  if (const DVS_Settings* settings = GetSettings(); settings && settings->useTelemetry) {
    Debug::Log("Shifted to: " + std::to_string(gear));
  }
  PlayGearShiftingSound();
  state.pendingGear = gear;
  CancelInvoke(&DVS_CarControllerV4::FinishGearChange);
  Invoke(&DVS_CarControllerV4::FinishGearChange, gearShiftingDelay);
}

void DVS_CarControllerV4::FinishGearChange() {
  const int gear = state.pendingGear;
  const int last = gears.empty() ? 0 : static_cast<int>(gears.size()) - 1;
  currentGear = gear == -1 ? 0 : Mathf::Clamp(gear, 0, last);
  direction = NGear ? 0 : (gear == -1 ? -1 : 1);  // reverse runs on the first gear's ratio
  changingGear = false;
  state.shiftSettled = false;
  state.settleTimer = 0.0f;
}

void DVS_CarControllerV4::ShiftGearUp() {
  if (changingGear || currentGear >= static_cast<int>(gears.size()) - 1) return;
  ChangeGear(direction == -1 ? 0 : currentGear + 1);
}

void DVS_CarControllerV4::ShiftGearDown() {
  if (currentGear >= 0) ChangeGear(currentGear - 1);
}

void DVS_CarControllerV4::ShiftToGear(int gear) {
  const int selected = direction == -1 ? -1 : currentGear;  // reverse shows as gear -1
  if (gear >= -1 && gear < static_cast<int>(gears.size()) && gear != selected) ChangeGear(gear);
}

void DVS_CarControllerV4::RevLimiter() {
  if (useRevLimiter) cutGas = engineRPM >= kRevLimit * maxEngineRPM;
}

void DVS_CarControllerV4::Turbo() {
  const float target = Mathf::Clamp(Mathf::Pow(throttleInput, 10.0f) * 30.0f +
                                        Mathf::Pow(engineRPM / maxEngineRPM, 10.0f) * 30.0f,
                                    0.0f, 30.0f);
  turboBoost = Mathf::MoveTowards(turboBoost, target, Mathf::Clamp01(Time::fixedDeltaTime() * 10.0f));
  UpdateTurboSound();
}

void DVS_CarControllerV4::NOS() {
  const float dt = Time::fixedDeltaTime();
  state.boosting = boostInput >= 0.8f && throttleInput >= 0.8f && NoS > 5.0f;
  if (state.boosting) {
    NoS -= state.NoSConsumption * dt;
    state.NoSRegenerateTime = 0.0f;
  } else {
    if (NoS < 100.0f && state.NoSRegenerateTime >= 3.0f) NoS = Mathf::Min(NoS + state.NoSConsumption / 1.5f * dt, 100.0f);
    state.NoSRegenerateTime += dt;
  }
  UpdateNOSSound(state.boosting);
}

void DVS_CarControllerV4::Fuel() {
  fuelTank -= engineRPM / 10000.0f * fuelConsumptionRate * Time::fixedDeltaTime();
  fuelTank = Mathf::Clamp(fuelTank, 0.0f, fuelTankCapacity);
  if (fuelTank <= 0.0f) fuelInput = 0.0f;  // the engine stops at the next input step
}

void DVS_CarControllerV4::EngineHeat() {
  const float dt = Time::fixedDeltaTime();
  engineHeat += engineRPM / 10000.0f * engineHeatRate * dt;
  if (engineHeat > engineCoolingWaterThreshold) engineHeat -= engineCoolRate * dt;
  engineHeat -= engineCoolRate / 10.0f * dt;
  engineHeat = Mathf::Clamp(engineHeat, 15.0f, 120.0f);
}

}  // namespace cw
