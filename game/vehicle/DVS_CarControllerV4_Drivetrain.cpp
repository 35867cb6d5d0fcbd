// The drivetrain of the vehicle's physics step: torque curve, engine speed, wheel drive, the
// automatic clutch and gearbox, the rev limiter, fuel, engine heat, nitrous, turbo and the
// engine start-up. The model itself is in Drivetrain.h; these gather its numbers from the
// vehicle and write its results back; the sounds that go with them start from the frame.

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
#include "game/vehicle/Drivetrain.h"

namespace cw {

namespace {
// The time between asking for a start and the engine running. During it engineRunning is still
// false.
constexpr float kEngineStartSeconds = 1.0f;
constexpr float kClutchClosed = 0.1f;   // a shift has settled once the clutch is this far in
constexpr float kSettleTimeout = 1.0f;  // seconds: or when the clutch could not close
// GearingKey copies ratios and speeds into its own arrays. Raising the gear limit without
// enlarging them would let Record write past their end.
static_assert(drivetrain::kMaxGears == 8, "GearingKey holds eight gears");
}  // namespace

// ---------------------------------------------------------------- engine start and stop

void DVS_CarControllerV4::StartEngine() {
  // The second test covers the delay: pressing start again while the engine is cranking neither
  // repeats the sound nor schedules a second finish.
  if (engineRunning || IsInvoking(&DVS_CarControllerV4::FinishEngineStart)) return;
  PlayEngineStartSound();
  Invoke(&DVS_CarControllerV4::FinishEngineStart, kEngineStartSeconds);
}

void DVS_CarControllerV4::StartEngine(bool instant) {
  // An instant start sets the engine running first, so the plain StartEngine below returns at
  // once, without sound or delay.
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
  // A start may still be waiting. Without the cancel, an engine stopped during the delay would
  // come on again by itself.
  CancelInvoke(&DVS_CarControllerV4::FinishEngineStart);
  fuelInput = 0.0f;
  engineRunning = false;
}

void DVS_CarControllerV4::ToggleEngine() {
  // During the start delay engineRunning is false, so a toggle asks for another start, which
  // StartEngine ignores. StopEngine or SetEngine(false) is what abandons a start.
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
  // Three keys shape the curve: with 300 torque at 4000 rpm and limits of 800 and 7000 rpm, it
  // runs from 150 at 800 through 300 at 4000 down to 200 at 7000.
  engineTorqueCurve = AnimationCurve{{minEngineRPM, maxEngineTorque * 0.5f},
                                     {maxEngineTorqueAtRPM, maxEngineTorque},
                                     {maxEngineRPM, maxEngineTorque / 1.5f}};
  // The inputs are remembered so that EngineValues can tell when one of them has changed and the
  // curve must be built anew.
  state.recordedMaxEngineTorque = maxEngineTorque;
  state.recordedMaxEngineTorqueAtRPM = maxEngineTorqueAtRPM;
  state.recordedMinEngineRPM = minEngineRPM;
  state.recordedMaxEngineRPM = maxEngineRPM;
}

void DVS_CarControllerV4::InitGears() {
  if (totalGears < 1 || totalGears > drivetrain::kMaxGears) {
    // At least one gear is kept, because n divides below, and no more than the ratio table and
    // GearingKey can hold.
    const int kept = Mathf::Clamp(totalGears, 1, drivetrain::kMaxGears);
    Debug::LogWarning("Total gears must be between 1 and 8; using " + std::to_string(kept));
    totalGears = kept;
  }
  const int n = totalGears;
  gears.assign(static_cast<size_t>(n), Gear{});
  // In double: 5/6 of 240 × 0.75 must come out as 150, not 149.
  const double top = maxspeed;
  const double threshold = Mathf::Clamp01(gearShiftingThreshold);
  for (int i = 1; i <= n; ++i) {
    Gear& gear = gears[static_cast<size_t>(i - 1)];
    gear.maxRatio = drivetrain::GearRatio(n, i - 1);
    // Six gears, 240 km/h and a threshold of 0.75 give first gear a top of 40 and a shift speed of
    // 30, and fifth gear 200 and 150. Fractions are cut off.
    gear.maxSpeed = static_cast<int>(top / n * i);
    const double share = std::clamp(static_cast<double>(i) / n, 0.0, 1.0);
    gear.targetSpeedForNextGear = static_cast<int>(share * top * threshold);
  }
}

// ---------------------------------------------------------------- physics-step pieces

void DVS_CarControllerV4::GearSpeeds() {
  // Works out the vehicle's and each gear's top speed from wheel size, engine speed and ratios,
  // overwriting maxspeed. The shift speeds set by InitGears are not touched.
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
  // Without an active powered wheel there is no radius to average, and the old speeds stay.
  if (count == 0) return;
  radius /= static_cast<float>(count);
  const float lastRatio = gears.back().maxRatio;
  if (lastRatio <= 0.0f || finalRatio <= 0.0f) return;
  // The same wheels, engine and table as last step give the same speeds: nothing to write.
  GearingKey& key = caches.gearing;
  // The key also holds maxspeed and the gear speeds, which this method writes itself. An outside
  // change to them therefore breaks the match and is overwritten by the calculated values.
  if (key.Matches(radius, maxEngineRPM, finalRatio, maxspeed, gears)) return;
  maxspeed = drivetrain::TopSpeedKmh(radius, maxEngineRPM, lastRatio, finalRatio);
  for (Gear& gear : gears) {
    if (gear.maxRatio > 0.0f) gear.maxSpeed = drivetrain::GearTopSpeedKmh(lastRatio, maxspeed, gear.maxRatio);
  }
  // Recorded after the writes, so the key describes the finished table. Recorded earlier it would
  // hold the old speeds, and the next step would calculate again.
  key.Record(radius, maxEngineRPM, finalRatio, maxspeed, gears);
}

bool DVS_CarControllerV4::GearingKey::Matches(float radius, float engineRPM, float final, float topSpeed,
                                              const std::vector<Gear>& table) const {
  // The floats are compared exactly on purpose: unchanged inputs are the same stored values, and
  // the smallest change should count. The count is checked before the loop so the fixed arrays are
  // not read past their end.
  if (!valid || table.size() > static_cast<size_t>(drivetrain::kMaxGears) || count != table.size() ||
      radiusM != radius || maxEngineRPM != engineRPM || finalRatio != final || maxspeed != topSpeed) {
    return false;
  }
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].maxRatio != ratios[i] || table[i].maxSpeed != speeds[i]) return false;
  }
  return true;
}

void DVS_CarControllerV4::GearingKey::Record(float radius, float engineRPM, float final, float topSpeed,
                                             const std::vector<Gear>& table) {
  // A table too large for the key is never recorded, so GearSpeeds simply recalculates it in each
  // step.
  valid = table.size() <= static_cast<size_t>(drivetrain::kMaxGears);
  if (!valid) return;
  radiusM = radius;
  maxEngineRPM = engineRPM;
  finalRatio = final;
  maxspeed = topSpeed;
  count = table.size();
  for (size_t i = 0; i < table.size(); ++i) {
    ratios[i] = table[i].maxRatio;
    speeds[i] = table[i].maxSpeed;
  }
}

void DVS_CarControllerV4::EngineValues() {
  // The value -1 means not recorded yet. The first call takes over the current values, so it sees
  // no difference and leaves the existing curve alone.
  if (state.recordedMaxEngineTorque == -1.0f) state.recordedMaxEngineTorque = maxEngineTorque;
  if (state.recordedMaxEngineTorqueAtRPM == -1.0f) state.recordedMaxEngineTorqueAtRPM = maxEngineTorqueAtRPM;
  if (state.recordedMinEngineRPM == -1.0f) state.recordedMinEngineRPM = minEngineRPM;
  if (state.recordedMaxEngineRPM == -1.0f) state.recordedMaxEngineRPM = maxEngineRPM;
  // With automatic curves off, the records keep their old values. Switching it on later then
  // notices every change made in between and rebuilds the curve.
  if (!autoGenerateEngineRPMCurve) return;
  if (state.recordedMaxEngineTorque != maxEngineTorque || state.recordedMaxEngineTorqueAtRPM != maxEngineTorqueAtRPM ||
      state.recordedMinEngineRPM != minEngineRPM || state.recordedMaxEngineRPM != maxEngineRPM) {
    CreateEngineCurve();
  }
}

float DVS_CarControllerV4::CurrentGearRatio() const {
  // A gear index outside the table uses the nearest gear, and an empty table gives ratio 0.
  return gears.empty() ? 0.0f : gears[static_cast<size_t>(Mathf::Clamp(currentGear, 0, static_cast<int>(gears.size()) - 1))].maxRatio;
}

float DVS_CarControllerV4::PoweredWheelMeanRPM() {
  // Within a step the wheels turn as the last step left them: the engine and the clutch share
  // one mean.
  if (caches.wheelsCheckedThisStep && caches.meanRPMThisStep >= 0.0f) return caches.meanRPMThisStep;
  float sum = 0.0f;
  for (DVS_WheelCollider* wheel : AllWheelColliders()) {
    if (!wheel->canPower) continue;
    // Absolute values let wheels turning backwards count as well: -400 and 600 rpm give a mean of
    // 500 for two powered wheels, not 100.
    if (const WheelCollider* collider = wheel->WheelColliderComponent()) sum += Mathf::Abs(collider->rpm());
  }
  const float mean = sum / static_cast<float>(Mathf::Max(poweredWheels, 1));
  if (caches.wheelsCheckedThisStep) caches.meanRPMThisStep = mean;
  return mean;
}

void DVS_CarControllerV4::EngineSpeed() {
  // Sets a target from the controls and the wheels, then moves the engine towards it by one step.
  // The powered wheels' mean speed enters here, which is how the road speed reaches the engine.
  const float target = drivetrain::EngineSpeedTarget(fuelInput, throttleInput, clutchInput, speed, minEngineRPM,
                                                     maxEngineRPM, PoweredWheelMeanRPM(), finalRatio,
                                                     CurrentGearRatio());
  const float smoothTime = drivetrain::EngineSmoothTime(engineInertia, clutchInput, engineRPM, maxEngineRPM);
  const drivetrain::EngineSpeed next = drivetrain::StepEngineSpeed({engineRPMRaw, engineRPM}, target, smoothTime,
                                                                   clutchInput, maxEngineRPM, Time::fixedDeltaTime());
  // Both values carry over to the next step. The torque curve, gearbox and sounds read engineRPM,
  // while the raw one is used only to continue the calculation.
  engineRPMRaw = next.raw;
  engineRPM = next.shown;
}

void DVS_CarControllerV4::WheelDrive() {
  // One torque is worked out for the whole vehicle and then scaled by each wheel's own multiplier.
  const float torque = drivetrain::WheelDriveTorque(throttleInput, direction, clutchInput, boostInput, finalRatio,
                                                    engineTorqueCurve.Evaluate(engineRPM), CurrentGearRatio(),
                                                    poweredWheels);
  const bool handbrake = handbrakeInput > 0.5f;
  for (DVS_WheelCollider* wheel : AllWheelColliders()) {
    WheelCollider* collider = wheel->WheelColliderComponent();
    if (wheel->canPower) {
      wheel->ApplyMotorTorque(torque * wheel->powerMultiplier);
    } else if (collider) {
      // A wheel collider keeps its last motor torque until it is told otherwise, so a wheel that
      // is no longer powered must be set to zero.
      collider->motorTorque = 0.0f;
    }
    if (wheel->canSteer) {
      wheel->ApplySteering(steerInput * wheel->steeringMultiplier, steerAngle);
    } else {
      wheel->ApplySteering(0.0f, 0.0f);
    }
    // Above half travel the handbrake takes over, and the brake pedal is not read for any wheel.
    // At input 0.8 with brakeTorque 2000 and multiplier 1, a handbrake wheel gets 1600.
    if (handbrake) {
      // Wheels without the handbrake keep the brake they had.
      if (wheel->canHandbrake) wheel->ApplyBrakeTorque(brakeTorque * handbrakeInput * wheel->handbrakeMultiplier);
    } else if (!wheel->canBrake) {
      // This also clears what the handbrake left on a wheel that has no foot brake.
      if (collider) collider->brakeTorque = 0.0f;
    } else if (brakeInput >= 0.05f) {
      wheel->ApplyBrakeTorque(brakeInput * brakeTorque * wheel->brakingMultiplier);
    } else if (!ESPAct) {
      wheel->ApplyBrakeTorque(0.0f);
    }
  }
}

void DVS_CarControllerV4::AutomaticClutch() {
  // The wheels are only looked at while pulling away in first gear.
  const bool pullingAway = currentGear == 0 && launched >= 0.25f;
  const float w = pullingAway ? PoweredWheelMeanRPM() : 0.0f;
  const float firstTop = gears.empty() ? 0.0f : static_cast<float>(gears[0].maxSpeed);
  const float target = drivetrain::AutomaticClutchTarget(currentGear, changingGear, launched, throttleInput, w,
                                                         firstTop, speed, clutchInertia);
  // The rev limiter's cut, a handbrake pulled even slightly, or neutral holds the clutch open
  // whatever the target says.
  const bool heldOpen = cutGas || handbrakeInput >= 0.1f || NGear;
  clutchInput = drivetrain::StepClutch(clutchInput, target, heldOpen, Time::fixedDeltaTime());
}

void DVS_CarControllerV4::AutomaticGearbox() {
  // A change counts as done once the clutch has closed behind it; until then no new one,
  // so the box never hunts between two gears.
  if (!state.shiftSettled && !changingGear) {
    state.settleTimer += Time::fixedDeltaTime();
    if (clutchInput <= kClutchClosed || state.settleTimer >= kSettleTimeout) state.shiftSettled = true;
  }
  const int count = static_cast<int>(gears.size());
  const bool inTable = currentGear >= 0 && currentGear < count;
  auto upSpeed = [&](int gear) { return static_cast<float>(gears[static_cast<size_t>(gear)].targetSpeedForNextGear); };
  drivetrain::ShiftInput in;
  in.currentGear = currentGear;
  in.gearCount = count;
  in.direction = direction;
  in.ready = state.shiftSettled && !changingGear;
  in.speedKmh = speed;
  in.engineRPM = engineRPM;
  // Shifting up looks at this gear's shift speed and shifting down at that of the gear below. With
  // the six gears of the 240 km/h example, third gear goes up around 90 and down around 60.
  in.upSpeedKmh = inTable ? upSpeed(currentGear) : 0.0f;
  in.downSpeedKmh = inTable && currentGear > 0 ? upSpeed(currentGear - 1) : 0.0f;
  in.shiftUpRPM = gearShiftUpRPM;
  in.shiftDownRPM = gearShiftDownRPM;
  // Getting the current gear back means no change. ChangeGear only schedules the shift, so
  // direction is still the old one when the reversing sound is updated below.
  if (const int gear = drivetrain::AutomaticShift(in); gear != currentGear) ChangeGear(gear);
  UpdateReversingSound();
}

// Gears count from 0, and -1 asks for reverse. The gear itself changes only in FinishGearChange,
// after gearShiftingDelay; until then changingGear is set.
void DVS_CarControllerV4::ChangeGear(int gear) {
  changingGear = true;
  if (const DVS_Settings* settings = GetSettings(); settings && settings->useTelemetry) {
    Debug::Log("Shifted to: " + std::to_string(gear));
  }
  PlayGearShiftingSound();
  state.pendingGear = gear;
  // A newer request replaces one that is still waiting, and the delay starts over, so the last
  // gear asked for wins.
  CancelInvoke(&DVS_CarControllerV4::FinishGearChange);
  Invoke(&DVS_CarControllerV4::FinishGearChange, gearShiftingDelay);
}

void DVS_CarControllerV4::FinishGearChange() {
  const int gear = state.pendingGear;
  const int last = gears.empty() ? 0 : static_cast<int>(gears.size()) - 1;
  // Reverse is stored as gear 0 with direction -1. In a six-gear box a request for 9 ends up as 5.
  currentGear = gear == -1 ? 0 : Mathf::Clamp(gear, 0, last);
  direction = NGear ? 0 : (gear == -1 ? -1 : 1);  // reverse runs on the first gear's ratio
  changingGear = false;
  // Reopens the settling period, so AutomaticGearbox waits for the clutch before it considers
  // another shift.
  state.shiftSettled = false;
  state.settleTimer = 0.0f;
}

void DVS_CarControllerV4::ShiftGearUp() {
  if (changingGear || currentGear >= static_cast<int>(gears.size()) - 1) return;
  // In reverse currentGear is already 0, so adding one would skip first gear. Shifting up from
  // reverse therefore goes to gear 0.
  ChangeGear(direction == -1 ? 0 : currentGear + 1);
}

void DVS_CarControllerV4::ShiftGearDown() {
  // From first gear this asks for -1, which is reverse.
  if (currentGear >= 0) ChangeGear(currentGear - 1);
}

void DVS_CarControllerV4::ShiftToGear(int gear) {
  // currentGear is 0 both in first gear and in reverse, so direction has to tell them apart.
  // Requests outside the table or for the gear already selected are ignored.
  const int selected = direction == -1 ? -1 : currentGear;  // reverse shows as gear -1
  if (gear >= -1 && gear < static_cast<int>(gears.size()) && gear != selected) ChangeGear(gear);
}

void DVS_CarControllerV4::RevLimiter() {
  // The cut also reaches AutomaticClutch, which holds the clutch open while it lasts.
  if (useRevLimiter) cutGas = drivetrain::RevLimiterCuts(engineRPM, maxEngineRPM);
}

void DVS_CarControllerV4::Turbo() {
  turboBoost =
      drivetrain::TurboBoostAfterStep(turboBoost, throttleInput, engineRPM, maxEngineRPM, Time::fixedDeltaTime());
  // Must follow the new boost: the sound compares it with the volume left by earlier steps to
  // notice a fall.
  UpdateTurboSound();
}

void DVS_CarControllerV4::NOS() {
  const float dt = Time::fixedDeltaTime();
  // Both pedals must be pressed to at least 0.8 and more than 5 units must be left. UpdateSounds
  // reads the result in the next frame to start or end the nitrous sound.
  state.boosting = boostInput >= 0.8f && throttleInput >= 0.8f && NoS > 5.0f;
  if (state.boosting) {
    NoS -= state.NoSConsumption * dt;
    state.NoSRegenerateTime = 0.0f;
  } else {
    // Refilling waits for 3 seconds without boost, and any boost starts the wait again. It runs at
    // two thirds of the consumption: if boosting uses 15 a second, 10 a second come back, up to
    // 100.
    if (NoS < 100.0f && state.NoSRegenerateTime >= 3.0f) NoS = Mathf::Min(NoS + state.NoSConsumption / 1.5f * dt, 100.0f);
    state.NoSRegenerateTime += dt;
  }
}

void DVS_CarControllerV4::Fuel() {
  fuelTank =
      drivetrain::FuelAfterStep(fuelTank, fuelTankCapacity, engineRPM, fuelConsumptionRate, Time::fixedDeltaTime());
  // This repeats in each step while the tank is empty, so it also takes back the fuel input that a
  // new start sets to 1.
  if (fuelTank <= 0.0f) fuelInput = 0.0f;  // the engine stops at the next input step
}

void DVS_CarControllerV4::EngineHeat() {
  // The old heat goes in and the new heat comes out, so heating and cooling build up from step to
  // step.
  engineHeat = drivetrain::EngineHeatAfterStep(engineHeat, engineRPM, engineHeatRate, engineCoolRate,
                                               engineCoolingWaterThreshold, Time::fixedDeltaTime());
}

}  // namespace cw
