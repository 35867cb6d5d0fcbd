/*
 * Ties a vehicle together: it sets up body, engine and wheel models on waking, takes driver
 * commands through input events, and fixes the order of work in each frame and physics step.
 * Update handles inputs, sounds, overturning and damage before the wheels' frame steps;
 * FixedUpdate runs StepVehicle before their fixed steps. While the vehicle is enabled, joined
 * wheels idle their own frame hooks and are stepped from here. Lookups are kept in caches, some of
 * them valid only inside StepVehicle. Enabling resets the drive state and links the events;
 * disabling unlinks them and wakes the wheels' hooks.
 */
#include "game/vehicle/DVS_CarControllerV4.h"

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/controls/DVS_InputManager.h"
#include "game/vehicle/CameraViews.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_InitialSettings.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CarControllerV4);

namespace {
constexpr std::string_view kCurrentControlsKey = "CurrentControls";
constexpr float kOverturnSpeed = 5.0f;     // km/h
constexpr float kOverturnSeconds = 3.0f;
constexpr float kOverturnLift = 3.0f;      // m
constexpr float kRearSlidingSlip = 0.25f;

// Announces the vehicle once the frame it was enabled in has ended.
Coroutine SpawnSequence(DVS_CarControllerV4* vehicle) {
  co_await WaitForEndOfFrame{};
  // The flag is read after the wait, so a caller that marks the vehicle as external in the frame
  // it was enabled still prevents the announcement.
  if (!vehicle->externalController) DVS_CarControllerV4::onDVSPlayerSpawned.Invoke(vehicle);
}
}  // namespace
AnimationCurve DVS_CarControllerV4::DefaultSteerAngleCurve() {
  // Each key gives time, value and the tangents on either side: an angle of 40 at 0, 10 at 120 and
  // 7 at 200, so the steering lock narrows along the axis.
  return AnimationCurve{{0.0f, 40.0f, 0.0f, -0.3f}, {120.0f, 10.0f, -0.115f, -0.1f}, {200.0f, 7.0f}};
}

void DVS_CarControllerV4::Gear::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, maxRatio);
  CW_FIELD(v, maxSpeed);
  CW_FIELD(v, targetSpeedForNextGear);
}

const DVS_CarControllerV4::StepFrame& DVS_CarControllerV4::Frame() {
  // The rotation pair is reused only during a physics step. Outside one, known is stored as false
  // below, so each call reads the transform again and cannot return a stale turn.
  if (caches.frame.known && caches.wheelsCheckedThisStep) return caches.frame;
  caches.frame.turn = transform()->rotation();
  caches.frame.back = Quaternion::Inverse(caches.frame.turn);
  caches.frame.known = caches.wheelsCheckedThisStep;
  return caches.frame;
}

cw::Rigidbody* DVS_CarControllerV4::FindRigidbody() {
  if (!caches.rigidbody) caches.rigidbody = GetComponent<cw::Rigidbody>();
  // The plain pointer is refreshed from the handle on each call, so it becomes null along with the
  // handle if no body is found.
  caches.rigidbodyObject = caches.rigidbody.get();
  return caches.rigidbodyObject;
}

std::span<DVS_WheelCollider* const> DVS_CarControllerV4::CheckedWheels() {
  // The gathered list is reused while every handle still resolves; one dead wheel causes a new
  // search. The check notices wheels that have gone, not wheels that were added, and a list
  // gathered empty passes it too.
  if (caches.wheelsGathered) {
    bool alive = true;
    for (const Ptr<DVS_WheelCollider>& handle : caches.wheelHandles) {
      if (!handle) {
        alive = false;
        break;
      }
    }
    if (alive) return caches.wheels;
  }
  // The returned span points into this vector, so a new search invalidates spans handed out
  // earlier. The handles are rebuilt with it to keep both lists in step.
  caches.wheels = gameObject()->GetComponentsInChildren<DVS_WheelCollider>(true);
  caches.wheelHandles.assign(caches.wheels.begin(), caches.wheels.end());
  caches.wheelsGathered = true;
  return caches.wheels;
}

bool DVS_CarControllerV4::TestShowWithin(float reach) {
  if (const int frame = Time::frameCount(); caches.shownFrame != frame) {
    caches.shownFrame = frame;
    caches.unscaled = transform()->lossyScale() == Vector3::one;
    // Last frame's largest tested reach becomes this frame's first test size. If wheels ask for 2
    // and then 3, the first frame tests twice; in the next one the request for 2 tests 3 at once,
    // and the request for 3 is answered from that result.
    caches.lastReach = Mathf::Max(caches.testedReach, 0.0f);
    // Minus one lies below every valid reach, so the first request of a frame runs a test even
    // when its reach is 0.
    caches.testedReach = -1.0f;
  }
  // A vehicle whose world scale is not exactly one skips the sphere test and counts as seen.
  if (!caches.unscaled) return true;
  // Inside a sphere found unseen: unseen. Inside one that may show: count it seen (a wheel
  // posed for nothing costs less than another test).
  if (reach <= caches.testedReach) return caches.testedShows;
  caches.testedReach = Mathf::Max(reach, caches.lastReach);
  caches.testedShows = camera_views::SphereMayShow(transform()->position(), caches.testedReach);
  return caches.testedShows;
}

// ---------------------------------------------------------------- creation and enabling

void DVS_CarControllerV4::Awake() {
  const DVS_Settings* settings = GetSettings();
  if (cw::Rigidbody* body = Rigidbody()) body->SetMaxAngularVelocity(settings->maxAngularVelocity);

  gearShiftingThreshold = Mathf::Clamp(gearShiftingThreshold, 0.25f, 1.0f);
  // Too large a value falls back to 0.15 rather than to the limit: 0.5 becomes 0.15 while 0.4
  // stays. Too small a value is raised to 0.02.
  if (engineInertia > 0.4f) engineInertia = 0.15f;
  if (engineInertia < 0.02f) engineInertia = 0.02f;

  // A template without a torque curve gets the generated one rather than no torque at all.
  if (engineTorqueCurve.length() == 0 && autoGenerateEngineRPMCurve) CreateEngineCurve();
  state.recordedMaxEngineTorque = maxEngineTorque;
  state.recordedMaxEngineTorqueAtRPM = maxEngineTorqueAtRPM;
  state.recordedMinEngineRPM = minEngineRPM;
  state.recordedMaxEngineRPM = maxEngineRPM;

  // Each wheel gets its model; extra rear wheels by index.
  if (FrontLeftWheelCollider) FrontLeftWheelCollider->wheelModel = FrontLeftWheelTransform;
  if (FrontRightWheelCollider) FrontRightWheelCollider->wheelModel = FrontRightWheelTransform;
  if (RearLeftWheelCollider) RearLeftWheelCollider->wheelModel = RearLeftWheelTransform;
  if (RearRightWheelCollider) RearRightWheelCollider->wheelModel = RearRightWheelTransform;
  // The shorter list ends the pairing, so a collider without a matching transform keeps the model
  // it has.
  for (size_t i = 0; i < ExtraRearWheelsCollider.size() && i < ExtraRearWheelsTransform.size(); ++i) {
    if (ExtraRearWheelsCollider[i]) ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];
  }

  // Taken before the behaviour preset is applied further down, so it records the angle the vehicle
  // was set up with.
  defaultSteerAngle = steerAngle;
  CreateContactParticles();
  CreateAudioSources();
  if (!overrideBehavior) SetBehavior(this);
  // An externally driven vehicle wakes with its engine running even if RunEngineAtAwake is off.
  if (RunEngineAtAwake || externalController) {
    engineRunning = true;
    fuelInput = 1.0f;
  }
  // A fallback that comes last, so a curve that is present by now is kept.
  if (steerAngleCurve.length() == 0) steerAngleCurve = DefaultSteerAngleCurve();
}

void DVS_CarControllerV4::Start() {
  // A saved value outside 0 to 2 leaves the control scheme alone. The scheme is a shared setting,
  // so every vehicle that starts writes it again.
  switch (PlayerPrefs::GetInt(kCurrentControlsKey)) {
    case 0:
      DVS_API::SetMobileController(DVS_Settings::MobileController::SteeringWheel);
      break;
    case 1:
      DVS_API::SetMobileController(DVS_Settings::MobileController::TouchScreen);
      break;
    case 2:
      DVS_API::SetMobileController(DVS_Settings::MobileController::Gyro);
      break;
    default:
      break;
  }
}

void DVS_CarControllerV4::ResetDriveState() {
  direction = 1;
  changingGear = false;
  ABSAct = TCSAct = ESPAct = false;
  cutGas = permanentGas = NGear = false;
  underSteering = overSteering = false;
  state.rearSliding = false;
  currentGear = 0;
  state.rearSidewaysSlip = 0.0f;
  state.velocityAngle = 0.0f;
  state.slipAngle = 0.0f;
  state.yawRate = 0.0f;
  throttleInput = brakeInput = steerInput = counterSteerInput = 0.0f;
  clutchInput = handbrakeInput = boostInput = 0.0f;
  frontSlip = rearSlip = 0.0f;
  launched = 0.0f;
  // Seconds counted before the vehicle was disabled must not add to the next overturn.
  state.overturnTimer = 0.0f;
  state.shiftSettled = true;
  // A running engine resumes from its idle speed; a stopped one keeps the rpm values it had.
  if (engineRunning) {
    engineRPM = minEngineRPM;
    engineRPMRaw = minEngineRPM;
  }
}

void DVS_CarControllerV4::JoinWheel(DVS_WheelCollider& wheel) {
  for (const Ptr<DVS_WheelCollider>& joined : state.joinedWheels) {
    // Joining twice is harmless; a second entry would have the wheel stepped twice per frame.
    if (joined.get() == &wheel) return;
  }
  state.joinedWheels.emplace_back(&wheel);
  // A wheel that joins a disabled vehicle keeps its own hooks until DriveWheels(true) takes them
  // over.
  if (state.drivingWheels) wheel.IdleFrameHooks();
}

void DVS_CarControllerV4::LeaveWheel(DVS_WheelCollider& wheel) {
  auto& wheels = state.joinedWheels;
  for (auto it = wheels.begin(); it != wheels.end(); ++it) {
    if (it->get() != &wheel) continue;
    // Erasing invalidates the iterator, so the function returns without continuing the loop. The
    // wheel gets its own hooks back, since nothing here steps it any more.
    wheels.erase(it);
    wheel.WakeFrameHooks();
    return;
  }
}

void DVS_CarControllerV4::DriveWheels(bool driving) {
  // Stored as well as applied, so that JoinWheel can treat wheels arriving later in the same way.
  state.drivingWheels = driving;
  for (const Ptr<DVS_WheelCollider>& joined : state.joinedWheels) {
    if (DVS_WheelCollider* wheel = joined.get()) {
      if (driving) {
        wheel->IdleFrameHooks();
      } else {
        wheel->WakeFrameHooks();
      }
    }
  }
}

void DVS_CarControllerV4::OnEnable() {
  DriveWheels(true);
  ResetDriveState();
  // The reset has just put the gearbox back to its first entry with no shift under way. A finish
  // still pending from before would complete a shift that no longer exists.
  CancelInvoke(&DVS_CarControllerV4::FinishGearChange);
  StartCoroutine(SpawnSequence(this));
  SubscribeInputEvents();
}

void DVS_CarControllerV4::OnDisable() {
  UnsubscribeInputEvents();
  DriveWheels(false);
}

void DVS_CarControllerV4::OnDestroy() { onDVSPlayerDestroyed.Invoke(this); }

using M = DVS_InputManager;
// One table serves both linking and unlinking, so an event added here is also released when the
// vehicle is disabled.
const EventLink<DVS_CarControllerV4> DVS_CarControllerV4::kHeardEvents[] = {
    Hear<DVS_SceneManager::onBehaviorChanged, &DVS_CarControllerV4::OnBehaviorChanged>,
    Hear<M::onStartStopEngine, &DVS_CarControllerV4::OnStartStopEngineInput>,
    Hear<M::onLowBeamHeadlights, &DVS_CarControllerV4::OnLowBeamInput>,
    Hear<M::onHighBeamHeadlights, &DVS_CarControllerV4::OnHighBeamInput>,
    Hear<M::onIndicatorLeft, &DVS_CarControllerV4::OnIndicatorLeftInput>,
    Hear<M::onIndicatorRight, &DVS_CarControllerV4::OnIndicatorRightInput>,
    Hear<M::onIndicatorHazard, &DVS_CarControllerV4::OnIndicatorHazardInput>,
    Hear<M::onInteriorlights, &DVS_CarControllerV4::OnInteriorLightsInput>,
    Hear<M::onGearShiftUp, &DVS_CarControllerV4::OnGearShiftUpInput>,
    Hear<M::onGearShiftDown, &DVS_CarControllerV4::OnGearShiftDownInput>,
    Hear<M::onNGear, &DVS_CarControllerV4::OnNGearInput>,
    Hear<M::onTrailerDetach, &DVS_CarControllerV4::OnTrailerDetachInput>,
};

void DVS_CarControllerV4::SubscribeInputEvents() {
  // A second link would deliver each press twice, and a toggle such as the low beam would go on
  // and straight off again.
  if (state.subscribed) return;
  state.subscribed = true;
  LinkEvents(kHeardEvents, *this, true);
}

void DVS_CarControllerV4::UnsubscribeInputEvents() {
  if (!state.subscribed) return;
  state.subscribed = false;
  LinkEvents(kHeardEvents, *this, false);
}

void DVS_CarControllerV4::OnBehaviorChanged() {
  // Vehicles with their own handling ignore the change, and so do the others while no preset is
  // selected.
  if (!overrideBehavior && GetSettings()->SelectedBehaviorType()) SetBehavior(this);
}

// ---------------------------------------------------------------- input events

void DVS_CarControllerV4::OnStartStopEngineInput() {
  if (!TakesCommands()) return;
  if (engineRunning) {
    StopEngine();
  } else {
    StartEngine();
  }
}
void DVS_CarControllerV4::OnLowBeamInput() {
  if (TakesCommands()) lowBeamHeadLightsOn = !lowBeamHeadLightsOn;
}
void DVS_CarControllerV4::OnHighBeamInput() {
  if (TakesCommands()) highBeamHeadLightsOn = !highBeamHeadLightsOn;
}
void DVS_CarControllerV4::OnIndicatorLeftInput() {
  if (TakesCommands()) ToggleLeftIndicator();
}
void DVS_CarControllerV4::OnIndicatorRightInput() {
  if (TakesCommands()) ToggleRightIndicator();
}
void DVS_CarControllerV4::OnIndicatorHazardInput() {
  if (TakesCommands()) ToggleHazardIndicators();
}
void DVS_CarControllerV4::OnInteriorLightsInput() {
  if (TakesCommands()) interiorLightsOn = !interiorLightsOn;
}
void DVS_CarControllerV4::OnGearShiftUpInput() {
  if (TakesCommands()) ShiftGearUp();
}
void DVS_CarControllerV4::OnGearShiftDownInput() {
  if (TakesCommands()) ShiftGearDown();
}
void DVS_CarControllerV4::OnNGearInput(bool value) {
  // This event carries a value, so NGear follows it instead of toggling on each press.
  if (TakesCommands()) NGear = value;
}
void DVS_CarControllerV4::OnTrailerDetachInput() {
  if (TakesCommands()) DetachTrailer();
}

// ---------------------------------------------------------------- driver commands

void DVS_CarControllerV4::ToggleLeftIndicator() {
  // Asked again here because the toggle can also be called directly, without passing through the
  // input event.
  if (!TakesCommands()) return;
  // One field holds the whole indicator state, so choosing left replaces right or hazard: Right
  // becomes Left, and Left becomes Off.
  indicatorsOn = indicatorsOn == IndicatorsOn::Left ? IndicatorsOn::Off : IndicatorsOn::Left;
}

void DVS_CarControllerV4::ToggleRightIndicator() {
  if (!TakesCommands()) return;
  indicatorsOn = indicatorsOn == IndicatorsOn::Right ? IndicatorsOn::Off : IndicatorsOn::Right;
}

void DVS_CarControllerV4::ToggleHazardIndicators() {
  if (!TakesCommands()) return;
  indicatorsOn = indicatorsOn == IndicatorsOn::All ? IndicatorsOn::Off : IndicatorsOn::All;
}

void DVS_CarControllerV4::OverrideInputs(const DVS_Inputs& record) {
  // The override stays on until DisableOverrideInputs; this form leaves externalController as it
  // was.
  overrideInputs = true;
  inputs = record;
}

void DVS_CarControllerV4::OverrideInputs(const DVS_Inputs& record, bool external) {
  OverrideInputs(record);
  externalController = external;
}

void DVS_CarControllerV4::DisableOverrideInputs() { overrideInputs = false; }

void DVS_CarControllerV4::DisableOverrideInputs(bool external) {
  overrideInputs = false;
  externalController = !external;
}

void DVS_CarControllerV4::SetControlAndKinematic(bool value) {
  canControl = value;
  permanentGas = value;
  if (cw::Rigidbody* body = Rigidbody()) body->SetIsKinematic(value);
}

// Only a request. The damage record is updated from Update, and only while useDamage is on, so
// nothing is mended during this call.
void DVS_CarControllerV4::RepairVehicle() { damage.repairNow = true; }
// Trailers arrive with their own component.
void DVS_CarControllerV4::DetachTrailer() {}

void DVS_CarControllerV4::SetUpNewVehicle() {
  const DVS_InitialSettings* initial = DVS_InitialSettings::Instance();
  cw::Rigidbody* body = Rigidbody();
  if (!body) body = gameObject()->AddComponent<cw::Rigidbody>();
  // Both cache entries are set by hand, so later lookups see a body that was added just now.
  caches.rigidbody = body;
  caches.rigidbodyObject = body;
  if (initial) {
    body->SetMass(initial->mass);
    body->SetDrag(initial->drag);
    body->SetAngularDrag(initial->angularDrag);
    body->SetInterpolation(initial->interpolation);
    body->SetCollisionDetectionMode(initial->collisionDetectionMode);
  }
  // Loops over a copy of the child list, because DestroyImmediate changes the real one during the
  // loop.
  for (Transform* child : std::vector<Transform*>(transform()->children())) {
    const std::string& childName = child->gameObject()->name();
    // Clearing earlier children lets set-up run again without leaving a second COM. The wheel
    // colliders are removed but not rebuilt here.
    if (childName == "COM" || childName == "Wheel Colliders") Object::DestroyImmediate(child->gameObject());
  }
  GameObject* com = GameObject::Create("COM", transform());
  com->transform()->SetLocalPosition(Vector3::zero);
  com->transform()->SetLocalRotation(Quaternion::identity);
  com->transform()->SetLocalScale(Vector3::one);
  COM = com->transform();
  // Replaces any torque curve already there, unlike Awake, which generates one only when the curve
  // is empty.
  CreateEngineCurve();
  steerAngleCurve = DefaultSteerAngleCurve();
  const DVS_Settings* settings = GetSettings();
  if (settings && !settings->DVSLayer.empty()) {
    const int layer = LayerMask::NameToLayer(settings->DVSLayer);
    // A layer name that is not defined gives a negative number, and the objects then keep their
    // layers.
    if (layer >= 0) {
      for (Transform* t : gameObject()->GetComponentsInChildren<Transform>(true)) t->gameObject()->SetLayer(layer);
    }
  }
}

// ---------------------------------------------------------------- every frame

void DVS_CarControllerV4::Update() {
  // Runs first so that the rest of the frame works from current inputs.
  Inputs();
  UpdateSounds();
  CheckOverturn();
  if (useDamage) {
    damage.UpdateRepair();
    damage.UpdateDamage();
  }
  SteeringWheelModel();

  const float dt = Time::deltaTime();
  indicatorTimer += dt;
  // Builds up with throttle and drains at a fixed rate: half throttle takes 2 seconds to go from 0
  // to 1, and letting go empties it in 1. Throttle below 0.1 counts as released.
  if (throttleInput >= 0.1f) {
    launched += throttleInput * dt;
  } else {
    launched -= dt;
  }
  launched = Mathf::Clamp01(launched);

  const float left = RearLeftWheelCollider ? RearLeftWheelCollider->wheelSlipAmountSideways : 0.0f;
  const float right = RearRightWheelCollider ? RearRightWheelCollider->wheelSlipAmountSideways : 0.0f;
  // A missing wheel counts as 0 but the sum is still halved, so 0.6 on one side alone gives 0.3
  // and counts as sliding. Slips in opposite directions cancel out.
  state.rearSidewaysSlip = (left + right) / 2.0f;
  state.rearSliding = Mathf::Abs(state.rearSidewaysSlip) > kRearSlidingSlip;

  // StepFrame must not make a wheel join or leave, as that would change the list under this loop.
  for (const Ptr<DVS_WheelCollider>& joined : state.joinedWheels) {
    DVS_WheelCollider* wheel = joined.get();
    // A wheel can join before its own start has run; it is passed over until then.
    if (wheel && wheel->started()) wheel->StepFrame(*this);
  }
}

void DVS_CarControllerV4::CheckOverturn() {
  const DVS_Settings* settings = GetSettings();
  cw::Rigidbody* body = Rigidbody();
  if (!settings || !settings->autoReset || !body) return;
  // The roll (and its trigonometry) only matters for a slow, simulated body.
  const bool rolling = speed >= kOverturnSpeed || body->isKinematic();
  // Euler angles run from 0 to 360, so a roll of 350 is a lean of 10 degrees and passes as
  // upright. Lying on a side gives 90 or 270, inside the band from 60 to 300 that counts as
  // overturned.
  const float roll = rolling ? 0.0f : transform()->eulerAngles().z;
  if (rolling || roll <= 60.0f || roll >= 300.0f) {
    state.overturnTimer = 0.0f;  // a vehicle that got back on its wheels starts counting afresh
    return;
  }
  state.overturnTimer += Time::deltaTime();
  if (state.overturnTimer > kOverturnSeconds) {
    // Only the heading is kept. Pitch and roll are dropped, and the lift gives the body room to
    // come down on its wheels.
    const float yaw = transform()->eulerAngles().y;
    body->SetPosition(transform()->position() + Vector3::up * kOverturnLift);
    body->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    state.overturnTimer = 0.0f;
  }
}

// ---------------------------------------------------------------- every physics step

void DVS_CarControllerV4::FixedUpdate() {
  // The vehicle goes first so that the wheels see this step's results. Its step caches are already
  // closed when the wheels run.
  StepVehicle();
  for (const Ptr<DVS_WheelCollider>& joined : state.joinedWheels) {
    DVS_WheelCollider* wheel = joined.get();
    if (wheel && wheel->started()) wheel->StepFixed(*this);
  }
}

void DVS_CarControllerV4::StepVehicle() {
  cw::Rigidbody* body = Rigidbody();
  if (!body) return;
  // The wheels' handles once for the whole step (see Caches::wheelsCheckedThisStep).
  AllWheelColliders();
  // Raised only after the list above was checked, because the flag says that the handles need no
  // further check during this step.
  caches.wheelsCheckedThisStep = true;
  // The destructor closes the step on any way out, so none of these values can outlive it. A
  // negative mean rpm marks it as not yet worked out.
  struct StepScope {
    Caches& caches;
    ~StepScope() {
      caches.wheelsCheckedThisStep = false;
      caches.meanRPMThisStep = -1.0f;
      caches.frame.known = false;
    }
  } const scope{caches};

  GearSpeeds();
  CenterOfMass();
  // Metres per second to km/h: 10 becomes 36.
  speed = body->velocity().magnitude() * 3.6f;
  EngineValues();
  // An empty list is rebuilt before the engine and gearbox steps below run.
  if (gears.empty()) {
    Debug::Log("Gear can not be 0! Recreating gears...");
    InitGears();
  }
  // Counted afresh in each step, so a change to a wheel's canPower already shows in the count when
  // WheelDrive runs.
  poweredWheels = 0;
  for (DVS_WheelCollider* wheel : AllWheelColliders()) poweredWheels += wheel->canPower ? 1 : 0;

  EngineSpeed();
  SteerAngle();
  WheelDrive();
  // Without control the automatic clutch and gearbox rest, while engine, steering and wheel drive
  // are still stepped.
  if (canControl) {
    if (automaticClutch) AutomaticClutch();
    if (automaticGear) AutomaticGearbox();
  }
  AntiRoll();
  // One touching wheel is enough. Anything above that reads the flag still gets the last step's
  // answer, while the helpers below get this step's.
  isGrounded = false;
  for (DVS_WheelCollider* wheel : AllWheelColliders()) {
    const WheelCollider* collider = wheel->WheelColliderComponent();
    isGrounded = isGrounded || (collider && collider->isGrounded());
  }
  RevLimiter();
  if (useTurbo) Turbo();
  if (useNOS) NOS();
  if (useFuelConsumption) Fuel();
  if (useEngineHeat) EngineHeat();

  SteerHelper();
  TractionHelper();
  AngularDragHelper();
  ESPCheck();
  PresetTorque();
  DownForce();
}

void DVS_CarControllerV4::OnCollisionEnter(const Collision& collision) {
  // Impacts slower than 5 m/s, or 18 km/h, are dropped altogether: no event, no effects and no
  // damage.
  if (collision.contactCount() < 1 || collision.relativeVelocity.magnitude() < 5.0f) return;
  const DVS_SceneManager* scene = DVS_SceneManager::Existing();
  // Only the active player vehicle announces its collisions; effects and damage below apply to
  // other vehicles too.
  if (scene && scene->activePlayerVehicle.get() == this && onDVSPlayerCollision.listenerCount() > 0) {
    onDVSPlayerCollision.Invoke(this, collision);
  }
  CollisionEffects(collision);
  if (useDamage && InDamageFilter(collision)) {
    // Once per vehicle: a copy of a vehicle that was hit gathers its own parts again.
    if (!damage.initialized()) damage.Initialize(this);
    damage.ApplyCollision(collision);
  }
}

// A field added to the class stays unknown to visitors until it is listed here. The working data
// in state and caches is not listed; waking, enabling and the lookups set it up as needed.
void DVS_CarControllerV4::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, canControl);
  CW_FIELD(v, isGrounded);
  CW_FIELD(v, overrideBehavior);
  CW_FIELD(v, overrideInputs);
  CW_FIELD(v, externalController);
  CW_FIELD(v, FrontLeftWheelTransform);
  CW_FIELD(v, FrontRightWheelTransform);
  CW_FIELD(v, RearLeftWheelTransform);
  CW_FIELD(v, RearRightWheelTransform);
  CW_FIELD(v, ExtraRearWheelsTransform);
  CW_FIELD(v, FrontLeftWheelCollider);
  CW_FIELD(v, FrontRightWheelCollider);
  CW_FIELD(v, RearLeftWheelCollider);
  CW_FIELD(v, RearRightWheelCollider);
  CW_FIELD(v, ExtraRearWheelsCollider);
  CW_FIELD(v, hasExtraWheels);
  CW_FIELD(v, overrideAllWheels);
  CW_FIELD(v, poweredWheels);
  CW_FIELD(v, wheelTypeChoise);
  CW_FIELD(v, COM);
  CW_FIELD(v, COMAssister);
  CW_FIELD(v, inputs);
  CW_FIELD(v, useDamage);
  CW_FIELD(v, damage);
  CW_FIELD(v, SteeringWheel);
  CW_FIELD(v, steeringWheelRotateAround);
  CW_FIELD(v, steeringWheelAngleMultiplier);
  CW_FIELD(v, steeringType);
  CW_FIELD(v, steerAngle);
  CW_FIELD(v, highspeedsteerAngle);
  CW_FIELD(v, highspeedsteerAngleAtspeed);
  CW_FIELD(v, useSteeringLimiter);
  CW_FIELD(v, useCounterSteering);
  CW_FIELD(v, useSteeringSensitivity);
  CW_FIELD(v, counterSteeringFactor);
  CW_FIELD(v, steeringSensitivityFactor);
  CW_FIELD(v, oldSteeringInput);
  CW_FIELD(v, steeringDifference);
  CW_FIELD(v, antiRollFrontHorizontal);
  CW_FIELD(v, antiRollRearHorizontal);
  CW_FIELD(v, antiRollVertical);
  CW_FIELD(v, downForce);
  CW_FIELD(v, ABS);
  CW_FIELD(v, TCS);
  CW_FIELD(v, ESP);
  CW_FIELD(v, steeringHelper);
  CW_FIELD(v, tractionHelper);
  CW_FIELD(v, angularDragHelper);
  CW_FIELD(v, ABSThreshold);
  CW_FIELD(v, TCSStrength);
  CW_FIELD(v, ESPThreshold);
  CW_FIELD(v, ESPStrength);
  CW_FIELD(v, steerHelperLinearVelStrength);
  CW_FIELD(v, steerHelperAngularVelStrength);
  CW_FIELD(v, tractionHelperStrength);
  CW_FIELD(v, angularDragHelperStrength);
  CW_FIELD(v, ABSAct);
  CW_FIELD(v, TCSAct);
  CW_FIELD(v, ESPAct);
  CW_FIELD(v, ESPBroken);
  CW_FIELD(v, frontSlip);
  CW_FIELD(v, rearSlip);
  CW_FIELD(v, underSteering);
  CW_FIELD(v, overSteering);
  CW_FIELD(v, driftMode);
  CW_FIELD(v, throttleInput);
  CW_FIELD(v, brakeInput);
  CW_FIELD(v, steerInput);
  CW_FIELD(v, counterSteerInput);
  CW_FIELD(v, clutchInput);
  CW_FIELD(v, handbrakeInput);
  CW_FIELD(v, boostInput);
  CW_FIELD(v, fuelInput);
  CW_FIELD(v, cutGas);
  CW_FIELD(v, permanentGas);
  CW_FIELD(v, lowBeamHeadLightsOn);
  CW_FIELD(v, highBeamHeadLightsOn);
  CW_FIELD(v, interiorLightsOn);
  CW_FIELD(v, indicatorsOn);
  CW_FIELD(v, indicatorTimer);
  CW_FIELD(v, brakeTorque);
  CW_FIELD(v, speed);
  CW_FIELD(v, maxspeed);
  CW_FIELD(v, limitMaxSpeed);
  CW_FIELD(v, limitMaxSpeedAt);
  CW_FIELD(v, maxEngineTorque);
  CW_FIELD(v, maxEngineTorqueAtRPM);
  CW_FIELD(v, minEngineRPM);
  CW_FIELD(v, maxEngineRPM);
  CW_FIELD(v, autoGenerateEngineRPMCurve);
  CW_FIELD(v, engineRPM);
  CW_FIELD(v, engineRPMRaw);
  CW_FIELD(v, engineInertia);
  CW_FIELD(v, useRevLimiter);
  CW_FIELD(v, useExhaustFlame);
  CW_FIELD(v, RunEngineAtAwake);
  CW_FIELD(v, engineRunning);
  CW_FIELD(v, useFuelConsumption);
  CW_FIELD(v, fuelTankCapacity);
  CW_FIELD(v, fuelTank);
  CW_FIELD(v, fuelConsumptionRate);
  CW_FIELD(v, useEngineHeat);
  CW_FIELD(v, engineHeat);
  CW_FIELD(v, engineCoolingWaterThreshold);
  CW_FIELD(v, engineHeatRate);
  CW_FIELD(v, engineCoolRate);
  CW_FIELD(v, useNOS);
  CW_FIELD(v, NoS);
  CW_FIELD(v, useTurbo);
  CW_FIELD(v, turboBoost);
  CW_FIELD(v, gears);
  CW_FIELD(v, totalGears);
  CW_FIELD(v, currentGear);
  CW_FIELD(v, NGear);
  CW_FIELD(v, finalRatio);
  CW_FIELD(v, gearShiftingDelay);
  CW_FIELD(v, gearShiftingThreshold);
  CW_FIELD(v, clutchInertia);
  CW_FIELD(v, gearShiftUpRPM);
  CW_FIELD(v, gearShiftDownRPM);
  CW_FIELD(v, changingGear);
  CW_FIELD(v, direction);
  CW_FIELD(v, launched);
  CW_FIELD(v, autoReverse);
  CW_FIELD(v, automaticGear);
  CW_FIELD(v, automaticClutch);
  VisitAudioFields(v);
}


}  // namespace cw
