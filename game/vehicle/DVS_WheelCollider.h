#pragma once
// One wheel of a vehicle: wraps the engine's wheel collider and, every physics step, finds
// the ground under the tyre, sets grip and damping from that ground's entry in the ground
// table, measures slip, applies the torque, brake and steering the vehicle asks for (with
// traction control, anti-lock braking and stability braking), draws skid marks, runs the
// ground particles, and deflates the tyre on deflating ground. Every frame it sounds what the
// steps left (skid, bump, flat tyre) and moves the visible wheel model to the collider's pose.

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/DVS_Core.h"
#include "game/vehicle/DVS_GroundMaterials.h"

namespace cw {

class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;

class DVS_WheelCollider final : public DVS_Core {
  CW_COMPONENT(DVS_WheelCollider)

 public:
  // ================================================================ settings

  Ptr<Transform> wheelModel;  // the visible wheel; after set-up, the pivot the model hangs from
  bool alignWheel = true;     // move the model to the wheel's pose every frame
  bool drawSkid = true;

  // The wheel's roles, read by the vehicle, each with its scale on the vehicle's command.
  bool canPower = false;
  float powerMultiplier = 1.0f;
  bool canSteer = false;
  float steeringMultiplier = 1.0f;
  bool canBrake = false;
  float brakingMultiplier = 1.0f;
  bool canHandbrake = false;
  float handbrakeMultiplier = 1.0f;

  // Geometry of the model and of the steering.
  float wheelWidth = 0.3f;   // m, the skid mark's width
  float wheelOffset = 0.0f;  // carried for tools; nothing here reads it
  float camber = 0.0f;       // degrees the model is turned about the forward axis (mirrored on the left)
  float caster = 0.0f;       // degrees the model is turned about the right axis (mirrored on the left)
  float toe = 0.0f;          // degrees added to the steer angle, mirrored on the left
  // Ackermann steering: the inner wheel turns further than the outer. Metres: the vehicle's
  // wheelbase and track, and the turning radius the lock is referred to.
  float ackermanWheelBase = 2.55f;
  float ackermanSteerReference = 6.0f;
  float ackermanTrackWidth = 1.5f;

  // Grip.
  float forwardGrip = 1.0f;   // factor on the ground's forward stiffness
  float sidewaysGrip = 1.0f;  // factor on the ground's sideways stiffness
  float deflateRadiusMultiplier = 0.8f;      // radius of a flat tyre, of the inflated one
  float deflatedStiffnessMultiplier = 0.5f;  // factor on both stiffnesses of a flat tyre

  // ================================================================ state

  // The ground under the tyre, this step.
  WheelHit wheelHit;  // the last ground contact
  bool isGrounded = false;
  int groundIndex = 0;  // entry of the ground table; 0 in the air
  float wheelSlipAmountForward = 0.0f;   // the contact's forward slip, 0 in the air
  float wheelSlipAmountSideways = 0.0f;  // the contact's sideways slip, 0 in the air
  float totalSlip = 0.0f;  // mean of both slips' magnitudes, smoothed at 10 a second
  float bumpForce = 0.0f;  // N: change of the suspension force since the last step
  float oldForce = 0.0f;   // N: last step's suspension force
  // Factor on the sideways stiffness, from the vehicle's traction helper (front wheels).
  float tractionHelpedSidewaysStiffness = 1.0f;

  // The wheel's pose for its model, every frame.
  Vector3 wheelPosition = Vector3::zero;
  Quaternion wheelRotation = Quaternion::identity;
  float RotationValue = 0.0f;  // degrees of spin of the model

  std::vector<Ptr<ParticleSystem>> allWheelParticles;  // one per ground entry, same order

  // Called by the vehicle every physics step.
  void ApplyMotorTorque(float torque);
  void ApplyBrakeTorque(float torque);
  void ApplySteering(float steerInput, float angle);

  void Deflate();
  void Inflate();
  bool deflated() const { return state.deflated; }
  // Rebuilds the working friction curves from the collider (and the preset in force).
  void UpdateFrictionCurves();

  // The engine's wheel collider on this object (looked up once; the lookup again only once
  // the cached one is gone).
  WheelCollider* WheelColliderComponent() {
    if (WheelCollider* cached = state.wheelColliderComponent.get()) return cached;
    return FindWheelColliderComponent();
  }
  AudioSource* skidAudioSource() const;
  float wheelRimSpeed() const { return state.wheelRimSpeed; }
  int lastSkidmarkIndex() const { return state.lastSkidmarkIndex; }

  // While its vehicle's controller is enabled, the controller steps the wheel itself, right
  // after its own step and frame, and the wheel stays out of the frame hooks; without one (or
  // with it disabled or gone) the wheel is on its own hooks, which then do nothing.
  void StepFixed(DVS_CarControllerV4& controller);
  void StepFrame(DVS_CarControllerV4& controller);
  bool started() const { return state.started; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  enum class Slot { FrontLeft, FrontRight, RearLeft, RearRight, Other };
  using Ground = DVS_GroundMaterials::GroundMaterialFrictions;

  // Which list of ground particle systems this is: its storage, length and end entries.
  struct ParticleList {
    const void* data = nullptr;
    size_t size = 0;
    const ParticleSystem* first = nullptr;
    const ParticleSystem* last = nullptr;
    bool operator==(const ParticleList&) const = default;
  };
  static ParticleList ListOf(const std::vector<Ptr<ParticleSystem>>& systems);

  // The steering geometry the Ackermann lock term was last worked out for, and that term
  // (degrees per unit of steer input, before the lock's scale).
  struct Ackermann {
    float wheelBase = -1.0f, steerReference = 0.0f, trackWidth = 0.0f;
    bool left = false;
    float lockDegrees = 0.0f;
  };

  // Run-time state; a copy starts afresh and sets itself up again.
  struct State {
    Ptr<WheelCollider> wheelColliderComponent;
    Ptr<cw::Rigidbody> vehicleRigidbody;
    float wheelRimSpeed = 0.0f;  // km/h at the tyre's rim, from its spin
    int lastSkidmarkIndex = -1;
    WheelFrictionCurve forwardFrictionCurve;
    WheelFrictionCurve sidewaysFrictionCurve;
    WheelFrictionCurve defaultForwardFrictionCurve;
    WheelFrictionCurve defaultSidewaysFrictionCurve;
    Ptr<AudioSource> skidAudioSource;
    Ptr<AudioClip> skidClip;
    float skidVolume = 1.0f;  // full-scale volume of the present ground's skid sound
    bool deflated = false;
    float defaultRadius = -1.0f;  // m, the inflated radius; -1 until the first deflation
    Ptr<AudioSource> flatTireAudioSource;
    Ptr<ParticleSystem> deflateParticles;
    // What the physics steps since the last frame left for the frame to sound: the largest
    // rise in suspension force past the bump threshold (N; 0: none), and a tyre that went flat.
    float pendingBumpRise = 0.0f;
    bool pendingDeflateSound = false;
    // The ground particle system switched on last step (-1: none; -2: not known yet, so the
    // next step switches every one).
    int emittingParticles = -2;
    ParticleList particleList;  // the list that was switched, so a list put in from outside is switched afresh
    Ackermann ackermann;
    bool deflatingGround = false;       // this step's ground has a deflating entry in the table
    bool started = false;               // Start has run: the controller may step it
    Ptr<DVS_CarControllerV4> drivenBy;  // the controller it joined when enabled

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };

  WheelCollider* FindWheelColliderComponent();
  cw::Rigidbody* VehicleRigidbody();
  Slot SlotOf(const DVS_CarControllerV4& controller) const;
  bool OnLeft() const;
  bool HitPointSet() const;
  void CreatePivotOfWheelModel();
  void SetWheelRoles();
  void ResetTransients();
  // The vehicle is passed in: each frame and step reads it once.
  void AlignWheel(DVS_CarControllerV4& controller);
  void DetectGround();
  void UpdateFrictions(DVS_CarControllerV4& controller, const Ground* ground, const DVS_Settings* settings);
  void ApplyDriftFrictions();
  void UpdateSlip();
  void DrawSkidmarks(const Ground* ground, const DVS_Settings* settings);
  void UpdateParticles(const Ground* ground, const DVS_Settings* settings);
  void MeasureBump();
  void UpdateAudio();
  void UpdateDeflation();
  void UpdateFlatTyreSound();
  void ApplyESP(const DVS_CarControllerV4& controller, Slot slot);
  bool IsTorqueCut() const;
  void PlayOnce(AudioClip* clip);

  State state;
};

}  // namespace cw
