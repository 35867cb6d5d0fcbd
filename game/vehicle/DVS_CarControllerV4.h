#pragma once
// The vehicle: one controller on the vehicle's root, next to its rigid body, owning four
// named wheels and optional extra rear wheels. It holds the public state that wheels, lights,
// sounds, the dashboard and the game modes read and write; the drivetrain, assists and the
// input step fill its per-frame and per-step work.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventLinks.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/controls/DVS_Inputs.h"
#include "game/damage/DVS_Damage.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class AudioClip;
class AudioSource;
class Collision;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
class DVS_WheelCollider;
class WheelCollider;

class DVS_CarControllerV4 final : public DVS_Core {
  CW_COMPONENT(DVS_CarControllerV4)

 public:
  struct Gear {
    float maxRatio = 0.0f;           // engine turns per gearbox output turn (the final drive comes after)
    int maxSpeed = 0;                // km/h: top speed in this gear
    int targetSpeedForNextGear = 0;  // km/h: from here the automatic box may take the next gear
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

  // ================================================================ settings
  // Set when the vehicle is built or tuned (and by the handling preset in force); the steps
  // read them.

  // Wiring: the wheel models and wheels, and how the wheels get their roles.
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
  WheelType wheelTypeChoise = WheelType::RWD;  // which wheels drive, when the roles come from here
  Ptr<Transform> COM;                          // centre-of-mass marker below the vehicle
  COMAssisterTypes COMAssister = COMAssisterTypes::Off;  // shifts the centre of mass sideways with the yaw rate
  bool overrideBehavior = false;  // ignore the global handling preset
  bool useDamage = true;
  DVS_Damage damage;  // the vehicle's dents, knocked wheels, loose parts and broken lamps

  // Steering.
  Ptr<Transform> SteeringWheel;  // the visible steering wheel, if any
  SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::ZAxis;
  float steeringWheelAngleMultiplier = 11.0f;  // degrees of steering wheel per degree of lock
  SteeringType steeringType = SteeringType::Curve;
  AnimationCurve steerAngleCurve = DefaultSteerAngleCurve();  // km/h -> degrees of lock
  // Degrees of lock at full steer. Its value at creation is the vehicle's lock
  // (DefaultSteerAngle()); the step then writes the lock for the present speed into it.
  float steerAngle = 40.0f;
  float highspeedsteerAngle = 5.0f;           // degrees of lock (Simple steering) from the speed below
  float highspeedsteerAngleAtspeed = 120.0f;  // km/h
  bool useSteeringLimiter = true;             // keeps the steer input within what the tyres' sideways slip allows
  bool useCounterSteering = true;
  bool useSteeringSensitivity = true;         // the steer input moves at a limited rate
  float counterSteeringFactor = 0.5f;         // steer input per unit of rear sideways slip
  float steeringSensitivityFactor = 1.0f;     // scales that rate: 10 a second at small lock, 5 at full

  // Stability and assists.
  // Newtons per full suspension travel of difference between the two wheels of an axle
  // (Horizontal) or of a side (Vertical).
  float antiRollFrontHorizontal = 1000.0f;
  float antiRollRearHorizontal = 1000.0f;
  float antiRollVertical = 0.0f;
  float downForce = 25.0f;  // newtons per km/h, pressing the body down at COM
  bool ABS = true;
  bool TCS = true;
  bool ESP = true;
  bool steeringHelper = true;
  bool tractionHelper = true;
  bool angularDragHelper = false;
  float ABSThreshold = 0.35f;  // forward slip of a braked wheel at which anti-lock releases it
  float TCSStrength = 0.5f;    // share of the torque taken off per unit of forward slip, once past the ground's
  float ESPThreshold = 0.5f;   // summed sideways slip of an axle at which stability control acts
  float ESPStrength = 0.25f;   // share of brakeTorque per unit of slip that stability control brakes with
  float steerHelperLinearVelStrength = 0.1f;   // share (× ½) of each yaw change the velocity turns with
  float steerHelperAngularVelStrength = 0.1f;  // gain of the yaw torque toward the steered heading
  // Front sideways stiffness taken off per rad/s of yaw rate while steering into a slide.
  float tractionHelperStrength = 0.1f;
  float angularDragHelperStrength = 0.1f;  // angular drag per 100 km/h, up to 10

  // Speed and brakes.
  float brakeTorque = 2000.0f;  // N·m per wheel at full brake
  bool limitMaxSpeed = false;
  float limitMaxSpeedAt = 400.0f;  // km/h: no drive at or above it while limitMaxSpeed

  // Engine.
  AnimationCurve engineTorqueCurve;  // engine rpm -> N·m
  bool autoGenerateEngineRPMCurve = true;  // rebuild the curve whenever the four values below change
  float maxEngineTorque = 300.0f;          // N·m at the peak of the curve
  float maxEngineTorqueAtRPM = 5500.0f;    // rpm of that peak
  float minEngineRPM = 800.0f;             // idle, rpm
  float maxEngineRPM = 7000.0f;            // highest, rpm; the rev limiter cuts at 98.5 % of it
  // A smoothing time in seconds, not a moment of inertia: how quickly the engine speed follows
  // its target. At creation a value above 0.4 resets to 0.15, one below 0.02 rises to 0.02.
  float engineInertia = 0.15f;
  bool useRevLimiter = true;
  bool useExhaustFlame = true;
  bool RunEngineAtAwake = true;

  // Fuel, heat, nitrous, turbo.
  bool useFuelConsumption = false;
  float fuelTankCapacity = 62.0f;    // litres
  float fuelConsumptionRate = 0.1f;  // litres a second at 10,000 rpm, in proportion below
  bool useEngineHeat = false;
  float engineCoolingWaterThreshold = 90.0f;  // °C above which the water cools the engine
  float engineHeatRate = 1.0f;                // °C a second at 10,000 rpm, in proportion below
  float engineCoolRate = 1.0f;                // °C a second by the water; a tenth of it always
  bool useNOS = false;
  bool useTurbo = false;

  // Gearbox.
  std::vector<Gear> gears;  // first gear first; reverse uses the first
  int totalGears = 6;       // how many InitGears builds (1..8)
  float finalRatio = 3.23f;
  float gearShiftingDelay = 0.35f;  // seconds a change takes, throttle cut and clutch open
  // Share of each gear's top speed at which the box may take the next gear (0.25..1).
  float gearShiftingThreshold = 0.75f;
  // Not an inertia: the clutch opening (0..1) the automatic clutch holds at full pedal when
  // pulling away in first gear, closing as the wheels come up to speed.
  float clutchInertia = 0.25f;
  float gearShiftUpRPM = 6500.0f;    // the automatic box shifts up from this engine speed...
  float gearShiftDownRPM = 3500.0f;  // ...and down from this one
  // Holding the brake at a standstill selects reverse at once; off, only once the brake has
  // been let go below 5 km/h.
  bool autoReverse = true;
  bool automaticGear = true;
  bool automaticClutch = true;

  // Sound. The engine sound is one, two or three loops blended by engine speed and throttle,
  // with matching off-throttle loops; the idle loop is always there. Pitches are playback rate
  // factors, volumes 0..1, positions metres in the vehicle's own axes.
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
  float minEngineSoundPitch = 0.75f;   // at idle
  float maxEngineSoundPitch = 1.75f;   // at the highest engine speed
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

  // ================================================================ state
  // Written as the vehicle runs; wheels, lights, sounds, the dashboard and the game modes read
  // them, and the game modes set the control flags.

  // Control.
  bool canControl = true;          // the vehicle takes driver input
  bool overrideInputs = false;     // `inputs` comes from outside, not the input manager
  bool externalController = false;  // another component (the AI driver) writes the driver values
  DVS_Inputs inputs;               // the driver's input record
  bool permanentGas = false;       // set with a kinematic body to rev in place (the customizer's smoke preview)

  // Driver values, written by the input step. Pedals, clutch and boost 0..1 (clutch 1 =
  // pressed, no drive); steer -1..1.
  float throttleInput = 0.0f;
  float brakeInput = 0.0f;
  float steerInput = 0.0f;
  float counterSteerInput = 0.0f;
  float clutchInput = 0.0f;
  float handbrakeInput = 0.0f;
  float boostInput = 0.0f;
  float fuelInput = 0.0f;  // 1 while the engine gets fuel
  bool cutGas = false;     // the rev limiter has cut the throttle
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  bool interiorLightsOn = false;
  IndicatorsOn indicatorsOn = IndicatorsOn::Off;
  float indicatorTimer = 0.0f;  // seconds; grows every frame, the lights reset it
  float oldSteeringInput = 0.0f;    // carried for tools; nothing here reads it
  float steeringDifference = 0.0f;  // carried for tools; nothing here reads it

  // Measured every step.
  bool isGrounded = false;  // some wheel touches the ground
  int poweredWheels = 0;    // wheels that canPower
  float speed = 0.0f;       // km/h of the body
  float maxspeed = 240.0f;  // km/h: the gearing's top speed, worked out every step from the powered wheels

  // Assists at work.
  bool ABSAct = false;
  bool TCSAct = false;
  bool ESPAct = false;
  bool ESPBroken = false;  // stability control out of order (damage)
  float frontSlip = 0.0f;  // summed sideways slip of the front wheels
  float rearSlip = 0.0f;   // of the rear wheels
  bool underSteering = false;
  bool overSteering = false;
  bool driftMode = false;  // the preset's drift frictions are in force

  // Engine.
  float engineRPM = 0.0f;     // rpm, smoothed: what everyone reads
  float engineRPMRaw = 0.0f;  // rpm, undelayed
  bool engineRunning = false;
  float fuelTank = 62.0f;     // litres
  float engineHeat = 15.0f;   // °C, 15..120
  float NoS = 100.0f;         // nitrous left, 0..100
  float turboBoost = 0.0f;    // 0..30

  // Gearbox.
  int currentGear = 0;  // index into gears, 0 = first (also in reverse)
  bool NGear = false;   // neutral selected
  bool changingGear = false;
  int direction = 1;      // 1 forward, -1 reverse, 0 neutral
  float launched = 0.0f;  // 0..1: how long the throttle has been held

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

  // The rigid body on the vehicle's object, cached (inline: every piece of the step asks).
  cw::Rigidbody* Rigidbody() { return caches.rigidbody ? caches.rigidbodyObject : FindRigidbody(); }
  // Every wheel below the vehicle, inactive ones included; gathered on first use.
  std::span<DVS_WheelCollider* const> AllWheelColliders() {
    return caches.wheelsCheckedThisStep ? std::span<DVS_WheelCollider* const>(caches.wheels) : CheckedWheels();
  }
  // Whether a camera may see this frame what lies within `reach` metres of the vehicle's origin
  // (a wheel at any extension, say), against each enabled camera's view. The frame's answers
  // are kept: a sphere inside one already found unseen is unseen without a new test, so the
  // wheels of a vehicle share one test (each asks with at least the largest reach of the last
  // frame). A scaled vehicle counts as seen. Inline: a frame's later asks within the tested
  // sphere are a lookup.
  bool MayShowWithin(float reach) {
    if (caches.shownFrame == Time::frameCount() && caches.unscaled && reach <= caches.testedReach) {
      return caches.testedShows;
    }
    return TestShowWithin(reach);
  }
  // The wheels this vehicle steps itself: a wheel joins when enabled and leaves when disabled.
  // While this controller is enabled its joined wheels are out of the frame hooks, and each
  // of its physics steps and frames ends with theirs, in the order they joined.
  void JoinWheel(DVS_WheelCollider& wheel);
  void LeaveWheel(DVS_WheelCollider& wheel);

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
  // Asks the damage record to repair everything, step by step; trailers come with their own
  // component.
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
  void StepVehicle();
  // Puts the joined wheels out of the frame hooks (this controller steps them) or back.
  void DriveWheels(bool driving);
  // Re-applies the preset in force, unless this vehicle opts out.
  void OnBehaviorChanged();
  void SubscribeInputEvents();
  void UnsubscribeInputEvents();
  // The static events heard while enabled: the preset changing and the driver's commands.
  static const EventLink<DVS_CarControllerV4> kHeardEvents[];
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
  void StartStepSounds();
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

  // The front wheels' distance to the unsteered ones, and what it was measured for.
  struct RollingGeometry {
    unsigned layout = 0;     // WheelCollider::layoutGeneration()
    float bodyMass = -1.0f;  // kg
    const DVS_WheelCollider* left = nullptr;
    const DVS_WheelCollider* right = nullptr;
    uint64_t steered = 0;  // which of AllWheelColliders() steer
    size_t wheelCount = 0;
    bool onBody = true;       // every wheel is on this vehicle's body
    float wheelbase = -1.0f;  // m; -1: not measured yet
    bool SameAs(const RollingGeometry& o) const {
      return layout == o.layout && bodyMass == o.bodyMass && left == o.left && right == o.right &&
             steered == o.steered && wheelCount == o.wheelCount;
    }
  };

 public:
  // The anti-roll bars' view of the four named wheels on the body: each one's suspension axis
  // and its mount's arm from the centre of mass (m, body axes), with what they were read at.
  // (Public for the bars' helper in the stability file; only the controller keeps one.)
  struct AntiRollGeometry {
    unsigned layout = 0;                     // WheelCollider::layoutGeneration()
    float bodyMass = -1.0f;                  // kg
    Vector3 centre;                          // the centre of mass, body frame
    const WheelCollider* colliders[4] = {};  // whose axis and arm are kept; none yet
    Vector3 axes[4];
    Vector3 arms[4];
  };

 private:
  // What GearSpeeds last worked the top speeds out from, and what it wrote: the mean powered
  // wheel radius (m), the engine's top rpm, the final drive, and the table's ratios and speeds.
  struct GearingKey {
    bool valid = false;
    float radiusM = 0.0f, maxEngineRPM = 0.0f, finalRatio = 0.0f, maxspeed = 0.0f;
    size_t count = 0;
    float ratios[8] = {};
    int speeds[8] = {};
    bool Matches(float radius, float engineRPM, float final, float topSpeed, const std::vector<Gear>& table) const;
    void Record(float radius, float engineRPM, float final, float topSpeed, const std::vector<Gear>& table);
  };

  cw::Rigidbody* FindRigidbody();
  // The vehicle's rotation and its inverse. Read once a physics step: nothing in the step turns
  // the vehicle's object (the physics world moves it after the step); outside a step, afresh.
  struct StepFrame {
    Quaternion turn = Quaternion::identity;
    Quaternion back = Quaternion::identity;
    bool known = false;
  };
  const StepFrame& Frame();
  // The wheels, their handles checked (and the list gathered again when one is gone).
  std::span<DVS_WheelCollider* const> CheckedWheels();
  // MayShowWithin past its lookup: the frame's first ask, or a larger sphere.
  bool TestShowWithin(float reach);

  // The steering helper's wheelbase (m, 0 without one), measured again only when it can change.
  float RollingWheelbase(const cw::Rigidbody* body);

  // Lookups of this vehicle's own parts; a copy finds its own again.
  struct Caches {
    Ptr<cw::Rigidbody> rigidbody;
    cw::Rigidbody* rigidbodyObject = nullptr;  // the handle's body while the handle says it lives
    std::vector<DVS_WheelCollider*> wheels;
    std::vector<Ptr<DVS_WheelCollider>> wheelHandles;  // tell when a gathered wheel is gone
    bool wheelsGathered = false;
    // Within one physics step of this vehicle the wheels were checked at its start: nothing in
    // the step destroys a wheel, so the step's later asks skip the handles.
    bool wheelsCheckedThisStep = false;
    RollingGeometry rolling;
    GearingKey gearing;
    StepFrame frame;
    AntiRollGeometry antiRoll;
    float meanRPMThisStep = -1.0f;  // the powered wheels' mean rpm in this step; -1: not yet
    int shownFrame = -1;            // the frame MayShowWithin last answered for
    bool unscaled = false;          // the vehicle's lossy scale is one, this frame
    float testedReach = -1.0f;      // m: the largest sphere tested this frame
    bool testedShows = true;        // and whether it may show
    float lastReach = 0.0f;         // m: the largest reach asked for in the last frame

    Caches() = default;
    Caches(const Caches&) {}
    Caches& operator=(const Caches&) { return *this; }
  };

  // Run-time state; a copy starts afresh and builds its own.
  struct State {
    float overturnTimer = 0.0f;     // seconds overturned
    bool canGoReverse = false;      // the brake may select reverse
    float rearSidewaysSlip = 0.0f;  // mean of the two rear wheels, every frame
    bool rearSliding = false;       // its magnitude is past 0.25
    // The engine values the torque curve was last built from; -1 until recorded.
    float recordedMaxEngineTorque = -1.0f;
    float recordedMaxEngineTorqueAtRPM = -1.0f;
    float recordedMinEngineRPM = -1.0f;
    float recordedMaxEngineRPM = -1.0f;
    float NoSConsumption = 25.0f;     // nitrous a second while boosting; two thirds of it back when refilling
    float NoSRegenerateTime = 10.0f;  // seconds since the nitrous was last used; refills from 3
    int pendingGear = 0;       // the change under way, -1 = reverse
    float settleTimer = 0.0f;  // seconds since the last change completed
    bool shiftSettled = true;  // the clutch has closed since the last change
    bool boosting = false;
    Quaternion steeringWheelDefaultRotation = Quaternion::identity;
    Ptr<Transform> steeringDirection;
    Ptr<Transform> velocityDirection;
    float velocityAngle = 0.0f;  // degrees a second: yaw rate times the forward speed's sign
    float headingDegrees = 0.0f;  // the velocity helper's turn about up
    float previousYaw = 0.0f;    // degrees, last step's heading
    float slipAngle = 0.0f;      // radians between heading and velocity
    float yawRate = 0.0f;        // rad/s
    Vector3 appliedCenterOfMass;
    bool centerOfMassApplied = false;
    std::vector<Ptr<DVS_WheelCollider>> joinedWheels;
    bool drivingWheels = false;  // enabled: the joined wheels are stepped from here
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
    bool reverseWanted = false;        // the last step was in reverse: the whine plays
    bool pendingBlowOff = false;       // the turbo's boost fell from high

    Sounds() = default;
    Sounds(const Sounds&) {}
    Sounds& operator=(const Sounds&) { return *this; }
  };

  float defaultSteerAngle = 0.0f;  // degrees: steerAngle at creation, the vehicle's lock
  bool gearLeverMode = false;      // the dashboard's gear lever picks the gears: the pedals are not swapped in reverse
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
