#pragma once
// The global vehicle settings asset ("DVS Assets/DVS_Settings"): frame-rate and physics-step
// overrides, the selectable handling presets, layer names, shared effects and sounds, the
// on-screen control scheme and the units of the speed display.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

class AudioClip;
class AudioMixerGroup;
class GameObject;
class PhysicMaterial;

class DVS_Settings final : public ScriptableObject {
 public:
  static constexpr std::string_view kPath = "DVS Assets/DVS_Settings";

  enum class Units { KMH = 0, MPH = 1 };
  enum class UIType { UI = 0, NGUI = 1, None = 2 };
  enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

  // One handling preset: the assists it switches, and the ranges it keeps each vehicle's
  // tuning within (the vehicle's own value, clamped). Fields in the order presets are stored.
  struct BehaviorType {
    std::string behaviorName = "New Behavior";
    bool steeringHelper = true;
    bool tractionHelper = true;
    bool angularDragHelper = false;
    bool counterSteering = true;
    bool limitSteering = true;
    bool steeringSensitivity = true;
    bool ABS = false;
    bool ESP = false;
    bool TCS = false;
    bool applyExternalWheelFrictions = false;  // the wheels take the friction curves below
    bool applyRelativeTorque = false;          // a yaw torque from the steer input helps turn
    DVS_CarControllerV4::SteeringType steeringType = DVS_CarControllerV4::SteeringType::Curve;
    // km/h -> degrees of lock.
    AnimationCurve steeringCurve{{0.0f, 40.0f}, {50.0f, 20.0f}, {100.0f, 11.0f}, {150.0f, 6.0f}, {200.0f, 5.0f}};
    DVS_CarControllerV4::COMAssisterTypes comAssister = DVS_CarControllerV4::COMAssisterTypes::Off;
    float highSpeedSteerAngleMinimum = 20.0f;          // degrees
    float highSpeedSteerAngleMaximum = 40.0f;          // degrees
    float highSpeedSteerAngleAtspeedMinimum = 100.0f;  // km/h
    float highSpeedSteerAngleAtspeedMaximum = 200.0f;  // km/h
    float counterSteeringMinimum = 0.1f;  // steer input per unit of rear sideways slip
    float counterSteeringMaximum = 1.0f;
    float steeringSensitivityMinimum = 0.5f;  // factors on the steer input's rate
    float steeringSensitivityMaximum = 1.0f;
    float steerHelperAngularVelStrengthMinimum = 0.1f;
    float steerHelperAngularVelStrengthMaximum = 1.0f;
    float steerHelperLinearVelStrengthMinimum = 0.1f;
    float steerHelperLinearVelStrengthMaximum = 1.0f;
    float tractionHelperStrengthMinimum = 0.1f;
    float tractionHelperStrengthMaximum = 1.0f;
    float antiRollFrontHorizontalMinimum = 1000.0f;  // N per full suspension travel of difference
    float antiRollRearHorizontalMinimum = 1000.0f;   // N per full suspension travel of difference
    float gearShiftingDelayMaximum = 0.15f;          // seconds
    float angularDrag = 0.1f;                        // the body's angular drag, 1/s
    float angularDragHelperMinimum = 0.1f;  // angular drag per 100 km/h
    float angularDragHelperMaximum = 1.0f;
    // The wheels' friction curves while applyExternalWheelFrictions: slips and grips (force per
    // newton of load).
    float forwardExtremumSlip = 0.4f;
    float forwardExtremumValue = 1.0f;
    float forwardAsymptoteSlip = 0.8f;
    float forwardAsymptoteValue = 0.5f;
    float sidewaysExtremumSlip = 0.2f;
    float sidewaysExtremumValue = 1.0f;
    float sidewaysAsymptoteSlip = 0.5f;
    float sidewaysAsymptoteValue = 0.75f;

    void VisitFields(FieldVisitor& v);
  };

  static inline Ptr<DVS_Settings> instance;
  static DVS_Settings* Instance();

  // Handling presets.
  int behaviorSelectedIndex = 0;
  bool overrideBehavior = true;  // the selected preset is in force for every vehicle that does not opt out
  std::vector<BehaviorType> behaviorTypes;

  // Frame rate and physics step, set by the scene manager.
  bool overrideFPS = true;
  bool overrideFixedTimeStep = true;
  float fixedTimeStep = 0.02f;      // seconds a physics step
  float maxAngularVelocity = 6.0f;  // rad/s, given to every vehicle body
  int maxFPS = 60;                  // frames a second

  // Vehicles.
  bool useShortcuts = false;  // carried; nothing reads it
  bool useFixedWheelColliders = true;
  bool lockAndUnlockCursor = true;
  bool autoReset = true;  // an overturned vehicle is put back on its wheels
  Ptr<GameObject> contactParticles;
  Ptr<GameObject> scratchParticles;
  Ptr<GameObject> wheelDeflateParticles;

  // Display and controls.
  Units units = Units::KMH;  // of the speed display
  UIType uiType = UIType::UI;  // carried; nothing reads it
  bool useTelemetry = false;   // the telemetry overlay, and gear changes printed
  MobileController mobileController = MobileController::TouchScreen;
  bool mobileControllerEnabled = false;
  float UIButtonSensitivity = 10.0f;  // per second: how fast an on-screen pedal's value rises
  float UIButtonGravity = 10.0f;      // per second: how fast it falls back when let go
  float gyroSensitivity = 2.0f;       // gain of tilt steering

  // Lights: drawn as vertex lights (cheap) or as per-pixel lights.
  bool useHeadLightsAsVertexLights = false;
  bool useBrakeLightsAsVertexLights = true;
  bool useReverseLightsAsVertexLights = true;
  bool useIndicatorLightsAsVertexLights = true;
  bool useOtherLightsAsVertexLights = true;

  // Layers the components put themselves on.
  bool setLayers = true;
  std::string DVSLayer = "DVS_Vehicle";
  std::string WheelColliderLayer = "DVS_WheelCollider";
  std::string DetachablePartLayer = "DVS_DetachablePart";
  std::string PropLayer = "DVS_Prop";
  Ptr<PhysicMaterial> colliderMaterial;  // carried; nothing reads it

  // Templates of vehicle parts, cameras and the dashboard; only DVSTelemetry is read here.
  Ptr<GameObject> exhaustGas;
  Ptr<GameObject> skidmarksManager;
  Ptr<GameObject> lensflareURP;
  Ptr<GameObject> headLights;
  Ptr<GameObject> brakeLights;
  Ptr<GameObject> reverseLights;
  Ptr<GameObject> indicatorLights;
  Ptr<GameObject> interiorLights;
  Ptr<GameObject> lightTrailers;
  Ptr<GameObject> mirrors;
  Ptr<GameObject> DVSMainCamera;
  Ptr<GameObject> hoodCamera;
  Ptr<GameObject> cinematicCamera;
  Ptr<GameObject> DVSCanvas;
  Ptr<GameObject> DVSTelemetry;
  bool dontUseAnyParticleEffects = false;
  bool dontUseSkidmarks = false;

  // Shared sounds. Volumes 0..1.
  Ptr<AudioMixerGroup> audioMixer;  // the output of every vehicle sound
  std::vector<Ptr<AudioClip>> gearShiftingClips;  // one at random a change
  std::vector<Ptr<AudioClip>> crashClips;         // one at random a crash
  Ptr<AudioClip> reversingClip;
  Ptr<AudioClip> windClip;
  Ptr<AudioClip> brakeClip;
  Ptr<AudioClip> wheelDeflateClip;
  Ptr<AudioClip> wheelInflateClip;
  Ptr<AudioClip> wheelFlatClip;
  Ptr<AudioClip> indicatorClip;
  Ptr<AudioClip> bumpClip;
  Ptr<AudioClip> NOSClip;
  Ptr<AudioClip> turboClip;
  std::vector<Ptr<AudioClip>> blowoutClip;
  std::vector<Ptr<AudioClip>> exhaustFlameClips;
  float maxGearShiftingSoundVolume = 0.25f;
  float maxCrashSoundVolume = 1.0f;
  float maxWindSoundVolume = 0.1f;
  float maxBrakeSoundVolume = 0.1f;

  // The preset in force, or null when presets are not overridden (or the index is outside
  // the list).
  const BehaviorType* SelectedBehaviorType() const;

  void VisitFields(FieldVisitor& v) override;
  std::string_view className() const override { return "DVS_Settings"; }
};

inline constexpr std::string_view kUnitsNames[] = {"KMH", "MPH"};
inline constexpr std::string_view kUITypeNames[] = {"UI", "NGUI", "None"};
inline constexpr std::string_view kMobileControllerNames[] = {"TouchScreen", "Gyro", "SteeringWheel", "Joystick"};
constexpr std::span<const std::string_view> EnumNames(DVS_Settings::Units) { return kUnitsNames; }
constexpr std::span<const std::string_view> EnumNames(DVS_Settings::UIType) { return kUITypeNames; }
constexpr std::span<const std::string_view> EnumNames(DVS_Settings::MobileController) { return kMobileControllerNames; }

}  // namespace cw
