#pragma once
// The vehicle: one controller on the vehicle's root, next to its rigid body, owning four
// named wheels and optional extra rear wheels. It holds the public state that wheels, lights,
// sounds, the dashboard and the game modes read and write; the drivetrain, assists and the
// input step fill its per-frame and per-step work.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "game/vehicle/DVS_Core.h"
#include "game/vehicle/DVS_Inputs.h"

namespace cw {

class Rigidbody;
class Transform;
class DVS_WheelCollider;

class DVS_CarControllerV4 final : public DVS_Core {
  CW_COMPONENT(DVS_CarControllerV4)

 public:
  struct Gear {
    float maxRatio = 0.0f;
    int maxSpeed = 0;                // km/h
    int targetSpeedForNextGear = 0;  // km/h
    void VisitFields(FieldVisitor& v);
  };
  enum class WheelType { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };
  enum class SteeringType { Curve = 0, Simple = 1, Constant = 2 };
  enum class COMAssisterTypes { Off, Slight, Medium, Opposite };
  enum class SteeringWheelRotateAround { XAxis, YAxis, ZAxis };

  // The default steering curve: steer angle in degrees over speed in km/h.
  static AnimationCurve DefaultSteerAngleCurve();

  // Control and wiring.
  bool canControl = true;
  bool isGrounded = false;
  bool overrideBehavior = false;  // ignore the global handling preset
  bool overrideInputs = false;
  bool externalController = false;
  Ptr<Transform> FrontLeftWheelTransform;
  Ptr<Transform> FrontRightWheelTransform;
  Ptr<Transform> RearLeftWheelTransform;
  Ptr<Transform> RearRightWheelTransform;
  std::vector<Ptr<Transform>> ExtraRearWheelsTransform;
  Ptr<DVS_WheelCollider> FrontLeftWheelCollider;
  Ptr<DVS_WheelCollider> FrontRightWheelCollider;
  Ptr<DVS_WheelCollider> RearLeftWheelCollider;
  Ptr<DVS_WheelCollider> RearRightWheelCollider;
  std::vector<Ptr<DVS_WheelCollider>> ExtraRearWheelsCollider;
  bool hasExtraWheels = false;
  bool overrideAllWheels = false;  // wheels keep the roles set on them
  int poweredWheels = 0;
  WheelType wheelTypeChoise = WheelType::RWD;
  Ptr<Transform> COM;
  COMAssisterTypes COMAssister = COMAssisterTypes::Off;
  DVS_Inputs inputs;

  // Steering.
  Ptr<Transform> SteeringWheel;
  SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::ZAxis;
  float steeringWheelAngleMultiplier = 11.0f;
  SteeringType steeringType = SteeringType::Curve;
  AnimationCurve steerAngleCurve = DefaultSteerAngleCurve();
  float steerAngle = 40.0f;
  float highspeedsteerAngle = 5.0f;
  float highspeedsteerAngleAtspeed = 120.0f;
  bool useSteeringLimiter = true;
  bool useCounterSteering = true;
  bool useSteeringSensitivity = true;
  float counterSteeringFactor = 0.5f;
  float steeringSensitivityFactor = 1.0f;
  float oldSteeringInput = 0.0f;
  float steeringDifference = 0.0f;

  // Stability.
  float antiRollFrontHorizontal = 1000.0f;
  float antiRollRearHorizontal = 1000.0f;
  float antiRollVertical = 0.0f;
  float downForce = 25.0f;
  bool ABS = true;
  bool TCS = true;
  bool ESP = true;
  bool steeringHelper = true;
  bool tractionHelper = true;
  bool angularDragHelper = false;
  float ABSThreshold = 0.35f;
  float TCSStrength = 0.5f;
  float ESPThreshold = 0.5f;
  float ESPStrength = 0.25f;
  float steerHelperLinearVelStrength = 0.1f;
  float steerHelperAngularVelStrength = 0.1f;
  float tractionHelperStrength = 0.1f;
  float angularDragHelperStrength = 0.1f;
  bool ABSAct = false;
  bool TCSAct = false;
  bool ESPAct = false;
  bool ESPBroken = false;
  float frontSlip = 0.0f;
  float rearSlip = 0.0f;
  bool underSteering = false;
  bool overSteering = false;
  bool driftMode = false;

  // Driver values, written by the input step.
  float throttleInput = 0.0f;
  float brakeInput = 0.0f;
  float steerInput = 0.0f;
  float counterSteerInput = 0.0f;
  float clutchInput = 0.0f;
  float handbrakeInput = 0.0f;
  float boostInput = 0.0f;
  float fuelInput = 0.0f;
  bool cutGas = false;
  bool permanentGas = false;

  // Speed and brakes.
  float brakeTorque = 2000.0f;  // N·m per wheel at full brake
  float speed = 0.0f;           // km/h
  float maxspeed = 240.0f;      // km/h
  bool limitMaxSpeed = false;
  float limitMaxSpeedAt = 400.0f;

  // Engine.
  float maxEngineTorque = 300.0f;
  float maxEngineTorqueAtRPM = 5500.0f;
  float minEngineRPM = 800.0f;
  float maxEngineRPM = 7000.0f;
  float engineRPM = 0.0f;
  bool RunEngineAtAwake = true;
  bool engineRunning = false;

  // Gearbox.
  std::vector<Gear> gears;
  int totalGears = 6;
  int currentGear = 0;
  bool NGear = false;
  float finalRatio = 3.23f;
  float gearShiftingDelay = 0.35f;
  float gearShiftingThreshold = 0.75f;
  float gearShiftUpRPM = 6500.0f;
  float gearShiftDownRPM = 3500.0f;
  bool changingGear = false;
  int direction = 1;  // 1 forward, -1 reverse, 0 neutral

  // A vehicle was enabled (unless an external controller drives it) or destroyed; the scene
  // manager keeps its registry from these.
  static inline Event<DVS_CarControllerV4*> onDVSPlayerSpawned;
  static inline Event<DVS_CarControllerV4*> onDVSPlayerDestroyed;

  // The rigid body on the vehicle's object, cached.
  cw::Rigidbody* Rigidbody();
  // Every wheel below the vehicle, inactive ones included; gathered on first use.
  std::span<DVS_WheelCollider* const> AllWheelColliders();

  // Starts the engine: it runs one second later (the start-up sequence). `instant` runs it now.
  void StartEngine();
  void StartEngine(bool instant);
  void StopEngine();
  void KillEngine() { StopEngine(); }
  void SetEngine(bool state);
  void SetCanControl(bool state) { canControl = state; }
  void CreateWheelColliders() { DVS_Core::CreateWheelColliders(this); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void FinishEngineStart();
  // Re-applies the preset in force, unless this vehicle opts out.
  void OnBehaviorChanged();

  // Lookups of this vehicle's own parts; a copy finds its own again.
  struct Caches {
    Ptr<cw::Rigidbody> rigidbody;
    std::vector<DVS_WheelCollider*> wheels;
    std::vector<Ptr<DVS_WheelCollider>> wheelHandles;  // tell when a gathered wheel is gone
    bool wheelsGathered = false;

    Caches() = default;
    Caches(const Caches&) {}
    Caches& operator=(const Caches&) { return *this; }
  };

  float defaultSteerAngle = 0.0f;
  Caches caches;
};

inline constexpr std::string_view kWheelTypeNames[] = {"FWD", "RWD", "AWD", "BIASED"};
inline constexpr std::string_view kSteeringTypeNames[] = {"Curve", "Simple", "Constant"};
inline constexpr std::string_view kCOMAssisterTypesNames[] = {"Off", "Slight", "Medium", "Opposite"};
inline constexpr std::string_view kSteeringWheelRotateAroundNames[] = {"XAxis", "YAxis", "ZAxis"};
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::WheelType) { return kWheelTypeNames; }
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::SteeringType) { return kSteeringTypeNames; }
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::COMAssisterTypes) {
  return kCOMAssisterTypesNames;
}
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::SteeringWheelRotateAround) {
  return kSteeringWheelRotateAroundNames;
}

}  // namespace cw
