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
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Core.h"
#include "game/vehicle/DVS_Inputs.h"

namespace cw {

class AudioClip;
class AudioSource;
class Collision;
class GameObject;
class ParticleSystem;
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
  enum class AudioType { OneSource = 0, TwoSource = 1, ThreeSource = 2, Off = 3 };
  enum class IndicatorsOn { Off = 0, Right = 1, Left = 2, All = 3 };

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
  bool useDamage = true;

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
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  bool interiorLightsOn = false;
  IndicatorsOn indicatorsOn = IndicatorsOn::Off;
  float indicatorTimer = 0.0f;  // seconds; grows every frame, the lights reset it

  // Speed and brakes.
  float brakeTorque = 2000.0f;  // N·m per wheel at full brake
  float speed = 0.0f;           // km/h
  float maxspeed = 240.0f;      // km/h
  bool limitMaxSpeed = false;
  float limitMaxSpeedAt = 400.0f;

  // Engine.
  AnimationCurve engineTorqueCurve;  // rpm -> N·m
  bool autoGenerateEngineRPMCurve = true;
  float maxEngineTorque = 300.0f;
  float maxEngineTorqueAtRPM = 5500.0f;
  float minEngineRPM = 800.0f;
  float maxEngineRPM = 7000.0f;
  float engineRPM = 0.0f;     // smoothed, what everyone reads
  float engineRPMRaw = 0.0f;  // undelayed
  float engineInertia = 0.15f;
  bool useRevLimiter = true;
  bool useExhaustFlame = true;
  bool RunEngineAtAwake = true;
  bool engineRunning = false;

  // Fuel, heat, nitrous, turbo.
  bool useFuelConsumption = false;
  float fuelTankCapacity = 62.0f;
  float fuelTank = 62.0f;
  float fuelConsumptionRate = 0.1f;
  bool useEngineHeat = false;
  float engineHeat = 15.0f;
  float engineCoolingWaterThreshold = 90.0f;
  float engineHeatRate = 1.0f;
  float engineCoolRate = 1.0f;
  bool useNOS = false;
  float NoS = 100.0f;
  bool useTurbo = false;
  float turboBoost = 0.0f;  // 0..30

  // Gearbox.
  std::vector<Gear> gears;
  int totalGears = 6;
  int currentGear = 0;
  bool NGear = false;
  float finalRatio = 3.23f;
  float gearShiftingDelay = 0.35f;
  float gearShiftingThreshold = 0.75f;
  float clutchInertia = 0.25f;
  float gearShiftUpRPM = 6500.0f;
  float gearShiftDownRPM = 3500.0f;
  bool changingGear = false;
  int direction = 1;  // 1 forward, -1 reverse, 0 neutral
  float launched = 0.0f;  // 0..1: how long the throttle has been held
  bool autoReverse = true;
  bool automaticGear = true;
  bool automaticClutch = true;

  // Sound. The engine sound is one, two or three loops blended by engine speed and throttle,
  // with matching off-throttle loops; the idle loop is always there.
  AudioType audioType = AudioType::OneSource;
  bool autoCreateEngineOffSounds = true;  // off-throttle loops reuse the on-throttle clips, low-passed
  Ptr<AudioClip> engineStartClip;
  Ptr<AudioClip> engineClipHigh;
  Ptr<AudioClip> engineClipMed;
  Ptr<AudioClip> engineClipLow;
  Ptr<AudioClip> engineClipIdle;
  Ptr<AudioClip> engineClipHighOff;
  Ptr<AudioClip> engineClipMedOff;
  Ptr<AudioClip> engineClipLowOff;
  float minEngineSoundPitch = 0.75f;
  float maxEngineSoundPitch = 1.75f;
  float minEngineSoundVolume = 0.05f;  // kept for tuning tools; the blend does not use it
  float maxEngineSoundVolume = 0.85f;
  float idleEngineSoundVolume = 0.85f;
  Vector3 engineSoundPosition{0.0f, 0.0f, 1.5f};
  Vector3 gearSoundPosition{0.0f, -0.5f, 0.5f};
  Vector3 turboSoundPosition{0.0f, 0.0f, 1.5f};
  Vector3 exhaustSoundPosition{0.0f, -0.5f, -2.0f};
  Vector3 windSoundPosition{0.0f, 0.0f, 2.0f};

  // Collision effects.
  bool useCollisionParticles = true;
  bool useCollisionAudio = true;
  int maximumContactSparkle = 5;  // size of each particle pool

  // Volumes and pitch of the engine loops for the present engine speed, throttle and audio type.
  struct EngineSoundLevels {
    float pitch = 0.0f;
    float high = 0.0f, medium = 0.0f, low = 0.0f;
    float highOff = 0.0f, mediumOff = 0.0f, lowOff = 0.0f;
    float idle = 0.0f;
  };
  EngineSoundLevels EngineSoundBlend() const;

  // A vehicle was enabled (unless an external controller drives it) or destroyed; the scene
  // manager keeps its registry from these. A collision of the active player vehicle.
  static inline Event<DVS_CarControllerV4*> onDVSPlayerSpawned;
  static inline Event<DVS_CarControllerV4*> onDVSPlayerDestroyed;
  static inline Event<DVS_CarControllerV4*, const Collision&> onDVSPlayerCollision;

  // The rigid body on the vehicle's object, cached.
  cw::Rigidbody* Rigidbody();
  // Every wheel below the vehicle, inactive ones included; gathered on first use.
  std::span<DVS_WheelCollider* const> AllWheelColliders();

  // Engine. StartEngine runs the start-up sequence (running one second later); `instant`
  // runs it at once.
  void StartEngine();
  void StartEngine(bool instant);
  void StopEngine();
  void KillEngine() { StopEngine(); }
  void ToggleEngine();
  void SetEngine(bool state);

  // Gearbox. ChangeGear(-1) selects reverse; the change completes after gearShiftingDelay.
  void ChangeGear(int gear);
  void ShiftGearUp();
  void ShiftGearDown();
  void ShiftToGear(int gear);
  void SetGearLeverMode(bool state) { gearLeverMode = state; }

  // Driver commands; the indicator toggles act only while the driver has control.
  void ToggleLeftIndicator();
  void ToggleRightIndicator();
  void ToggleHazardIndicators();
  void OverrideInputs(const DVS_Inputs& record);
  void OverrideInputs(const DVS_Inputs& record, bool external);
  void DisableOverrideInputs();
  void DisableOverrideInputs(bool external);
  void SetCanControl(bool state) { canControl = state; }
  void SetExternalControl(bool state) { externalController = state; }
  void SetControlAndKinematic(bool state);
  // Damage and trailers come with their own components; these are their entry points.
  void RepairVehicle();
  void DetachTrailer();
  void CreateWheelColliders() { DVS_Core::CreateWheelColliders(this); }
  // Authoring aid for a freshly built vehicle: body values from the initial settings, a
  // "COM" child, the torque curve, the default steer curve and the vehicle layer.
  void SetUpNewVehicle();

  // Builds the torque curve from the four engine values; builds `totalGears` gears.
  void CreateEngineCurve();
  void InitGears();

  // Each step's pieces, public so tests and tools can drive one alone.
  void Inputs();
  void CheckOverturn();
  // Drivetrain of the physics step.
  void GearSpeeds();
  void EngineValues();
  void EngineSpeed();
  void WheelDrive();
  void AutomaticClutch();
  void AutomaticGearbox();
  void RevLimiter();
  void Turbo();
  void NOS();
  void Fuel();
  void EngineHeat();
  float PoweredWheelMeanRPM();
  // The ratio of the gear in, 0 without gears.
  float CurrentGearRatio() const;

  // Steering and stability of the physics step.
  void SteerAngle();
  void CenterOfMass();
  void AntiRoll();
  void SteerHelper();
  void TractionHelper();
  void AngularDragHelper();
  void ESPCheck();
  void PresetTorque();
  void DownForce();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void FinishEngineStart();
  void FinishGearChange();
  // Re-applies the preset in force, unless this vehicle opts out.
  void OnBehaviorChanged();
  void SubscribeInputEvents();
  void UnsubscribeInputEvents();
  void ResetDriveState();

  // Input-event handlers: each acts only while the driver has control.
  bool TakesCommands() const { return canControl && !externalController; }
  void OnStartStopEngineInput();
  void OnLowBeamInput();
  void OnHighBeamInput();
  void OnIndicatorLeftInput();
  void OnIndicatorRightInput();
  void OnIndicatorHazardInput();
  void OnInteriorLightsInput();
  void OnGearShiftUpInput();
  void OnGearShiftDownInput();
  void OnNGearInput(bool state);
  void OnTrailerDetachInput();

  // Input step and per-frame pieces.
  void SteerInputStep();
  void SteeringWheelModel();


  // Sounds and contact effects (DVS_CarControllerV4_Audio.cpp).
  void CreateAudioSources();
  void CreateContactParticles();
  void UpdateSounds();
  void UpdateEngineSounds();
  void UpdateWindAndBrakeSounds();
  void UpdateReversingSound();
  void UpdateTurboSound();
  void UpdateNOSSound(bool boosting);
  void PlayEngineStartSound();
  void PlayGearShiftingSound();
  void PlayPendingSounds();
  void PlayBlowOff();
  void CreateNOSSound();
  void CreateBlowSound();
  void CreateTurboSound();
  void CollisionEffects(const Collision& collision);
  // Layers whose contacts dent, spark and scratch; the damage record's filter once it exists.
  bool InDamageFilter(const Collision& collision) const;
  // Fills `pool` with maximumContactSparkle copies of `particles` under "All Contact Particles".
  void FillParticlePool(GameObject* particles, std::vector<Ptr<ParticleSystem>>& pool);
  // The sound and collision-effect fields, for VisitFields.
  void VisitAudioFields(FieldVisitor& v);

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

  // Run-time state; a copy starts afresh and builds its own.
  struct State {
    float overturnTimer = 0.0f;
    bool canGoReverse = false;
    float rearSidewaysSlip = 0.0f;
    bool rearSliding = false;
    float recordedMaxEngineTorque = -1.0f;
    float recordedMaxEngineTorqueAtRPM = -1.0f;
    float recordedMinEngineRPM = -1.0f;
    float recordedMaxEngineRPM = -1.0f;
    float NoSConsumption = 25.0f;  // per second
    float NoSRegenerateTime = 10.0f;
    int pendingGear = 0;
    float settleTimer = 0.0f;  // seconds since the last change completed
    bool shiftSettled = true;  // the clutch has closed since the last change
    bool boosting = false;
    Quaternion steeringWheelDefaultRotation = Quaternion::identity;
    Ptr<Transform> steeringDirection;
    Ptr<Transform> velocityDirection;
    float velocityAngle = 0.0f;
    float previousYaw = 0.0f;
    float slipAngle = 0.0f;
    float yawRate = 0.0f;
    Vector3 appliedCenterOfMass;
    bool centerOfMassApplied = false;
    bool subscribed = false;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };

  // The vehicle's sound sources and contact particle pools; a copy makes its own.
  struct Sounds {
    Ptr<AudioSource> engineSoundHigh;
    Ptr<AudioSource> engineSoundMed;
    Ptr<AudioSource> engineSoundLow;
    Ptr<AudioSource> engineSoundIdle;
    Ptr<AudioSource> engineSoundHighOff;
    Ptr<AudioSource> engineSoundMedOff;
    Ptr<AudioSource> engineSoundLowOff;
    Ptr<AudioSource> gearShiftingSound;
    Ptr<AudioSource> crashSound;
    Ptr<AudioSource> reversingSound;
    Ptr<AudioSource> windSound;
    Ptr<AudioSource> brakeSound;
    Ptr<AudioSource> NOSSound;
    Ptr<AudioSource> turboSound;
    Ptr<AudioSource> blowSound;
    Ptr<GameObject> allContactParticles;
    std::vector<Ptr<ParticleSystem>> contactSparkles;
    std::vector<Ptr<ParticleSystem>> scratchSparkles;
    // One-shots asked for inside a physics step (a shift, a crash), started by the next frame.
    bool pendingGearShift = false;
    float pendingCrashVolume = -1.0f;  // 0..1; negative: none

    Sounds() = default;
    Sounds(const Sounds&) {}
    Sounds& operator=(const Sounds&) { return *this; }
  };

  float defaultSteerAngle = 0.0f;
  bool gearLeverMode = false;
  Caches caches;
  State state;
  Sounds sounds;

 public:
  // Read-only views of private state for the dashboard and tests.
  float overturnTimer() const { return state.overturnTimer; }
  bool canGoReverse() const { return state.canGoReverse; }
  float rearSidewaysSlip() const { return state.rearSidewaysSlip; }
  bool rearSliding() const { return state.rearSliding; }
  float DefaultSteerAngle() const { return defaultSteerAngle; }
  float NoSRegenerateTime() const { return state.NoSRegenerateTime; }
  AudioSource* crashSound() const;
  AudioSource* gearShiftingSound() const;
  GameObject* allContactParticles() const;
  std::span<const Ptr<ParticleSystem>> contactSparkles() const { return sounds.contactSparkles; }
  std::span<const Ptr<ParticleSystem>> scratchSparkles() const { return sounds.scratchSparkles; }
};

inline constexpr std::string_view kWheelTypeNames[] = {"FWD", "RWD", "AWD", "BIASED"};
inline constexpr std::string_view kSteeringTypeNames[] = {"Curve", "Simple", "Constant"};
inline constexpr std::string_view kCOMAssisterTypesNames[] = {"Off", "Slight", "Medium", "Opposite"};
inline constexpr std::string_view kSteeringWheelRotateAroundNames[] = {"XAxis", "YAxis", "ZAxis"};
inline constexpr std::string_view kAudioTypeNames[] = {"OneSource", "TwoSource", "ThreeSource", "Off"};
inline constexpr std::string_view kIndicatorsOnNames[] = {"Off", "Right", "Left", "All"};
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::AudioType) { return kAudioTypeNames; }
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::IndicatorsOn) { return kIndicatorsOnNames; }
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::WheelType) { return kWheelTypeNames; }
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::SteeringType) { return kSteeringTypeNames; }
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::COMAssisterTypes) {
  return kCOMAssisterTypesNames;
}
constexpr std::span<const std::string_view> EnumNames(DVS_CarControllerV4::SteeringWheelRotateAround) {
  return kSteeringWheelRotateAroundNames;
}

}  // namespace cw
