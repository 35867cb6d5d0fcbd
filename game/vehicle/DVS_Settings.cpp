#include "game/vehicle/DVS_Settings.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

DVS_Settings* DVS_Settings::Instance() { return LoadSettingsAsset(instance, kPath); }

const DVS_Settings::BehaviorType* DVS_Settings::SelectedBehaviorType() const {
  if (!overrideBehavior) return nullptr;
  if (behaviorSelectedIndex < 0 || behaviorSelectedIndex >= static_cast<int>(behaviorTypes.size())) return nullptr;
  return &behaviorTypes[static_cast<size_t>(behaviorSelectedIndex)];
}

void DVS_Settings::BehaviorType::VisitFields(FieldVisitor& v) {
  v("behaviorName", behaviorName);
  v("steeringHelper", steeringHelper);
  v("tractionHelper", tractionHelper);
  v("angularDragHelper", angularDragHelper);
  v("counterSteering", counterSteering);
  v("limitSteering", limitSteering);
  v("steeringSensitivity", steeringSensitivity);
  v("ABS", ABS);
  v("ESP", ESP);
  v("TCS", TCS);
  v("applyExternalWheelFrictions", applyExternalWheelFrictions);
  v("applyRelativeTorque", applyRelativeTorque);
  v("steeringType", steeringType);
  v("comAssister", comAssister);
  v("highSpeedSteerAngleMinimum", highSpeedSteerAngleMinimum);
  v("highSpeedSteerAngleMaximum", highSpeedSteerAngleMaximum);
  v("highSpeedSteerAngleAtspeedMinimum", highSpeedSteerAngleAtspeedMinimum);
  v("highSpeedSteerAngleAtspeedMaximum", highSpeedSteerAngleAtspeedMaximum);
  v("counterSteeringMinimum", counterSteeringMinimum);
  v("counterSteeringMaximum", counterSteeringMaximum);
  v("steeringSensitivityMinimum", steeringSensitivityMinimum);
  v("steeringSensitivityMaximum", steeringSensitivityMaximum);
  v("steerHelperAngularVelStrengthMinimum", steerHelperAngularVelStrengthMinimum);
  v("steerHelperAngularVelStrengthMaximum", steerHelperAngularVelStrengthMaximum);
  v("steerHelperLinearVelStrengthMinimum", steerHelperLinearVelStrengthMinimum);
  v("steerHelperLinearVelStrengthMaximum", steerHelperLinearVelStrengthMaximum);
  v("tractionHelperStrengthMinimum", tractionHelperStrengthMinimum);
  v("tractionHelperStrengthMaximum", tractionHelperStrengthMaximum);
  v("antiRollFrontHorizontalMinimum", antiRollFrontHorizontalMinimum);
  v("antiRollRearHorizontalMinimum", antiRollRearHorizontalMinimum);
  v("gearShiftingDelayMaximum", gearShiftingDelayMaximum);
  v("angularDrag", angularDrag);
  v("angularDragHelperMinimum", angularDragHelperMinimum);
  v("angularDragHelperMaximum", angularDragHelperMaximum);
  v("forwardExtremumSlip", forwardExtremumSlip);
  v("forwardExtremumValue", forwardExtremumValue);
  v("forwardAsymptoteSlip", forwardAsymptoteSlip);
  v("forwardAsymptoteValue", forwardAsymptoteValue);
  v("sidewaysExtremumSlip", sidewaysExtremumSlip);
  v("sidewaysExtremumValue", sidewaysExtremumValue);
  v("sidewaysAsymptoteSlip", sidewaysAsymptoteSlip);
  v("sidewaysAsymptoteValue", sidewaysAsymptoteValue);
}

void DVS_Settings::VisitFields(FieldVisitor& v) {
  v("behaviorSelectedIndex", behaviorSelectedIndex);
  v("overrideBehavior", overrideBehavior);
  v("overrideFPS", overrideFPS);
  v("overrideFixedTimeStep", overrideFixedTimeStep);
  v("fixedTimeStep", fixedTimeStep);
  v("maxAngularVelocity", maxAngularVelocity);
  v("maxFPS", maxFPS);
  v("useShortcuts", useShortcuts);
  v("useFixedWheelColliders", useFixedWheelColliders);
  v("lockAndUnlockCursor", lockAndUnlockCursor);
  v("behaviorTypes", behaviorTypes);
  v("autoReset", autoReset);
  v("contactParticles", contactParticles);
  v("scratchParticles", scratchParticles);
  v("wheelDeflateParticles", wheelDeflateParticles);
  v("units", units);
  v("uiType", uiType);
  v("useTelemetry", useTelemetry);
  v("mobileController", mobileController);
  v("mobileControllerEnabled", mobileControllerEnabled);
  v("UIButtonSensitivity", UIButtonSensitivity);
  v("UIButtonGravity", UIButtonGravity);
  v("gyroSensitivity", gyroSensitivity);
  v("useHeadLightsAsVertexLights", useHeadLightsAsVertexLights);
  v("useBrakeLightsAsVertexLights", useBrakeLightsAsVertexLights);
  v("useReverseLightsAsVertexLights", useReverseLightsAsVertexLights);
  v("useIndicatorLightsAsVertexLights", useIndicatorLightsAsVertexLights);
  v("useOtherLightsAsVertexLights", useOtherLightsAsVertexLights);
  v("setLayers", setLayers);
  v("DVSLayer", DVSLayer);
  v("WheelColliderLayer", WheelColliderLayer);
  v("DetachablePartLayer", DetachablePartLayer);
  v("PropLayer", PropLayer);
  v("colliderMaterial", colliderMaterial);
  v("exhaustGas", exhaustGas);
  v("skidmarksManager", skidmarksManager);
  v("lensflareURP", lensflareURP);
  v("headLights", headLights);
  v("brakeLights", brakeLights);
  v("reverseLights", reverseLights);
  v("indicatorLights", indicatorLights);
  v("interiorLights", interiorLights);
  v("lightTrailers", lightTrailers);
  v("mirrors", mirrors);
  v("DVSMainCamera", DVSMainCamera);
  v("hoodCamera", hoodCamera);
  v("cinematicCamera", cinematicCamera);
  v("DVSCanvas", DVSCanvas);
  v("DVSTelemetry", DVSTelemetry);
  v("dontUseAnyParticleEffects", dontUseAnyParticleEffects);
  v("dontUseSkidmarks", dontUseSkidmarks);
  v("audioMixer", audioMixer);
  v("gearShiftingClips", gearShiftingClips);
  v("crashClips", crashClips);
  v("reversingClip", reversingClip);
  v("windClip", windClip);
  v("brakeClip", brakeClip);
  v("wheelDeflateClip", wheelDeflateClip);
  v("wheelInflateClip", wheelInflateClip);
  v("wheelFlatClip", wheelFlatClip);
  v("indicatorClip", indicatorClip);
  v("bumpClip", bumpClip);
  v("NOSClip", NOSClip);
  v("turboClip", turboClip);
  v("blowoutClip", blowoutClip);
  v("exhaustFlameClips", exhaustFlameClips);
  v("maxGearShiftingSoundVolume", maxGearShiftingSoundVolume);
  v("maxCrashSoundVolume", maxCrashSoundVolume);
  v("maxWindSoundVolume", maxWindSoundVolume);
  v("maxBrakeSoundVolume", maxBrakeSoundVolume);
}

}  // namespace cw
