/*
 * Runs one wheel of a vehicle on top of the physics wheel. In a physics step StepFixed finds the
 * ground under the wheel, sets grip from it, smooths the slip, and then feeds skid marks,
 * particles, bump measuring, deflation and stability braking. In a frame StepFrame plays the
 * sounds those steps asked for and poses the visible model. The two halves meet in shared state
 * such as totalSlip, groundIndex and the pending sound flags. Motor torque, braking and steering
 * come in through the Apply methods, which write straight to the collider.
 */
#include "game/vehicle/DVS_WheelCollider.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/DVS_BoundsUtility.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_GroundMaterials.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_SkidmarksManager.h"
#include "game/vehicle/Drivetrain.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_WheelCollider);

namespace {
using Ground = DVS_GroundMaterials::GroundMaterialFrictions;
using WheelType = DVS_CarControllerV4::WheelType;

constexpr float kBumpThreshold = 5000.0f;  // N of suspension-force rise that thumps
constexpr float kBumpRange = 3000.0f;      // N above the threshold to full volume

// Null for a missing table or an index outside it, so callers must test the result.
const Ground* GroundAt(int index) {
  const DVS_GroundMaterials* table = DVS_Core::GetGroundMaterials();
  if (!table || index < 0 || index >= static_cast<int>(table->frictions.size())) return nullptr;
  return &table->frictions[static_cast<size_t>(index)];
}

// Quaternion::Euler(spin, steer, 0) without the roll's sine and cosine (those of zero: the
// products come out the same).
Quaternion SpinAndSteer(float spinDegrees, float steerDegrees) {
  // The result is the steer turn times the spin turn: the wheel spins about its axle first and is
  // then steered. A spin of 180 with no steer gives (1, 0, 0, 0).
  const float hx = spinDegrees * Mathf::Deg2Rad * 0.5f;
  const float hy = steerDegrees * Mathf::Deg2Rad * 0.5f;
  const float sx = std::sin(hx), cx = std::cos(hx);
  const float sy = std::sin(hy), cy = std::cos(hy);
  return {cy * sx, sy * cx, -(sy * sx), cy * cx};
}

PhysicMaterial* MaterialOf(const Collider* collider) { return collider ? collider->sharedMaterial.get() : nullptr; }

}  // namespace

WheelCollider* DVS_WheelCollider::FindWheelColliderComponent() {
  state.wheelColliderComponent = GetComponent<WheelCollider>();
  return state.wheelColliderComponent.get();
}

AudioSource* DVS_WheelCollider::skidAudioSource() const { return state.skidAudioSource.get(); }

cw::Rigidbody* DVS_WheelCollider::VehicleRigidbody() {
  if (!state.vehicleRigidbody) {
    if (DVS_CarControllerV4* controller = CarController()) state.vehicleRigidbody = controller->Rigidbody();
  }
  return state.vehicleRigidbody.get();
}

// The role comes from which of the controller's four references names this wheel, not from where
// it sits. A wheel named by none is Other: SetWheelRoles gives it nothing, ApplyESP does not brake
// it, and of the drive types only AWD and BIASED power it.
DVS_WheelCollider::Slot DVS_WheelCollider::SlotOf(const DVS_CarControllerV4& c) const {
  if (c.FrontLeftWheelCollider == this) return Slot::FrontLeft;
  if (c.FrontRightWheelCollider == this) return Slot::FrontRight;
  if (c.RearLeftWheelCollider == this) return Slot::RearLeft;
  if (c.RearRightWheelCollider == this) return Slot::RearRight;
  return Slot::Other;
}

bool DVS_WheelCollider::OnLeft() const { return transform()->localPosition().x < 0.0f; }

// A cheap fingerprint of the vector: UpdateParticles compares it with the last one to notice that
// the list was replaced or resized.
DVS_WheelCollider::ParticleList DVS_WheelCollider::ListOf(const std::vector<Ptr<ParticleSystem>>& systems) {
  if (systems.empty()) return {};
  return {systems.data(), systems.size(), systems.front().get(), systems.back().get()};
}

// A point within 0.00001 m of the world origin counts as no contact.
bool DVS_WheelCollider::HitPointSet() const { return wheelHit.point.sqrMagnitude() >= 1e-10f; }

// ---------------------------------------------------------------- set-up

void DVS_WheelCollider::Awake() { WheelColliderComponent(); }

void DVS_WheelCollider::Start() {
  state.started = true;
  WheelCollider* collider = WheelColliderComponent();
  DVS_CarControllerV4* controller = CarController();
  const DVS_Settings* settings = GetSettings();
  if (settings->useFixedWheelColliders) {
    if (cw::Rigidbody* body = VehicleRigidbody()) collider->mass = body->mass() / 15.0f;
  }
  CreatePivotOfWheelModel();
  UpdateFrictionCurves();
  SetWheelRoles();

  state.skidAudioSource = CreateAudioSource(settings->audioMixer.get(), controller->gameObject(),
                                            "Skid Sound AudioSource", 5.0f, 50.0f, 0.0f, state.skidClip.get(), true,
                                            true, false);
  state.skidAudioSource->transform()->SetPosition(transform()->position());

  if (!settings->dontUseAnyParticleEffects) {
    allWheelParticles.clear();
    // -2 matches neither a ground index nor the -1 for none emitting, so the first UpdateParticles
    // runs in full and sets every system.
    state.emittingParticles = -2;
    if (const DVS_GroundMaterials* table = GetGroundMaterials()) {
      for (const Ground& ground : table->frictions) {
        ParticleSystem* particles = nullptr;
        if (ground.groundParticles) {
          GameObject* copy = Instantiate(ground.groundParticles.get(), transform());
          copy->transform()->SetLocalPosition(Vector3::zero);
          copy->transform()->SetLocalRotation(Quaternion::identity);
          particles = copy->GetComponent<ParticleSystem>();
          // Emission starts off; UpdateParticles turns on the system whose slot equals
          // groundIndex.
          if (particles) particles->emission.enabled = false;
        }
        allWheelParticles.emplace_back(particles);  // empty slots keep the table's order
      }
    }
  }
  // Taken after UpdateFrictionCurves, so the defaults hold the preset's values where one applies.
  // ApplyDriftFrictions aims at fractions of these.
  state.defaultForwardFrictionCurve = collider->forwardFriction;
  state.defaultSidewaysFrictionCurve = collider->sidewaysFriction;
}

// Puts a new pivot at the centre of the model's bounds, hangs the model under it and makes the
// pivot the wheelModel. AlignWheel turns wheelModel, so the mesh spins about its own centre even
// when its origin lies elsewhere. A second call would add a second pivot; Start makes the one
// call.
void DVS_WheelCollider::CreatePivotOfWheelModel() {
  Transform* model = wheelModel.get();
  if (!model) return;
  GameObject* pivot = GameObject::Create("Pivot_" + model->gameObject()->name());
  pivot->transform()->SetPositionAndRotation(DVS_BoundsUtility::GetBoundsCenter(model), transform()->rotation());
  pivot->transform()->SetParent(model->parent(), true);
  model->SetParent(pivot->transform(), true);
  wheelModel = pivot->transform();
}

// Starts from the collider's present curves and overwrites the four shape values of each when a
// behaviour preset is selected and the vehicle does not override it. Stiffness is left alone here,
// since UpdateFrictions sets it from the ground. Also runs on a behaviour change, through the
// listener added in OnEnable.
void DVS_WheelCollider::UpdateFrictionCurves() {
  WheelCollider* collider = WheelColliderComponent();
  state.forwardFrictionCurve = collider->forwardFriction;
  state.sidewaysFrictionCurve = collider->sidewaysFriction;
  const DVS_Settings::BehaviorType* preset = GetSettings()->SelectedBehaviorType();
  const DVS_CarControllerV4* controller = CarController();
  if (preset && controller && !controller->overrideBehavior) {
    state.forwardFrictionCurve.extremumSlip = preset->forwardExtremumSlip;
    state.forwardFrictionCurve.extremumValue = preset->forwardExtremumValue;
    state.forwardFrictionCurve.asymptoteSlip = preset->forwardAsymptoteSlip;
    state.forwardFrictionCurve.asymptoteValue = preset->forwardAsymptoteValue;
    state.sidewaysFrictionCurve.extremumSlip = preset->sidewaysExtremumSlip;
    state.sidewaysFrictionCurve.extremumValue = preset->sidewaysExtremumValue;
    state.sidewaysFrictionCurve.asymptoteSlip = preset->sidewaysAsymptoteSlip;
    state.sidewaysFrictionCurve.asymptoteValue = preset->sidewaysAsymptoteValue;
  }
  collider->forwardFriction = state.forwardFrictionCurve;
  collider->sidewaysFriction = state.sidewaysFrictionCurve;
}

// Only switches roles on: it does not clear canSteer on a rear wheel or canHandbrake on a front
// one, so values set beforehand stay. canPower is decided in StepFixed.
void DVS_WheelCollider::SetWheelRoles() {
  DVS_CarControllerV4* controller = CarController();
  if (!controller || controller->overrideAllWheels) return;
  switch (SlotOf(*controller)) {
    case Slot::FrontLeft:
    case Slot::FrontRight:
      canSteer = true;
      canBrake = true;
      brakingMultiplier = 1.0f;
      break;
    case Slot::RearLeft:
    case Slot::RearRight:
      canHandbrake = true;
      canBrake = true;
      brakingMultiplier = 0.75f;
      break;
    case Slot::Other:
      break;
  }
}

// Called on enabling and on disabling, so a wheel that is switched off leaves no torque or skid
// sound behind, and one switched on starts without old slip.
void DVS_WheelCollider::ResetTransients() {
  totalSlip = 0.0f;
  wheelSlipAmountForward = 0.0f;
  wheelSlipAmountSideways = 0.0f;
  bumpForce = 0.0f;
  oldForce = 0.0f;
  if (AudioSource* skid = state.skidAudioSource.get()) {
    skid->volume = 0.0f;
    skid->Stop();
  }
  if (WheelCollider* collider = WheelColliderComponent()) {
    collider->motorTorque = 0.0f;
    collider->brakeTorque = 0.0f;
    collider->steerAngle = 0.0f;
  }
}

void DVS_WheelCollider::OnEnable() {
  DVS_SceneManager::onBehaviorChanged.AddListener(this, &DVS_WheelCollider::UpdateFrictionCurves);
  if (wheelModel && !wheelModel->gameObject()->activeSelf()) wheelModel->gameObject()->SetActive(true);
  ResetTransients();
  if (DVS_CarControllerV4* controller = CarController()) {
    // Remembered so that OnDisable leaves the same controller that was joined here, even if
    // CarController() would by then answer otherwise.
    state.drivenBy = controller;
    controller->JoinWheel(*this);
  }
}

void DVS_WheelCollider::OnDisable() {
  DVS_SceneManager::onBehaviorChanged.RemoveListener(this, &DVS_WheelCollider::UpdateFrictionCurves);
  if (wheelModel && wheelModel->gameObject()->activeSelf()) wheelModel->gameObject()->SetActive(false);
  ResetTransients();
  if (DVS_CarControllerV4* controller = state.drivenBy.get()) controller->LeaveWheel(*this);
  state.drivenBy = nullptr;
}

// ---------------------------------------------------------------- every frame

void DVS_WheelCollider::Update() {
  DVS_CarControllerV4* controller = CarController();
  // Under a disabled controller the wheel does no work of its own: no sound or pose here, and no
  // step in FixedUpdate.
  if (controller && controller->enabled()) StepFrame(*controller);
}

void DVS_WheelCollider::StepFrame(DVS_CarControllerV4& controller) {
  // Sounds start here, from the state the physics steps left, never inside a step.
  UpdateAudio();
  UpdateFlatTyreSound();
  if (alignWheel) AlignWheel(controller);
}

// Poses the visible model from the wheel's suspension, steer and spin. It first advances the spin
// and may stop there for an unseen vehicle. It then takes a short path through local placements
// when the hierarchy allows, or the general path through the collider's world pose. Both refresh
// wheelPosition and wheelRotation.
void DVS_WheelCollider::AlignWheel(DVS_CarControllerV4& controller) {
  if (!wheelModel) {
    Debug::LogWarning(name() + " wheel of the " + controller.name() + " is missing wheel model.");
    return;
  }
  WheelCollider* collider = WheelColliderComponent();
  // One rpm is 360 / 60 = 6 degrees a second: at 500 rpm a 0.02 s frame adds 60 degrees. This
  // comes before the visibility test, so the spin keeps count while unseen.
  RotationValue += collider->rpm() * 6.0f * Time::deltaTime();
  Transform* self = transform();
  // A model no camera can see is left where it is: nothing would show the difference, and the
  // pose below comes from the wheel's state alone, so the first frame it shows again is right.
  // The usual rig (the wheel in an unscaled, unmoved group right under the vehicle) keeps the
  // wheel's centre within its place's distance, mounting offset, travel and radius of the
  // vehicle's origin; any other rig counts as seen.
  if (const Transform* group = self->parent(); group && group->parent() == controller.transform() &&
                                               group->localPosition() == Vector3::zero &&
                                               group->localScale() == Vector3::one) {
    const float reach = self->localPosition().magnitude() + collider->center.magnitude() + collider->radius +
                        collider->suspensionDistance;
    if (!controller.MayShowWithin(reach)) return;
  }

  Transform* model = wheelModel.get();
  const Transform* holder = model->parent();
  // This sign mirrors camber and caster, so one setting turns the left and right wheels in
  // opposite directions.
  const float side = OnLeft() ? -1.0f : 1.0f;
  const Quaternion spinAndSteer = SpinAndSteer(RotationValue, collider->steerAngle);
  const Transform* wheelParent = self->parent();
  const Transform* holderParent = holder ? holder->parent() : nullptr;
  // The usual rigs: the wheel and the model's holder under one parent, or one or both of them
  // a step lower, in an unscaled group ("Wheel Colliders", "Wheel Models") of the vehicle.
  // Both placements are then taken into one frame through local placements alone.
  const Transform* frame = nullptr;
  bool liftWheel = false, liftHolder = false;
  if (holderParent && wheelParent) {
    // A scaled group gives null here, which rules out the shortcuts that step through it: its
    // scale would stretch the offsets below.
    const Transform* wheelGroupParent = wheelParent->localScale() == Vector3::one ? wheelParent->parent() : nullptr;
    const Transform* holderGroupParent = holderParent->localScale() == Vector3::one ? holderParent->parent() : nullptr;
    if (holderParent == wheelParent) {
      frame = wheelParent;
    } else if (wheelGroupParent && holderParent == wheelGroupParent) {
      // For example, the wheel is at vehicle/Wheel Colliders/wheel and the holder is vehicle/Wheel
      // Models: the wheel sits one step lower, so its placement is lifted through its group.
      frame = holderParent;
      liftWheel = true;
    } else if (holderGroupParent && holderGroupParent == wheelParent) {
      frame = wheelParent;
      liftHolder = true;
    } else if (wheelGroupParent && holderGroupParent == wheelGroupParent) {
      frame = wheelGroupParent;
      liftWheel = liftHolder = true;
    }
  }
  // With no scale on the holder or above the wheel, rotations and offsets alone carry a point from
  // one to the other; otherwise the general path below is used.
  if (frame && holder->localScale() == Vector3::one && wheelParent->lossyScale() == Vector3::one) {
    // The model's pose in the holder comes from the wheel's own placement and state (mount,
    // extension, steer, spin), not from world poses.
    Vector3 wheelAt = self->localPosition(), holderAt = holder->localPosition();
    Quaternion wheelTurn = self->localRotation(), holderTurn = holder->localRotation();
    if (liftWheel) {
      wheelAt = wheelParent->localPosition() + wheelParent->localRotation() * wheelAt;
      wheelTurn = wheelParent->localRotation() * wheelTurn;
    }
    if (liftHolder) {
      holderAt = holderParent->localPosition() + holderParent->localRotation() * holderAt;
      holderTurn = holderParent->localRotation() * holderTurn;
    }
    // Both placements are now in the common frame. The inverse of the holder's turn brings them
    // into the holder's own space, which SetLocalPosition and SetLocalRotation expect.
    const Quaternion back = Quaternion::Inverse(holderTurn);
    const Quaternion wheelInHolder = back * wheelTurn;
    const Vector3 mountInHolder =
        back * (wheelAt - holderAt) + wheelInHolder * Vector3::Scale(self->localScale(), collider->center);
    // The wheel hangs from its mount along its own down axis: an extension of 0.15 m puts it 0.15
    // m lower.
    Vector3 position = mountInHolder - (wheelInHolder * Vector3::up) * collider->suspensionExtension();
    Quaternion rotation = wheelInHolder * spinAndSteer;
    // Multiplied on the left, the tilt turns about the wheel's forward axis before spin and steer,
    // so it does not roll round with the tyre.
    if (camber != 0.0f) rotation = Quaternion::AngleAxis(camber * side, wheelInHolder * Vector3::forward) * rotation;
    if (caster != 0.0f) rotation = Quaternion::AngleAxis(caster * side, wheelInHolder * Vector3::right) * rotation;
    model->SetLocalPosition(position);
    model->SetLocalRotation(rotation);
    wheelPosition = holder->TransformPoint(position);
    wheelRotation = holder->rotation() * rotation;
    return;
  }
  // General path: the model takes only its position from the collider's world pose; its turn comes
  // from this object's rotation, RotationValue and steerAngle, as on the path above.
  collider->GetWorldPose(wheelPosition, wheelRotation);
  const Quaternion modelRotation = self->rotation() * spinAndSteer;
  if (holder && holder->lossyScale() == Vector3::one) {
    // The model's place under an unscaled parent: a rotation back, not a matrix inverse.
    const Quaternion back = Quaternion::Inverse(holder->rotation());
    model->SetLocalPosition(back * (wheelPosition - holder->position()));
    model->SetLocalRotation(back * modelRotation);
  } else {
    model->SetPositionAndRotation(wheelPosition, modelRotation);
  }
  if (camber != 0.0f) model->RotateAround(model->position(), self->forward(), camber * side);
  if (caster != 0.0f) model->RotateAround(model->position(), self->right(), caster * side);
}

// ---------------------------------------------------------------- every physics step

void DVS_WheelCollider::FixedUpdate() {
  DVS_CarControllerV4* controller = CarController();
  if (controller && controller->enabled()) StepFixed(*controller);
}

// The order matters. DetectGround fills wheelHit, isGrounded and groundIndex for all that follows,
// and UpdateSlip must refresh totalSlip before the marks and particles compare it with the
// ground's threshold. UpdateDeflation reads the deflatingGround flag of the same step.
void DVS_WheelCollider::StepFixed(DVS_CarControllerV4& controller) {
  WheelCollider* collider = WheelColliderComponent();

  const float rpm = collider->rpm();
  // Circumference times turns a minute gives metres a minute, and 60 / 1000 makes that km/h:
  // radius 0.35 at 500 rpm is about 66. IsTorqueCut compares this speed with the limits.
  state.wheelRimSpeed = Mathf::Abs(rpm) > 0.01f ? collider->radius * 2.0f * Mathf::PI * rpm * 60.0f / 1000.0f : 0.0f;

  const Slot slot = SlotOf(controller);  // for the roles and the stability braking
  // canPower is rewritten in each step from the drive type, so a change of wheelTypeChoise acts at
  // the next one, and a hand-set canPower holds only with overrideAllWheels.
  if (!controller.overrideAllWheels) {
    switch (controller.wheelTypeChoise) {
      case WheelType::FWD:
        canPower = slot == Slot::FrontLeft || slot == Slot::FrontRight;
        break;
      case WheelType::RWD:
        canPower = slot == Slot::RearLeft || slot == Slot::RearRight;
        break;
      case WheelType::AWD:
      case WheelType::BIASED:
        canPower = true;
        break;
    }
  }

  DetectGround();
  // The ground entry and the settings, looked up once for the step's pieces.
  const Ground* ground = GroundAt(groundIndex);
  const DVS_Settings* settings = GetSettings();
  UpdateFrictions(controller, ground, settings);
  UpdateSlip();
  DrawSkidmarks(ground, settings);
  UpdateParticles(ground, settings);
  MeasureBump();
  UpdateDeflation();
  ApplyESP(controller, slot);
}

// Finds which entry of the ground table the wheel stands on. The collider's physics material is
// sought among the plain entries first, then among the terrain entries, where the strongest
// painted layer decides. If nothing matches, and in the air, the index stays 0, so later code sees
// the table's first entry and must test isGrounded where contact matters.
void DVS_WheelCollider::DetectGround() {
  // A grounded wheel's record is written whole; in the air it reads empty, not as last step's.
  isGrounded = WheelColliderComponent()->GetGroundHit(wheelHit);
  if (!isGrounded) wheelHit = WheelHit{};
  groundIndex = 0;
  state.deflatingGround = false;
  if (!isGrounded || !HitPointSet() || !wheelHit.collider) return;

  // A collider without a material gives null here, and that matches an entry whose groundMaterial
  // is null.
  const PhysicMaterial* material = MaterialOf(wheelHit.collider);
  const DVS_GroundMaterials* table = GetGroundMaterials();
  if (!table) return;  // the loader has said the table is missing
  // The first entry of the material is the ground; any entry of it may deflate the tyre.
  int first = -1;
  for (size_t i = 0; i < table->frictions.size(); ++i) {
    const Ground& entry = table->frictions[i];
    if (entry.groundMaterial.get() != material) continue;
    if (first < 0) first = static_cast<int>(i);
    state.deflatingGround = state.deflatingGround || entry.deflate;
  }
  if (first >= 0) {
    groundIndex = first;
    return;
  }

  const DVS_SceneManager* scene = GetSceneManager();
  if (!scene->terrainsInitialized) return;
  for (const DVS_GroundMaterials::TerrainFrictions& entry : table->terrainFrictions) {
    if (entry.groundMaterial.get() != material) continue;
    for (const DVS_SceneManager::TerrainRecord& terrain : scene->terrains) {
      if (terrain.physicMaterial.get() != material || terrain.alphamapWidth <= 0 || terrain.alphamapHeight <= 0) continue;
      const Vector3 at = transform()->position();
      // A wheel on the far edge lands one cell past the map; it reads the edge cell.
      const int x = Mathf::Clamp(static_cast<int>((at.x - terrain.position.x) / terrain.size.x * terrain.alphamapWidth),
                                 0, terrain.alphamapWidth - 1);
      const int z = Mathf::Clamp(static_cast<int>((at.z - terrain.position.z) / terrain.size.z * terrain.alphamapHeight),
                                 0, terrain.alphamapHeight - 1);
      int layer = 0;
      float strongest = 0.0f;
      for (int k = 0; k < static_cast<int>(terrain.layerCount); ++k) {
        const float weight = terrain.Weight(z, x, k);
        // Strictly greater, so a tie keeps the lower layer, and a cell with no weight at all reads
        // as layer 0.
        if (weight > strongest) {
          strongest = weight;
          layer = k;
        }
      }
      // A layer without a mapping leaves groundIndex at 0.
      if (layer < static_cast<int>(entry.splatmapIndexes.size())) {
        groundIndex = entry.splatmapIndexes[static_cast<size_t>(layer)].index;
      }
      return;
    }
  }
}

// Rebuilds both stiffness values from the ground entry instead of scaling the old ones, so the
// flat-tyre and handbrake factors do not pile up from step to step. Without a ground entry the
// collider keeps its last curves.
void DVS_WheelCollider::UpdateFrictions(DVS_CarControllerV4& vehicle, const Ground* g, const DVS_Settings* settings) {
  if (!g) return;
  DVS_CarControllerV4* controller = &vehicle;
  // A handbrake pulled past 0.75 takes a quarter off the sideways grip: stiffness 1.0 becomes 0.75
  // with the other factors at 1.
  const float handbrake = canHandbrake && controller->handbrakeInput > 0.75f ? 0.75f : 1.0f;
  state.forwardFrictionCurve.stiffness = g->forwardStiffness * forwardGrip;
  state.sidewaysFrictionCurve.stiffness = handbrake * g->sidewaysStiffness * tractionHelpedSidewaysStiffness * sidewaysGrip;
  if (state.deflated) {
    state.forwardFrictionCurve.stiffness *= deflatedStiffnessMultiplier;
    state.sidewaysFrictionCurve.stiffness *= deflatedStiffnessMultiplier;
  }

  // Cleared first; ApplyDriftFrictions sets it again when the preset calls for it.
  controller->driftMode = false;
  const DVS_Settings::BehaviorType* preset = controller->overrideBehavior ? nullptr : settings->SelectedBehaviorType();
  if (preset && preset->applyExternalWheelFrictions) ApplyDriftFrictions();

  WheelCollider* collider = WheelColliderComponent();
  collider->forwardFriction = state.forwardFrictionCurve;
  collider->sidewaysFriction = state.sidewaysFrictionCurve;
  collider->wheelDampingRate = g->damp * (1.0f - controller->throttleInput);
}

// Softens the curves as the tyre slips more, and pushes an RWD vehicle sideways under power. The
// peak and tail values move toward a fraction of the stored defaults, so the loss of grip is
// bounded and fades back when the slip ends. It needs the defaults that Start records.
void DVS_WheelCollider::ApplyDriftFrictions() {
  DVS_CarControllerV4* controller = CarController();
  controller->driftMode = true;
  const float s = Mathf::Abs(wheelHit.sidewaysSlip);
  const float f = Mathf::Abs(wheelHit.forwardSlip);
  const float c = Mathf::Min(s + f, 1.0f);
  const Slot slot = SlotOf(*controller);
  const bool rear = slot == Slot::RearLeft || slot == Slot::RearRight;

  // With combined slip at 1 the sideways factor is 0.65 and the forward one 0.75; a front wheel
  // whose sideways slip is 1 drops further, to 0.75 * 0.45 = 0.34.
  const float sidewaysFactor = 1.0f - 0.35f * c;
  float forwardFactor = 1.0f - 0.25f * c;
  if (!rear) forwardFactor *= 1.0f - 0.55f * Mathf::Min(s, 1.0f);

  // A 0.02 s step closes 0.3 of the gap; the clamp keeps a long step from overshooting.
  const float t = Mathf::Clamp01(Time::fixedDeltaTime() * 15.0f);
  WheelFrictionCurve& side = state.sidewaysFrictionCurve;
  WheelFrictionCurve& forward = state.forwardFrictionCurve;
  side.extremumValue = Mathf::Lerp(side.extremumValue, sidewaysFactor * state.defaultSidewaysFrictionCurve.extremumValue, t);
  side.asymptoteValue =
      Mathf::Lerp(side.asymptoteValue, sidewaysFactor * state.defaultSidewaysFrictionCurve.asymptoteValue, t);
  forward.extremumValue =
      Mathf::Lerp(forward.extremumValue, forwardFactor * state.defaultForwardFrictionCurve.extremumValue, t);
  forward.asymptoteValue =
      Mathf::Lerp(forward.asymptoteValue, forwardFactor * state.defaultForwardFrictionCurve.asymptoteValue, t);

  if (rear && controller->wheelTypeChoise == WheelType::RWD && s >= 0.3f &&
      Mathf::Abs(controller->throttleInput) >= 0.8f) {
    cw::Rigidbody* body = VehicleRigidbody();
    if (!body) return;
    // At sideways slip 0.5, d is 300: a force of 105 acts at the wheel and 300 at the centre of
    // mass, signed by the vehicle's present sideways motion.
    const float d = s * 600.0f;
    const Vector3 localVelocity = controller->transform()->InverseTransformDirection(body->velocity());
    const float sign = localVelocity.x >= 0.0f ? 1.0f : -1.0f;
    const Vector3 right = transform()->right();
    body->AddForceAtPosition(right * (sign * d * 0.35f), transform()->position());
    const Vector3 com = controller->COM ? controller->COM->position() : body->worldCenterOfMass();
    body->AddForceAtPosition(right * (sign * d), com);
  }
}

void DVS_WheelCollider::UpdateSlip() {
  if (isGrounded && HitPointSet()) {
    wheelSlipAmountForward = wheelHit.forwardSlip;
    wheelSlipAmountSideways = wheelHit.sidewaysSlip;
  } else {
    wheelSlipAmountForward = 0.0f;
    wheelSlipAmountSideways = 0.0f;
  }
  // The target is the mean size of the two slips, and a 0.02 s step closes 0.2 of the gap: slips
  // of 0.6 and 0.4 give 0.5, so totalSlip goes from 0 to 0.1 in the first step. In the air the
  // target is 0, so totalSlip fades instead of dropping at once.
  const float target = (Mathf::Abs(wheelSlipAmountSideways) + Mathf::Abs(wheelSlipAmountForward)) / 2.0f;
  totalSlip = Mathf::Lerp(totalSlip, target, Mathf::Clamp01(Time::fixedDeltaTime() * 10.0f));
}

// Leaves a mark only while totalSlip is above the ground's threshold and the vehicle moves faster
// than 1 m/s. Past the first test, a step that draws nothing resets lastSkidmarkIndex to -1, so
// the next skid begins a new strip instead of bridging the gap.
void DVS_WheelCollider::DrawSkidmarks(const Ground* g, const DVS_Settings* settings) {
  if (!drawSkid || settings->dontUseSkidmarks) return;
  // Most steps nothing skids: that needs neither the body nor the mark manager.
  if (!g || totalSlip <= g->slip) {
    state.lastSkidmarkIndex = -1;
    return;
  }
  const cw::Rigidbody* body = VehicleRigidbody();
  DVS_SkidmarksManager* marks = DVS_SkidmarksManager::Existing();
  if (body && marks && body->velocity().magnitude() > 1.0f && isGrounded && wheelHit.normal.sqrMagnitude() > 0.0f &&
      HitPointSet()) {
    const Vector3 skidPoint = wheelHit.point + body->velocity() * Time::fixedDeltaTime();
    if (skidPoint.sqrMagnitude() > 0.0f) {
      // The manager's -1 on a change of ground is stored too, so a number from one ground's strip
      // is not carried into another's.
      state.lastSkidmarkIndex =
          marks->AddMark(skidPoint, wheelHit.normal, totalSlip, wheelWidth, state.lastSkidmarkIndex, groundIndex);
      return;
    }
  }
  state.lastSkidmarkIndex = -1;
}

void DVS_WheelCollider::UpdateParticles(const Ground* g, const DVS_Settings* settings) {
  if (settings->dontUseAnyParticleEffects) return;
  const bool skidding = g && totalSlip > g->slip;
  // At most one system emits, the skidded ground's: while none does and none did, there is
  // nothing to switch or move.
  const int emitting = skidding ? groundIndex : -1;
  const ParticleList list = ListOf(allWheelParticles);
  if (emitting == -1 && state.emittingParticles == -1 && list == state.particleList) return;
  state.emittingParticles = emitting;
  state.particleList = list;
  const bool placed = isGrounded && HitPointSet();
  Vector3 at;
  bool atKnown = false;  // found for the first system placed: most grounds have none
  for (size_t k = 0; k < allWheelParticles.size(); ++k) {
    ParticleSystem* particles = allWheelParticles[k].get();
    if (!particles) continue;
    particles->emission.enabled = skidding && static_cast<int>(k) == groundIndex;
    // Only the system that emits follows the tyre; an idle one has nothing to place.
    if (!placed || !particles->emission.enabled) continue;
    if (!atKnown) {
      at = wheelHit.point + transform()->up() * 0.05f;
      atKnown = true;
    }
    particles->transform()->SetPosition(at);
  }
}

// While the tyre skids, volume and pitch move toward values set by totalSlip; otherwise the volume
// fades and the source stops at 0.05. A large bump gets a sound source of its own. The physics
// steps leave only numbers behind for this, chiefly totalSlip and pendingBumpRise.
void DVS_WheelCollider::UpdateAudio() {
  const Ground* g = GroundAt(groundIndex);
  AudioSource* skid = state.skidAudioSource.get();
  if (g && skid) {
    if (totalSlip > g->slip) {
      // The present ground's sound and its full-scale volume, wanted only while skidding.
      if (state.skidClip.get() != g->groundSound.get()) state.skidClip = g->groundSound;
      state.skidVolume = g->volume;
      const float blend = Mathf::Clamp01(Time::deltaTime() * 5.0f);
      if (skid->clip.get() != state.skidClip.get()) skid->clip = state.skidClip;
      if (!skid->isPlaying() && skid->isActiveAndEnabled()) skid->Play();
      const cw::Rigidbody* body = VehicleRigidbody();
      if (body && body->velocity().magnitude() > 1.0f) {
        // At totalSlip 0.5 on ground of volume 0.8, the targets are volume 0.4 and pitch 1.0.
        skid->volume = Mathf::Lerp(skid->volume, state.skidVolume * Mathf::Clamp01(totalSlip), blend);
        skid->pitch = Mathf::Lerp(skid->pitch, 0.9f + 0.2f * Mathf::Clamp01(totalSlip), blend);
      } else {
        skid->volume = Mathf::Lerp(skid->volume, 0.0f, blend);
      }
    } else {
      // A silent skid sound fades no further.
      if (skid->volume != 0.0f)
        skid->volume = Mathf::Lerp(skid->volume, 0.0f, Mathf::Clamp01(Time::deltaTime() * 5.0f));
      if (skid->volume <= 0.05f && skid->isPlaying()) skid->Stop();
    }
  }

  const DVS_Settings* settings = state.pendingBumpRise >= kBumpThreshold ? GetSettings() : nullptr;
  if (settings && settings->bumpClip) {
    // A rise of 6500 N plays at volume (6500 - 5000) / 3000 = 0.5.
    AudioSource* bump = CreateAudioSource(settings->audioMixer.get(), CarController()->gameObject(),
                                          "Bump Sound AudioSource", 5.0f, 50.0f,
                                          (state.pendingBumpRise - kBumpThreshold) / kBumpRange,
                                          settings->bumpClip.get(), false, true, true);
    bump->pitch = Random::Range(0.95f, 1.05f);
  }
  // Cleared whether or not it was played, so an old bump does not sound later.
  state.pendingBumpRise = 0.0f;
}

// Every step: the rise in suspension force since the last step; the frame sounds the largest.
void DVS_WheelCollider::MeasureBump() {
  // DetectGround empties wheelHit in the air, so on landing the whole suspension force counts as
  // the rise.
  bumpForce = wheelHit.force - oldForce;
  if (bumpForce >= kBumpThreshold) state.pendingBumpRise = Mathf::Max(state.pendingBumpRise, bumpForce);
  oldForce = wheelHit.force;
}

void DVS_WheelCollider::UpdateFlatTyreSound() {
  // An inflated tyre that never went flat has nothing to sound or stop.
  if (!state.pendingDeflateSound && !state.deflated && !state.flatTireAudioSource) return;
  const DVS_Settings* settings = GetSettings();
  if (state.pendingDeflateSound) {
    state.pendingDeflateSound = false;
    PlayOnce(settings->wheelDeflateClip.get());
  }
  const float rpm = WheelColliderComponent()->rpm();
  if (state.deflated) {
    if (!state.flatTireAudioSource && settings->wheelFlatClip) {
      state.flatTireAudioSource = CreateAudioSource(settings->audioMixer.get(), gameObject(),
                                                    settings->wheelFlatClip->name(), 1.0f, 15.0f, 0.5f,
                                                    settings->wheelFlatClip.get(), true, false, false);
    }
    if (AudioSource* flat = state.flatTireAudioSource.get()) {
      // Rolling speed sets the volume: 500 rpm gives 0.5, 1000 and above give 1, and a wheel off
      // the ground is silent.
      flat->volume = Mathf::Min(Mathf::Abs(rpm * 0.001f), 1.0f) * (isGrounded ? 1.0f : 0.0f);
      if (!flat->isPlaying() && flat->isActiveAndEnabled()) flat->Play();
    }
  } else if (AudioSource* flat = state.flatTireAudioSource.get(); flat && flat->isPlaying()) {
    flat->Stop();
  }
}

void DVS_WheelCollider::UpdateDeflation() {
  // This comes before the test for a flat tyre, so that the particles are also switched off after
  // Inflate. On a flat they show only above 100 rpm and on the ground.
  if (ParticleSystem* particles = state.deflateParticles.get()) {
    particles->emission.enabled = state.deflated && Mathf::Abs(WheelColliderComponent()->rpm()) > 100.0f && isGrounded;
  }
  if (state.deflated) return;  // a flat tyre deflates no further
  if (state.deflatingGround) Deflate();
}

// Brakes single wheels to bring the vehicle back in line, and stands aside once the brake or
// handbrake input reaches half. Understeer brakes a front wheel by the rear slip, oversteer a rear
// wheel by the front slip; the sign of the slip picks the side. With brakeTorque 2000, ESPStrength
// 0.5 and rearSlip -0.3, the front left asks for 300 and the front right for 0. ApplyBrakeTorque
// replaces the collider's torque and does not add to it.
void DVS_WheelCollider::ApplyESP(const DVS_CarControllerV4& vehicle, Slot slot) {
  const DVS_CarControllerV4* c = &vehicle;
  if (!c->ESP || c->brakeInput >= 0.5f || c->handbrakeInput >= 0.5f) return;
  const float b = c->brakeTorque * c->ESPStrength;
  switch (slot) {
    case Slot::FrontLeft:
      if (c->underSteering) ApplyBrakeTorque(b * Mathf::Max(-c->rearSlip, 0.0f));
      break;
    case Slot::FrontRight:
      if (c->underSteering) ApplyBrakeTorque(b * Mathf::Max(c->rearSlip, 0.0f));
      break;
    case Slot::RearLeft:
      if (c->overSteering) ApplyBrakeTorque(b * Mathf::Max(-c->frontSlip, 0.0f));
      break;
    case Slot::RearRight:
      if (c->overSteering) ApplyBrakeTorque(b * Mathf::Max(c->frontSlip, 0.0f));
      break;
    case Slot::Other:
      break;
  }
}

// ---------------------------------------------------------------- tyre

void DVS_WheelCollider::PlayOnce(AudioClip* clip) {
  if (clip) CreateAudioSource(GetSettings()->audioMixer.get(), gameObject(), clip->name(), 5.0f, 50.0f, 1.0f, clip, false, true, true);
}

void DVS_WheelCollider::Deflate() {
  if (state.deflated) return;
  state.deflated = true;
  WheelCollider* collider = WheelColliderComponent();
  // -1 marks a radius not yet recorded. Keeping the first one makes repeated flats shrink from the
  // full size: 0.35 with a multiplier of 0.8 gives 0.28 each time.
  if (state.defaultRadius == -1.0f) state.defaultRadius = collider->radius;
  collider->radius = deflateRadiusMultiplier * state.defaultRadius;

  state.pendingDeflateSound = true;  // sounded by the next frame
  const DVS_Settings* settings = GetSettings();
  if (!state.deflateParticles && settings->wheelDeflateParticles) {
    GameObject* copy = Instantiate(settings->wheelDeflateParticles.get(), transform());
    copy->transform()->SetLocalPosition(Vector3(0.0f, -0.2f, 0.0f));
    copy->transform()->SetLocalRotation(Quaternion::identity);
    state.deflateParticles = copy->GetComponent<ParticleSystem>();
  }
  if (cw::Rigidbody* body = VehicleRigidbody()) {
    // A random sideways jolt between -30 and 30; as an acceleration it does not depend on the
    // vehicle's mass.
    body->AddForceAtPosition(transform()->right() * (30.0f * Random::Range(-1.0f, 1.0f)), transform()->position(),
                             ForceMode::Acceleration);
  }
}

// Restores the recorded radius; grip returns with the next UpdateFrictions. If the wheel still
// stands on deflating ground, the next physics step flattens it again.
void DVS_WheelCollider::Inflate() {
  if (!state.deflated) return;
  state.deflated = false;
  if (state.defaultRadius != -1.0f) WheelColliderComponent()->radius = state.defaultRadius;
  PlayOnce(GetSettings()->wheelInflateClip.get());
}

// Reads the cached controller without a null test, so the cache must be filled before the call. A
// gear outside the table passes -1 as its top speed.
bool DVS_WheelCollider::IsTorqueCut() const {
  const DVS_CarControllerV4* c = carControllerCache.get();
  const bool inTable = c->currentGear >= 0 && c->currentGear < static_cast<int>(c->gears.size());
  const float gearTop = inTable ? static_cast<float>(c->gears[static_cast<size_t>(c->currentGear)].maxSpeed) : -1.0f;
  return drivetrain::DriveTorqueCut(c->engineRunning, c->limitMaxSpeed, c->limitMaxSpeedAt, c->speed, c->maxspeed,
                                    c->currentGear, c->direction, gearTop, Mathf::Abs(state.wheelRimSpeed));
}

// Traction control first reduces the request according to forward slip, then the torque cut has
// the last word. A result of size 1 or less is written as 0.
void DVS_WheelCollider::ApplyMotorTorque(float torque) {
  DVS_CarControllerV4* c = CarController();
  WheelCollider* collider = WheelColliderComponent();
  if (c->TCS) {
    const Ground* g = GroundAt(groundIndex);
    const float rpm = collider->rpm();
    const float s = Mathf::Abs(wheelSlipAmountForward);
    if (g && Mathf::Abs(rpm) >= 1.0f && s > g->slip) {
      c->TCSAct = true;
      const float k = c->TCSStrength;
      // Slip takes its share twice: torque 1000, slip 0.5 and strength 0.5 give t1 = 750, less
      // 187.5, so 562.5. The other branch does the same for reverse with the signs turned. Both
      // clamp at 0, so the result does not work against the wheel's rotation.
      const float t1 = torque - s * torque * k;
      if (rpm > 1.0f) {
        torque = Mathf::Max(t1 - Mathf::Max(t1 * s * k, 0.0f), 0.0f);
      } else {
        torque = Mathf::Min(t1 + Mathf::Max(s * -t1 * k, 0.0f), 0.0f);
      }
    } else {
      c->TCSAct = false;
    }
  } else {
    c->TCSAct = false;  // switched off: its lamp goes out with it
  }
  if (IsTorqueCut()) torque = 0.0f;
  collider->motorTorque = Mathf::Abs(torque) > 1.0f ? torque : 0.0f;
}

void DVS_WheelCollider::ApplyBrakeTorque(float torque) {
  DVS_CarControllerV4* c = CarController();
  if (c->ABS && c->handbrakeInput <= 0.1f) {
    // Torque of 1 or more clamps to 1, so for real braking the slip alone is compared with the
    // threshold: at ABSThreshold 0.35, a slip of 0.4 releases the brake and 0.3 lets it bite
    // again.
    if (Mathf::Clamp01(torque) * Mathf::Abs(wheelHit.forwardSlip) >= c->ABSThreshold) {
      c->ABSAct = true;
      torque = 0.0f;
    } else {
      c->ABSAct = false;
    }
  } else {
    c->ABSAct = false;  // switched off, or held off by the handbrake: its lamp goes out
  }
  WheelColliderComponent()->brakeTorque = Mathf::Abs(torque) > 1.0f ? torque : 0.0f;
}

void DVS_WheelCollider::ApplySteering(float steerInput, float angle) {
  const bool turning = Mathf::Abs(steerInput) > std::numeric_limits<float>::denorm_min();
  if (!turning && toe == 0.0f) {  // an unsteered wheel without toe points straight ahead
    WheelColliderComponent()->steerAngle = 0.0f;
    return;
  }
  const bool left = OnLeft();
  float steer = 0.0f;
  if (turning) {
    // The lock's angle term depends on the geometry alone: worked out again only when it changes.
    Ackermann& a = state.ackermann;
    // The cache keeps the inputs it was made from; comparing all four stops an old angle from
    // being used after the geometry is edited.
    if (a.wheelBase != ackermanWheelBase || a.steerReference != ackermanSteerReference ||
        a.trackWidth != ackermanTrackWidth || a.left != left) {
      const float w = left ? ackermanTrackWidth / 2.0f : -ackermanTrackWidth / 2.0f;
      a = {ackermanWheelBase, ackermanSteerReference, ackermanTrackWidth, left,
           Mathf::Atan(ackermanWheelBase / (ackermanSteerReference + w)) * Mathf::Rad2Deg};
    }
    // At angle 40 and full input, 0.698 rad times 2.55 is 1.78; a lock term of 20.7 then gives
    // about 37 degrees.
    steer = (angle * Mathf::Deg2Rad * ackermanWheelBase) * (a.lockDegrees * steerInput);
  }
  steer += left ? toe : -toe;
  WheelColliderComponent()->steerAngle = steer;
}

// What is kept in state, such as the deflated flag and the default curves, is not visited.
void DVS_WheelCollider::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, wheelModel);
  CW_FIELD(v, isGrounded);
  CW_FIELD(v, groundIndex);
  CW_FIELD(v, alignWheel);
  CW_FIELD(v, drawSkid);
  CW_FIELD(v, wheelPosition);
  CW_FIELD(v, wheelRotation);
  CW_FIELD(v, canPower);
  CW_FIELD(v, powerMultiplier);
  CW_FIELD(v, canSteer);
  CW_FIELD(v, steeringMultiplier);
  CW_FIELD(v, canBrake);
  CW_FIELD(v, brakingMultiplier);
  CW_FIELD(v, canHandbrake);
  CW_FIELD(v, handbrakeMultiplier);
  CW_FIELD(v, wheelWidth);
  CW_FIELD(v, wheelOffset);
  CW_FIELD(v, camber);
  CW_FIELD(v, caster);
  CW_FIELD(v, toe);
  CW_FIELD(v, wheelSlipAmountForward);
  CW_FIELD(v, wheelSlipAmountSideways);
  CW_FIELD(v, totalSlip);
  CW_FIELD(v, allWheelParticles);
  CW_FIELD(v, tractionHelpedSidewaysStiffness);
  CW_FIELD(v, forwardGrip);
  CW_FIELD(v, sidewaysGrip);
  CW_FIELD(v, bumpForce);
  CW_FIELD(v, oldForce);
  CW_FIELD(v, RotationValue);
  CW_FIELD(v, deflateRadiusMultiplier);
  CW_FIELD(v, deflatedStiffnessMultiplier);
  CW_FIELD(v, ackermanWheelBase);
  CW_FIELD(v, ackermanSteerReference);
  CW_FIELD(v, ackermanTrackWidth);
}

}  // namespace cw
