#include "game/vehicle/DVS_CarControllerV4.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CarControllerV4);

namespace {
constexpr float kEngineStartSeconds = 1.0f;
}

AnimationCurve DVS_CarControllerV4::DefaultSteerAngleCurve() {
  return AnimationCurve{{0.0f, 40.0f, 0.0f, -0.3f}, {120.0f, 10.0f, -0.115f, -0.1f}, {200.0f, 7.0f}};
}

void DVS_CarControllerV4::Gear::VisitFields(FieldVisitor& v) {
  v("maxRatio", maxRatio);
  v("maxSpeed", maxSpeed);
  v("targetSpeedForNextGear", targetSpeedForNextGear);
}

cw::Rigidbody* DVS_CarControllerV4::Rigidbody() {
  if (!caches.rigidbody) caches.rigidbody = GetComponent<cw::Rigidbody>();
  return caches.rigidbody.get();
}

std::span<DVS_WheelCollider* const> DVS_CarControllerV4::AllWheelColliders() {
  bool stale = !caches.wheelsGathered;
  for (const Ptr<DVS_WheelCollider>& handle : caches.wheelHandles) stale = stale || !handle;
  if (stale) {
    caches.wheels = gameObject()->GetComponentsInChildren<DVS_WheelCollider>(true);
    caches.wheelHandles.assign(caches.wheels.begin(), caches.wheels.end());
    caches.wheelsGathered = true;
  }
  return caches.wheels;
}

void DVS_CarControllerV4::Awake() {
  const DVS_Settings* settings = GetSettings();
  if (cw::Rigidbody* body = Rigidbody()) body->SetMaxAngularVelocity(settings->maxAngularVelocity);

  // Each wheel gets its model; extra rear wheels by index.
  if (FrontLeftWheelCollider) FrontLeftWheelCollider->wheelModel = FrontLeftWheelTransform;
  if (FrontRightWheelCollider) FrontRightWheelCollider->wheelModel = FrontRightWheelTransform;
  if (RearLeftWheelCollider) RearLeftWheelCollider->wheelModel = RearLeftWheelTransform;
  if (RearRightWheelCollider) RearRightWheelCollider->wheelModel = RearRightWheelTransform;
  for (size_t i = 0; i < ExtraRearWheelsCollider.size() && i < ExtraRearWheelsTransform.size(); ++i) {
    if (ExtraRearWheelsCollider[i]) ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];
  }

  defaultSteerAngle = steerAngle;
  if (!overrideBehavior) SetBehavior(this);
  if (RunEngineAtAwake || externalController) {
    engineRunning = true;
    fuelInput = 1.0f;
  }
  if (steerAngleCurve.length() == 0) steerAngleCurve = DefaultSteerAngleCurve();
}

void DVS_CarControllerV4::OnEnable() {
  DVS_SceneManager::onBehaviorChanged.AddListener(this, &DVS_CarControllerV4::OnBehaviorChanged);
}

void DVS_CarControllerV4::OnDisable() {
  DVS_SceneManager::onBehaviorChanged.RemoveListener(this, &DVS_CarControllerV4::OnBehaviorChanged);
}

void DVS_CarControllerV4::OnBehaviorChanged() {
  if (!overrideBehavior && GetSettings()->SelectedBehaviorType()) SetBehavior(this);
}

void DVS_CarControllerV4::StartEngine() {
  if (engineRunning || IsInvoking(&DVS_CarControllerV4::FinishEngineStart)) return;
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

void DVS_CarControllerV4::SetEngine(bool state) {
  if (state) {
    StartEngine();
  } else {
    StopEngine();
  }
}

void DVS_CarControllerV4::VisitFields(FieldVisitor& v) {
  v("canControl", canControl);
  v("isGrounded", isGrounded);
  v("overrideBehavior", overrideBehavior);
  v("overrideInputs", overrideInputs);
  v("externalController", externalController);
  v("FrontLeftWheelTransform", FrontLeftWheelTransform);
  v("FrontRightWheelTransform", FrontRightWheelTransform);
  v("RearLeftWheelTransform", RearLeftWheelTransform);
  v("RearRightWheelTransform", RearRightWheelTransform);
  v("ExtraRearWheelsTransform", ExtraRearWheelsTransform);
  v("FrontLeftWheelCollider", FrontLeftWheelCollider);
  v("FrontRightWheelCollider", FrontRightWheelCollider);
  v("RearLeftWheelCollider", RearLeftWheelCollider);
  v("RearRightWheelCollider", RearRightWheelCollider);
  v("ExtraRearWheelsCollider", ExtraRearWheelsCollider);
  v("hasExtraWheels", hasExtraWheels);
  v("overrideAllWheels", overrideAllWheels);
  v("poweredWheels", poweredWheels);
  v("wheelTypeChoise", wheelTypeChoise);
  v("COM", COM);
  v("COMAssister", COMAssister);
  v("inputs", inputs);
  v("SteeringWheel", SteeringWheel);
  v("steeringWheelRotateAround", steeringWheelRotateAround);
  v("steeringWheelAngleMultiplier", steeringWheelAngleMultiplier);
  v("steeringType", steeringType);
  v("steerAngle", steerAngle);
  v("highspeedsteerAngle", highspeedsteerAngle);
  v("highspeedsteerAngleAtspeed", highspeedsteerAngleAtspeed);
  v("useSteeringLimiter", useSteeringLimiter);
  v("useCounterSteering", useCounterSteering);
  v("useSteeringSensitivity", useSteeringSensitivity);
  v("counterSteeringFactor", counterSteeringFactor);
  v("steeringSensitivityFactor", steeringSensitivityFactor);
  v("oldSteeringInput", oldSteeringInput);
  v("steeringDifference", steeringDifference);
  v("antiRollFrontHorizontal", antiRollFrontHorizontal);
  v("antiRollRearHorizontal", antiRollRearHorizontal);
  v("antiRollVertical", antiRollVertical);
  v("downForce", downForce);
  v("ABS", ABS);
  v("TCS", TCS);
  v("ESP", ESP);
  v("steeringHelper", steeringHelper);
  v("tractionHelper", tractionHelper);
  v("angularDragHelper", angularDragHelper);
  v("ABSThreshold", ABSThreshold);
  v("TCSStrength", TCSStrength);
  v("ESPThreshold", ESPThreshold);
  v("ESPStrength", ESPStrength);
  v("steerHelperLinearVelStrength", steerHelperLinearVelStrength);
  v("steerHelperAngularVelStrength", steerHelperAngularVelStrength);
  v("tractionHelperStrength", tractionHelperStrength);
  v("angularDragHelperStrength", angularDragHelperStrength);
  v("ABSAct", ABSAct);
  v("TCSAct", TCSAct);
  v("ESPAct", ESPAct);
  v("ESPBroken", ESPBroken);
  v("frontSlip", frontSlip);
  v("rearSlip", rearSlip);
  v("underSteering", underSteering);
  v("overSteering", overSteering);
  v("driftMode", driftMode);
  v("throttleInput", throttleInput);
  v("brakeInput", brakeInput);
  v("steerInput", steerInput);
  v("counterSteerInput", counterSteerInput);
  v("clutchInput", clutchInput);
  v("handbrakeInput", handbrakeInput);
  v("boostInput", boostInput);
  v("fuelInput", fuelInput);
  v("cutGas", cutGas);
  v("permanentGas", permanentGas);
  v("brakeTorque", brakeTorque);
  v("speed", speed);
  v("maxspeed", maxspeed);
  v("limitMaxSpeed", limitMaxSpeed);
  v("limitMaxSpeedAt", limitMaxSpeedAt);
  v("maxEngineTorque", maxEngineTorque);
  v("maxEngineTorqueAtRPM", maxEngineTorqueAtRPM);
  v("minEngineRPM", minEngineRPM);
  v("maxEngineRPM", maxEngineRPM);
  v("engineRPM", engineRPM);
  v("RunEngineAtAwake", RunEngineAtAwake);
  v("engineRunning", engineRunning);
  v("gears", gears);
  v("totalGears", totalGears);
  v("currentGear", currentGear);
  v("NGear", NGear);
  v("finalRatio", finalRatio);
  v("gearShiftingDelay", gearShiftingDelay);
  v("gearShiftingThreshold", gearShiftingThreshold);
  v("gearShiftUpRPM", gearShiftUpRPM);
  v("gearShiftDownRPM", gearShiftDownRPM);
  v("changingGear", changingGear);
  v("direction", direction);
}


}  // namespace cw
