/*
 * Gives the vehicle code its shared settings object and the handling preset in force. Callers
 * reach the object through a static pointer that is filled on first use, then ask it for the
 * selected preset, which is looked up afresh on each call from the override flag, the index and
 * the preset list. The two visiting methods hand the stored values to a FieldVisitor one by one,
 * for the settings and for a single preset.
 */
#include "game/vehicle/DVS_Settings.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

// Can return null while the asset can't be loaded, so check the result before using it. Once the
// pointer is set, later calls return it without another load.
DVS_Settings* DVS_Settings::Instance() { return LoadSettingsAsset(instance, kPath); }

const DVS_Settings::BehaviorType* DVS_Settings::SelectedBehaviorType() const {
  // The switch wins over the index: with it off, even a valid selection yields null.
  if (!overrideBehavior) return nullptr;
  // The size is cast to int so that a negative index compares as negative. With three presets, 0
  // to 2 pass while -1 and 3 give null; with an empty list the default index 0 already fails, as 0
  // >= 0.
  if (behaviorSelectedIndex < 0 || behaviorSelectedIndex >= static_cast<int>(behaviorTypes.size())) return nullptr;
  // Points into the vector, so adding or replacing presets can leave it dangling; fetch it again
  // rather than keep it.
  return &behaviorTypes[static_cast<size_t>(behaviorSelectedIndex)];
}

void DVS_Settings::BehaviorType::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, behaviorName);
  CW_FIELD(v, steeringHelper);
  CW_FIELD(v, tractionHelper);
  CW_FIELD(v, angularDragHelper);
  CW_FIELD(v, counterSteering);
  CW_FIELD(v, limitSteering);
  CW_FIELD(v, steeringSensitivity);
  CW_FIELD(v, ABS);
  CW_FIELD(v, ESP);
  CW_FIELD(v, TCS);
  CW_FIELD(v, applyExternalWheelFrictions);
  CW_FIELD(v, applyRelativeTorque);
  CW_FIELD(v, steeringType);
  CW_FIELD(v, comAssister);
  CW_FIELD(v, highSpeedSteerAngleMinimum);
  CW_FIELD(v, highSpeedSteerAngleMaximum);
  CW_FIELD(v, highSpeedSteerAngleAtspeedMinimum);
  CW_FIELD(v, highSpeedSteerAngleAtspeedMaximum);
  CW_FIELD(v, counterSteeringMinimum);
  CW_FIELD(v, counterSteeringMaximum);
  CW_FIELD(v, steeringSensitivityMinimum);
  CW_FIELD(v, steeringSensitivityMaximum);
  CW_FIELD(v, steerHelperAngularVelStrengthMinimum);
  CW_FIELD(v, steerHelperAngularVelStrengthMaximum);
  CW_FIELD(v, steerHelperLinearVelStrengthMinimum);
  CW_FIELD(v, steerHelperLinearVelStrengthMaximum);
  CW_FIELD(v, tractionHelperStrengthMinimum);
  CW_FIELD(v, tractionHelperStrengthMaximum);
  // Anti-roll has only a lower bound and the gear shifting delay below only an upper one, unlike
  // the paired ranges around them.
  CW_FIELD(v, antiRollFrontHorizontalMinimum);
  CW_FIELD(v, antiRollRearHorizontalMinimum);
  CW_FIELD(v, gearShiftingDelayMaximum);
  CW_FIELD(v, angularDrag);
  CW_FIELD(v, angularDragHelperMinimum);
  CW_FIELD(v, angularDragHelperMaximum);
  // Visited even when applyExternalWheelFrictions is off, so a preset keeps its curve values while
  // they are not applied.
  CW_FIELD(v, forwardExtremumSlip);
  CW_FIELD(v, forwardExtremumValue);
  CW_FIELD(v, forwardAsymptoteSlip);
  CW_FIELD(v, forwardAsymptoteValue);
  CW_FIELD(v, sidewaysExtremumSlip);
  CW_FIELD(v, sidewaysExtremumValue);
  CW_FIELD(v, sidewaysAsymptoteSlip);
  CW_FIELD(v, sidewaysAsymptoteValue);
}

void DVS_Settings::VisitFields(FieldVisitor& v) {
  // Passed on unchecked, ahead of the list it indexes; the range test is left to
  // SelectedBehaviorType.
  CW_FIELD(v, behaviorSelectedIndex);
  CW_FIELD(v, overrideBehavior);
  CW_FIELD(v, overrideFPS);
  CW_FIELD(v, overrideFixedTimeStep);
  CW_FIELD(v, fixedTimeStep);
  CW_FIELD(v, maxAngularVelocity);
  CW_FIELD(v, maxFPS);
  CW_FIELD(v, useShortcuts);
  CW_FIELD(v, useFixedWheelColliders);
  CW_FIELD(v, lockAndUnlockCursor);
  CW_FIELD(v, behaviorTypes);
  CW_FIELD(v, autoReset);
  CW_FIELD(v, contactParticles);
  CW_FIELD(v, scratchParticles);
  CW_FIELD(v, wheelDeflateParticles);
  CW_FIELD(v, units);
  CW_FIELD(v, uiType);
  CW_FIELD(v, useTelemetry);
  CW_FIELD(v, mobileController);
  CW_FIELD(v, mobileControllerEnabled);
  CW_FIELD(v, UIButtonSensitivity);
  CW_FIELD(v, UIButtonGravity);
  CW_FIELD(v, gyroSensitivity);
  CW_FIELD(v, useHeadLightsAsVertexLights);
  CW_FIELD(v, useBrakeLightsAsVertexLights);
  CW_FIELD(v, useReverseLightsAsVertexLights);
  CW_FIELD(v, useIndicatorLightsAsVertexLights);
  CW_FIELD(v, useOtherLightsAsVertexLights);
  CW_FIELD(v, setLayers);
  // Layers are held as names, not numbers, so these strings must match the project's layer names.
  CW_FIELD(v, DVSLayer);
  CW_FIELD(v, WheelColliderLayer);
  CW_FIELD(v, DetachablePartLayer);
  CW_FIELD(v, PropLayer);
  CW_FIELD(v, colliderMaterial);
  CW_FIELD(v, exhaustGas);
  CW_FIELD(v, skidmarksManager);
  CW_FIELD(v, lensflareURP);
  CW_FIELD(v, headLights);
  CW_FIELD(v, brakeLights);
  CW_FIELD(v, reverseLights);
  CW_FIELD(v, indicatorLights);
  CW_FIELD(v, interiorLights);
  CW_FIELD(v, lightTrailers);
  CW_FIELD(v, mirrors);
  CW_FIELD(v, DVSMainCamera);
  CW_FIELD(v, hoodCamera);
  CW_FIELD(v, cinematicCamera);
  CW_FIELD(v, DVSCanvas);
  CW_FIELD(v, DVSTelemetry);
  CW_FIELD(v, dontUseAnyParticleEffects);
  CW_FIELD(v, dontUseSkidmarks);
  CW_FIELD(v, audioMixer);
  CW_FIELD(v, gearShiftingClips);
  CW_FIELD(v, crashClips);
  CW_FIELD(v, reversingClip);
  CW_FIELD(v, windClip);
  CW_FIELD(v, brakeClip);
  CW_FIELD(v, wheelDeflateClip);
  CW_FIELD(v, wheelInflateClip);
  CW_FIELD(v, wheelFlatClip);
  CW_FIELD(v, indicatorClip);
  CW_FIELD(v, bumpClip);
  CW_FIELD(v, NOSClip);
  CW_FIELD(v, turboClip);
  // A list of clips despite the singular name, unlike the single clips just above.
  CW_FIELD(v, blowoutClip);
  CW_FIELD(v, exhaustFlameClips);
  CW_FIELD(v, maxGearShiftingSoundVolume);
  CW_FIELD(v, maxCrashSoundVolume);
  CW_FIELD(v, maxWindSoundVolume);
  CW_FIELD(v, maxBrakeSoundVolume);
}

}  // namespace cw
