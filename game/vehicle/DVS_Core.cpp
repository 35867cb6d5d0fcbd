/*
 * Gives the vehicle components their shared lookups, sound sources, wheel colliders and handling
 * preset. The three asset and manager lookups share static handles that are refilled when they no
 * longer point to a live object, while the owning vehicle is cached per component. The public
 * sound calls all end in MakeAudioSource, which hangs the new object under one group child of the
 * given parent. CreateWheelColliders reads the wheel models from the controller and writes the
 * matching colliders back to it, so the models must be assigned first. SetBehavior takes its
 * preset from the settings that GetSettings returns.
 */
#include "game/vehicle/DVS_Core.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/DVS_BoundsUtility.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_GroundMaterials.h"
#include "game/vehicle/DVS_InitialSettings.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

namespace {
// Serves both as the name searched for and as the name given to a new group, so the next sound
// made on the same parent finds the group made by the first.
constexpr std::string_view kAllAudioSources = "All Audio Sources";
// Logged once and without saying which model is missing, because the check stops at the first null
// entry.
constexpr std::string_view kMissingWheelModels =
    "You haven't choosen your Wheel Models. Please select all of your Wheel Models before creating Wheel Colliders. "
    "Script needs to know their sizes and positions, aye?";

// Looks through the direct children only, not deeper levels, and returns the first one whose name
// matches exactly. With two children of the same name the earlier one wins; with no match the
// result is null, which the caller takes as the sign to make the child.
Transform* FindChild(Transform* parent, std::string_view name) {
  for (Transform* child : parent->children()) {
    if (child->gameObject()->name() == name) return child;
  }
  // Reached for a parent without children as well, since the loop body then never runs.
  return nullptr;
}
}  // namespace

// The handle is tested on each call rather than once, so a settings object that has been destroyed
// is fetched again instead of being returned as a stale pointer. The cache is static and thus
// shared by all components.
DVS_Settings* DVS_Core::GetSettings() {
  if (!settingsCache) settingsCache = DVS_Settings::Instance();
  return settingsCache.get();
}

// Works like GetSettings, with its own static handle: the asset is requested on the first call and
// again after the cached object has gone.
DVS_GroundMaterials* DVS_Core::GetGroundMaterials() {
  if (!groundMaterialsCache) groundMaterialsCache = DVS_GroundMaterials::Instance();
  return groundMaterialsCache.get();
}

// Differs from the two lookups above in its source: the instance comes from the DVS_Singleton
// template and not from a settings asset. The handle is again tested before use, so a manager
// destroyed along with its scene is replaced on the next call.
DVS_SceneManager* DVS_Core::GetSceneManager() {
  if (!sceneManagerCache) sceneManagerCache = DVS_Singleton<DVS_SceneManager>::Instance();
  return sceneManagerCache.get();
}

// Slow path of CarController(), taken while the cached handle is empty or its controller is gone.
// A failed search stores null, which leaves the handle empty, so a component without a vehicle
// above it repeats the parent search on every call.
DVS_CarControllerV4* DVS_Core::FindCarController() {
  SetCarController(GetComponentInParent<DVS_CarControllerV4>(true));
  return carController_;
}

// Keeps the handle and the raw pointer in step. CarController() tests the handle but returns the
// raw pointer, so setting one without the other would hand out a wrong or dangling controller.
// Passing null clears both, and the next CarController() call searches the parents again.
void DVS_Core::SetCarController(DVS_CarControllerV4* controller) {
  carControllerCache = controller;
  carController_ = controller;
}

// ---------------------------------------------------------------- audio

AudioSource* DVS_Core::MakeAudioSource(AudioMixerGroup* mixerGroup, bool useMixer, GameObject* parent,
                                       const Vector3* localPosition, std::string_view name, float minDistance,
                                       float maxDistance, float volume, AudioClip* clip, bool loop, bool playNow,
                                       bool destroyAfterFinished) {
  // The new object exists before its group is known, and is then attached in one of the two
  // branches below. The parent is dereferenced without a test, so callers must pass a valid
  // object.
  GameObject* object = GameObject::Create(name);
  Transform* parentTransform = parent->transform();
  // Reuses the group when the parent already has one, so repeated calls add sounds to a single
  // child instead of creating a group per sound.
  if (Transform* group = FindChild(parentTransform, kAllAudioSources)) {
    // Keeping the world pose here has no lasting effect on position or rotation, since both are
    // set again right after the branches.
    object->transform()->SetParent(group, true);
  } else {
    // First sound on this parent: the group is made and attached with its local pose kept, so it
    // moves with the parent from then on.
    GameObject* made = GameObject::Create(kAllAudioSources);
    made->transform()->SetParent(parentTransform, false);
    object->transform()->SetParent(made->transform(), false);
  }
  // Set in world space and after the attachment, so the sound starts exactly at the parent even if
  // an existing group has been moved or turned away from it.
  object->transform()->SetPositionAndRotation(parentTransform->position(), parentTransform->rotation());
  // The offset is relative to the sound group, the object's direct parent, and replaces the
  // position set above while the rotation stays. With a group that sits on the parent without
  // offset or turn, (0, 0, 2) puts the sound two units along the parent's own z axis. A null
  // pointer means that no offset was given.
  if (localPosition) object->transform()->SetLocalPosition(*localPosition);

  auto* source = object->AddComponent<AudioSource>();
  // Without a mixer group the source's output is left as the new component has it, so a null group
  // is accepted here.
  if (useMixer && mixerGroup) source->outputAudioMixerGroup = mixerGroup;
  source->minDistance = minDistance;
  source->maxDistance = maxDistance;
  source->volume = volume;
  source->clip = clip;
  source->loop = loop;
  source->dopplerLevel = 0.5f;
  // The test is an exact comparison and needs both distances to be zero. For example 0 and 0 give
  // a blend of 0, while 0 and 50 give 1, so a sound with a zero minimum distance is still
  // positioned in space.
  source->spatialBlend = (minDistance == 0.0f && maxDistance == 0.0f) ? 0.0f : 1.0f;
  // Stored even when the sound can be started right now, because a source under an inactive group
  // cannot be played here and depends on this flag later.
  source->playOnAwake = playNow;
  // Under a sound group switched off by distance it starts silent (playOnAwake starts it later).
  if (playNow && source->isActiveAndEnabled()) source->Play();
  // The countdown starts now and uses the clip's length alone: a 1.5 second clip removes the whole
  // object after 1.5 seconds, even if the source loops or has not started playing. The returned
  // pointer must therefore not be kept beyond that time.
  if (destroyAfterFinished) Object::Destroy(object, clip ? clip->length() : 0.0f);
  return source;
}

// Form with a mixer group and an offset. The address of localPosition is passed on and read before
// the call returns, so a temporary vector is fine as the argument.
AudioSource* DVS_Core::CreateAudioSource(AudioMixerGroup* mixerGroup, GameObject* parent,
                                         const Vector3& localPosition, std::string_view name, float minDistance,
                                         float maxDistance, float volume, AudioClip* clip, bool loop, bool playNow,
                                         bool destroyAfterFinished) {
  return MakeAudioSource(mixerGroup, true, parent, &localPosition, name, minDistance, maxDistance, volume, clip, loop,
                         playNow, destroyAfterFinished);
}

// Form with a mixer group but no offset: the null pointer in the position slot leaves the sound at
// the parent's own position.
AudioSource* DVS_Core::CreateAudioSource(AudioMixerGroup* mixerGroup, GameObject* parent, std::string_view name,
                                         float minDistance, float maxDistance, float volume, AudioClip* clip,
                                         bool loop, bool playNow, bool destroyAfterFinished) {
  return MakeAudioSource(mixerGroup, true, parent, nullptr, name, minDistance, maxDistance, volume, clip, loop,
                         playNow, destroyAfterFinished);
}

// Form with neither mixer group nor offset; the sound stays at the parent and keeps the default
// output of a new source.
AudioSource* DVS_Core::CreateAudioSource(GameObject* parent, std::string_view name, float minDistance,
                                         float maxDistance, float volume, AudioClip* clip, bool loop, bool playNow,
                                         bool destroyAfterFinished) {
  return MakeAudioSource(nullptr, false, parent, nullptr, name, minDistance, maxDistance, volume, clip, loop, playNow,
                         destroyAfterFinished);
}

// Form with an offset but no mixer group. As in the other forms, the result is the source
// component, and its object is reached through gameObject().
AudioSource* DVS_Core::CreateAudioSource(GameObject* parent, const Vector3& localPosition, std::string_view name,
                                         float minDistance, float maxDistance, float volume, AudioClip* clip,
                                         bool loop, bool playNow, bool destroyAfterFinished) {
  return MakeAudioSource(nullptr, false, parent, &localPosition, name, minDistance, maxDistance, volume, clip, loop,
                         playNow, destroyAfterFinished);
}

// Puts the filter on the source's own object. It does not look for a filter that is already there,
// so it is meant to be called once for a source. A null source is ignored, which lets callers pass
// on the result of a lookup without testing it.
void DVS_Core::AddHighPassFilter(AudioSource* source, float cutoffFrequency, int resonanceQ) {
  if (!source) return;
  auto* filter = source->gameObject()->AddComponent<AudioHighPassFilter>();
  filter->cutoffFrequency = cutoffFrequency;
  // The resonance is taken as a whole number and stored as a float, so callers cannot give
  // fractional values through this helper.
  filter->highpassResonanceQ = static_cast<float>(resonanceQ);
}

// Counterpart of AddHighPassFilter with the same null test; the resonance is not a parameter here
// and stays at the new component's default.
void DVS_Core::AddLowPassFilter(AudioSource* source, float cutoffFrequency) {
  if (!source) return;
  auto* filter = source->gameObject()->AddComponent<AudioLowPassFilter>();
  filter->cutoffFrequency = cutoffFrequency;
}

// ---------------------------------------------------------------- wheel colliders

void DVS_Core::CreateWheelColliders(DVS_CarControllerV4* controller) {
  // The order is a contract with the end of the method: front left, front right, rear left and
  // rear right become entries 0 to 3, and the colliders are assigned back by those same positions.
  // Extra rear wheels follow from entry 4.
  std::vector<Transform*> models = {controller->FrontLeftWheelTransform.get(), controller->FrontRightWheelTransform.get(),
                                    controller->RearLeftWheelTransform.get(), controller->RearRightWheelTransform.get()};
  // The first extra entry decides for the whole list. If it is null, the extras are left out and
  // the controller's list of extra colliders stays untouched; if it is set, a null further down
  // the list makes the check below fail.
  const bool hasExtras = !controller->ExtraRearWheelsTransform.empty() && controller->ExtraRearWheelsTransform[0];
  if (hasExtras) {
    for (const Ptr<Transform>& extra : controller->ExtraRearWheelsTransform) models.push_back(extra.get());
  }
  // All models are checked before the vehicle is turned or any object is created, so leaving here
  // changes nothing and there is no rotation to restore.
  for (Transform* model : models) {
    if (!model) {
      Debug::LogError(kMissingWheelModels);
      return;
    }
  }

  // The vehicle is turned to the identity rotation while the wheels are built, so its axes line up
  // with the world axes during the bounds measurements and the placement. The old rotation is put
  // back as the last step, so an early return added in between would have to restore it too.
  Transform* vehicle = controller->transform();
  const Quaternion savedRotation = vehicle->rotation();
  vehicle->SetRotation(Quaternion::identity);

  // The holder is given a neutral local pose and scale, so it coincides with the vehicle and adds
  // no offset, turn or scale of its own to the wheels below it.
  GameObject* holder = GameObject::Create("Wheel Colliders", vehicle);
  holder->transform()->SetLocalRotation(Quaternion::identity);
  holder->transform()->SetLocalPosition(Vector3::zero);
  holder->transform()->SetLocalScale(Vector3::one);

  const DVS_InitialSettings* initial = DVS_InitialSettings::Instance();
  // Taken once from the vehicle's own y scale, which must not be zero because every radius is
  // divided by it.
  const float verticalScale = vehicle->localScale().y;
  for (Transform* model : models) {
    GameObject* wheelObject = GameObject::Create(model->gameObject()->name());
    // Places the wheel at the centre of the model's bounds and not at the model's pivot, which may
    // lie elsewhere. The vehicle's rotation is the identity at this point, so the collider starts
    // out aligned with the vehicle.
    wheelObject->transform()->SetPositionAndRotation(DVS_BoundsUtility::GetBoundsCenter(model), vehicle->rotation());
    // Attached with the world pose kept, since the position above was given in world space;
    // keeping the local pose instead would shift the wheel by the vehicle's position.
    wheelObject->transform()->SetParent(holder->transform(), true);
    // Comes after the attachment, which may have changed the local scale to preserve the world
    // scale. With a local scale of one, the wheel simply inherits the vehicle's scale, and the
    // radius below counts on that.
    wheelObject->transform()->SetLocalScale(Vector3::one);
    auto* collider = wheelObject->AddComponent<WheelCollider>();
    auto* wheel = wheelObject->AddComponent<DVS_WheelCollider>();
    // Links the collider component to the visible model it was measured from, so each wheel knows
    // which transform belongs to it.
    wheel->wheelModel = model;
    // The extent is measured in world units, while the radius is scaled by the vehicle, so the
    // scale is divided out. An extent of 0.7 on a vehicle with a y scale of 2 gives a radius of
    // 0.35, which is 0.7 again in the world.
    collider->radius = DVS_BoundsUtility::GetMaxBoundsExtent(model) / verticalScale;
    collider->suspensionSpring.spring = initial->suspensionSpring;
    collider->suspensionSpring.damper = initial->suspensionDamping;
    // This value, the wheel mass and the damping rate below are fixed for every new wheel; the
    // rest of the spring and friction setup comes from the initial settings asset, so a change to
    // that asset affects wheels built later and not those already made.
    collider->suspensionSpring.targetPosition = 0.5f;
    collider->suspensionDistance = initial->suspensionDistance;
    collider->forceAppPointDistance = initial->forceAppPoint;
    collider->mass = 40.0f;
    collider->wheelDampingRate = 1.0f;
    // The values go in by position: extremum slip and value, asymptote slip and value, then
    // stiffness. All five are floats, so the compiler would not notice two of them being swapped.
    collider->forwardFriction = {initial->forwardExtremumSlip, initial->forwardExtremumValue,
                                 initial->forwardAsymptoteSlip, initial->forwardAsymptoteValue,
                                 initial->forwardStiffness};
    // Same positional order as the forward curve, filled from the sideways set of values.
    collider->sidewaysFriction = {initial->sidewaysExtremumSlip, initial->sidewaysExtremumValue,
                                  initial->sidewaysAsymptoteSlip, initial->sidewaysAsymptoteValue,
                                  initial->sidewaysStiffness};
  }

  // Inactive objects are included, so wheels are found on a vehicle that is switched off too. The
  // assignments below rely on the result having the same order as the model list.
  const std::vector<DVS_WheelCollider*> wheels = vehicle->gameObject()->GetComponentsInChildren<DVS_WheelCollider>(true);
  // With fewer than four wheels found, none of the four references is changed, so the indexing
  // below stays in range.
  if (wheels.size() >= 4) {
    controller->FrontLeftWheelCollider = wheels[0];
    controller->FrontRightWheelCollider = wheels[1];
    controller->RearLeftWheelCollider = wheels[2];
    controller->RearRightWheelCollider = wheels[3];
  }
  // The old list is emptied first, so building again replaces the entries instead of appending
  // duplicates.
  if (hasExtras) {
    controller->ExtraRearWheelsCollider.clear();
    // Extra wheel i sits at position 4 + i, behind the four main wheels. With two extras and six
    // wheels found, i runs over 0 and 1 and takes entries 4 and 5; the second condition ends the
    // loop early if fewer wheels were found.
    for (size_t i = 0; i < controller->ExtraRearWheelsTransform.size() && 4 + i < wheels.size(); ++i) {
      controller->ExtraRearWheelsCollider.push_back(wheels[4 + i]);
    }
  }
  // Every wheel hangs below the vehicle by now, so they all turn back with it and keep their place
  // relative to the body.
  vehicle->SetRotation(savedRotation);
}

// ---------------------------------------------------------------- handling preset

void DVS_Core::SetBehavior(DVS_CarControllerV4* controller) {
  // Null when no preset is selected; the vehicle then keeps all of its values. The controller
  // itself is dereferenced without a test and must be valid.
  const DVS_Settings::BehaviorType* b = GetSettings()->SelectedBehaviorType();
  if (!b) return;
  DVS_CarControllerV4& c = *controller;

  // Two kinds of assignment follow. Switches and modes are overwritten with the preset's choice,
  // while strengths and angles are clamped into the preset's range, so a vehicle's own tuning
  // survives when it fits. Values pulled to a bound are not remembered, so going back to a wider
  // preset does not bring the earlier tuning back.
  c.steeringHelper = b->steeringHelper;
  c.tractionHelper = b->tractionHelper;
  c.angularDragHelper = b->angularDragHelper;
  c.useSteeringLimiter = b->limitSteering;
  c.useSteeringSensitivity = b->steeringSensitivity;
  // With bounds of 0.5 and 0.75, a factor of 0.6 stays as it is, 0.9 becomes 0.75 and 0.2 becomes
  // 0.5. The clamps below work the same way.
  c.steeringSensitivityFactor =
      Mathf::Clamp(c.steeringSensitivityFactor, b->steeringSensitivityMinimum, b->steeringSensitivityMaximum);

  // Must be set before the curve test below, which reads the new steering type from the vehicle
  // and not the one it had before.
  c.steeringType = b->steeringType;
  c.COMAssister = b->comAssister;
  // The vehicle's own curve is replaced only when the preset steers by curve; with the other types
  // it is kept, ready for a later change of type.
  if (c.steeringType == DVS_CarControllerV4::SteeringType::Curve) c.steerAngleCurve = b->steeringCurve;

  // These switches are taken over as they are, so a driver aid turned on for one vehicle is turned
  // off again by a preset that has it off.
  c.useCounterSteering = b->counterSteering;
  c.ABS = b->ABS;
  c.ESP = b->ESP;
  c.TCS = b->TCS;

  // The steering angle at high speed and the speed it belongs to are limited separately, each by
  // its own pair of bounds.
  c.highspeedsteerAngle = Mathf::Clamp(c.highspeedsteerAngle, b->highSpeedSteerAngleMinimum, b->highSpeedSteerAngleMaximum);
  c.highspeedsteerAngleAtspeed = Mathf::Clamp(c.highspeedsteerAngleAtspeed, b->highSpeedSteerAngleAtspeedMinimum,
                                              b->highSpeedSteerAngleAtspeedMaximum);

  // Clears the current counter-steer input, so a correction worked out under the previous handling
  // is not carried over into the new preset.
  c.counterSteerInput = 0.0f;
  c.counterSteeringFactor = Mathf::Clamp(c.counterSteeringFactor, b->counterSteeringMinimum, b->counterSteeringMaximum);

  // The angular and linear strengths of the steering helper have bounds of their own, so a preset
  // can hold one tightly and leave the other free.
  c.steerHelperAngularVelStrength = Mathf::Clamp(c.steerHelperAngularVelStrength, b->steerHelperAngularVelStrengthMinimum,
                                                 b->steerHelperAngularVelStrengthMaximum);
  c.steerHelperLinearVelStrength = Mathf::Clamp(c.steerHelperLinearVelStrength, b->steerHelperLinearVelStrengthMinimum,
                                                b->steerHelperLinearVelStrengthMaximum);
  c.tractionHelperStrength =
      Mathf::Clamp(c.tractionHelperStrength, b->tractionHelperStrengthMinimum, b->tractionHelperStrengthMaximum);

  // The anti-roll values have a lower bound only: a minimum of 5000 raises 3000 to 5000 but leaves
  // 8000 alone, so a stiffer vehicle is never softened by the preset.
  c.antiRollFrontHorizontal = Mathf::Max(c.antiRollFrontHorizontal, b->antiRollFrontHorizontalMinimum);
  c.antiRollRearHorizontal = Mathf::Max(c.antiRollRearHorizontal, b->antiRollRearHorizontalMinimum);

  // The preset gives just the upper limit; the lower one is fixed at zero, which also removes a
  // negative delay.
  c.gearShiftingDelay = Mathf::Clamp(c.gearShiftingDelay, 0.0f, b->gearShiftingDelayMaximum);

  // The drag goes straight to the physics body and replaces its value instead of being clamped.
  // Without a body this step is skipped and the rest of the preset still applies.
  if (cw::Rigidbody* body = c.Rigidbody()) body->SetAngularDrag(b->angularDrag);

  // Limits how strongly the angular drag helper may work; whether it works at all was set by the
  // switch near the top.
  c.angularDragHelperStrength =
      Mathf::Clamp(c.angularDragHelperStrength, b->angularDragHelperMinimum, b->angularDragHelperMaximum);
}

}  // namespace cw
