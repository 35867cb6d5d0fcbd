// The input step: the driver's record becomes throttle, brake, steer, handbrake, clutch and
// boost, with the pedals swapped in reverse and the automatic change of direction.

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/controls/DVS_InputManager.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

void DVS_CarControllerV4::Inputs() {
  if (canControl && !externalController) {
    // The manager is made even while the record is overridden: its command events (engine,
    // lights, indicators, camera) reach the vehicle either way.
    DVS_InputManager* manager = DVS_InputManager::Existing();  // the stored one, without the lock
    if (!manager) manager = DVS_InputManager::Instance();
    if (manager && !overrideInputs) inputs = manager->inputs;
    if (!automaticGear || gearLeverMode) {
      throttleInput = inputs.throttleInput;
      brakeInput = Mathf::Clamp01(inputs.brakeInput);
    } else {
      const float throttle = Mathf::Clamp01(inputs.throttleInput);
      const float brake = Mathf::Clamp01(inputs.brakeInput);
      // In reverse the brake pedal drives backwards and the throttle brakes.
      const bool reverse = direction == -1;
      throttleInput = reverse ? brake : throttle;
      brakeInput = reverse ? throttle : brake;
      if (cutGas) brakeInput = 0.0f;
    }
    SteerInputStep();
    handbrakeInput = inputs.handbrakeInput;
    boostInput = inputs.boostInput;
    if (!automaticClutch) clutchInput = NGear ? 1.0f : inputs.clutchInput;
  } else if (!externalController) {
    throttleInput = 0.0f;
    brakeInput = 0.0f;
    steerInput = 0.0f;
    boostInput = 0.0f;
    handbrakeInput = 1.0f;
  }

  if (fuelInput <= 0.0f) {
    throttleInput = 0.0f;
    engineRunning = false;
  }
  if (changingGear || cutGas) throttleInput = 0.0f;  // no drive while shifting or cut, however driven
  if (!useNOS || NoS < 5.0f || throttleInput < 0.75f) boostInput = 0.0f;

  throttleInput = Mathf::Clamp01(throttleInput);
  boostInput = Mathf::Clamp01(boostInput);
  brakeInput = Mathf::Clamp01(brakeInput);
  handbrakeInput = Mathf::Clamp01(handbrakeInput);
  steerInput = Mathf::Clamp(steerInput, -1.0f, 1.0f);

  const cw::Rigidbody* body = Rigidbody();
  const float forwardVelocity = body ? transform()->InverseTransformDirection(body->velocity()).z : 0.0f;
  if (autoReverse || (brakeInput < 0.5f && speed < 5.0f)) state.canGoReverse = true;
  if (brakeInput > 0.0f && forwardVelocity > 1.0f) state.canGoReverse = false;

  if (automaticGear && !gearLeverMode && !changingGear) {
    if (brakeInput > 0.9f && forwardVelocity < 1.0f && state.canGoReverse && direction != -1) {
      ChangeGear(-1);
    } else if (throttleInput < 0.1f && forwardVelocity > -1.0f && direction == -1) {
      ChangeGear(0);
    }
  }
}

void DVS_CarControllerV4::SteerInputStep() {
  const float target = inputs.steerInput + counterSteerInput;
  if (useSteeringSensitivity) {
    const float ratio = defaultSteerAngle != 0.0f ? Mathf::Clamp01(steerAngle / defaultSteerAngle) : 0.0f;
    const float rate = steeringSensitivityFactor * (10.0f - 5.0f * ratio);
    steerInput = Mathf::MoveTowards(steerInput, target, Time::deltaTime() * rate);
  } else {
    steerInput = target;
  }

  if (useSteeringLimiter) {
    float sum = 0.0f;
    int count = 0;
    for (const DVS_WheelCollider* wheel : AllWheelColliders()) {
      sum += wheel->wheelSlipAmountSideways;
      ++count;
    }
    const float a = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    const float m = Mathf::Clamp(1.0f - Mathf::Abs(a), -1.0f, 1.0f);
    if (m > 0.0f) {
      steerInput = Mathf::Clamp(steerInput, -m, m);
    } else {
      // Sliding hard: the wheels are turned toward the slide.
      const float s = a >= 0.0f ? 1.0f : -1.0f;
      steerInput = -s * m;
    }
  }

  counterSteerInput = useCounterSteering ? counterSteeringFactor * state.rearSidewaysSlip : 0.0f;
}

}  // namespace cw
