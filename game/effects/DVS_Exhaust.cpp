/*
 * Runs one exhaust: smoke by speed and throttle, back-fire and boost flames with light and sound,
 * and a lens flare that depends on the camera. Start collects the parts and the vehicle's shared
 * switches. Update sets smoke, flame and then flare, in that order because the flare takes its
 * brightness and colour from the light the flame has just set. Once nothing burns and the flare is
 * out, the exhaust rests with the switches until a fact named by Follows changes; Wake and
 * OnDisable take it off their list.
 */
#include "game/effects/DVS_Exhaust.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/DVS_EffectSwitches.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Exhaust);

using Switches = DVS_EffectSwitches;

ParticleSystem* DVS_Exhaust::smoke() const { return state.smoke.get(); }
Light* DVS_Exhaust::flameLight() const { return state.flameLight.get(); }
AudioSource* DVS_Exhaust::flameSound() const { return state.flameSound.get(); }

void DVS_Exhaust::Start() {
  const DVS_Settings* settings = GetSettings();
  // The whole object goes, not just this component. Returning here leaves the smoke null, and
  // Update does nothing without it.
  if (settings && settings->dontUseAnyParticleEffects) {
    Destroy(gameObject());
    return;
  }
  state.smoke = GetComponent<ParticleSystem>();
  if (ParticleSystem* f = flame.get()) {
    state.flameLight = f->GetComponentInChildren<Light>();
    AudioClip* first = settings && !settings->exhaustFlameClips.empty() ? settings->exhaustFlameClips[0].get() : nullptr;
    state.flameSound = CreateAudioSource(settings ? settings->audioMixer.get() : nullptr, gameObject(),
                                         "Exhaust Flame AudioSource", 10.0f, 25.0f, 0.5f, first, false, false, false);
    if (Light* light = state.flameLight.get()) {
      light->renderMode = settings && settings->useOtherLightsAsVertexLights ? LightRenderMode::ForceVertex
                                                                            : LightRenderMode::ForcePixel;
    }
  }
  state.lensFlare = GetComponentInChildren<LensFlare>();
  if (DVS_CarControllerV4* vehicle = CarController()) state.switches = Switches::Of(*vehicle);
}

void DVS_Exhaust::Update() {
  const DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle || !state.smoke) return;
  Smoke(*vehicle);
  const bool burning = flame && Flame(*vehicle);
  if (state.lensFlare) Flare();
  // Without a flame, or a flare left to put out, the next frames would set what this one did.
  // Stepped while at rest (called directly), it stays so only while that holds.
  const LensFlare* flare = state.lensFlare.get();
  // A flare that still shines keeps the exhaust awake so that Flare can put it out. Without a
  // flame light Flare never writes the brightness, so waiting for zero might never end.
  const bool settled = !burning && (!flare || !state.flameLight || flare->brightness == 0.0f);
  if (frameHooksIdle()) {
    if (!settled) Wake();
  } else if (Switches* switches = state.switches.get(); switches && settled) {
    // A refusal needs no handling: the exhaust stays awake and asks again next frame.
    switches->Rest(*this, Follows());
  }
}

uint32_t DVS_Exhaust::Follows() const {
  uint32_t follows = Switches::kEngineRunning | Switches::kSmokeSpeed | Switches::kThickSmoke;
  // previewFlames is a field and not a vehicle fact, so no bit stands for it; VisitFields wakes
  // the exhaust instead.
  if (flame) {
    follows |= Switches::kFlameClockReset | Switches::kThrottleLifted | Switches::kBoost | Switches::kBackFireBand;
  }
  return follows;
}

void DVS_Exhaust::Wake() {
  if (!frameHooksIdle()) return;
  if (Switches* switches = state.switches.get()) switches->Forget(*this);
  WakeFrameHooks();
}

void DVS_Exhaust::OnDisable() {
  if (Switches* switches = state.switches.get()) switches->Forget(*this);
}

void DVS_Exhaust::Smoke(const DVS_CarControllerV4& vehicle) {
  ParticleSystem& s = *state.smoke;
  if (vehicle.engineRunning && vehicle.speed < Switches::kSmokeBelowKmh) {
    s.emission.enabled = true;
    const bool throttle = vehicle.throttleInput > Switches::kThickSmokeThrottle;
    s.emission.rateOverTime = throttle ? maxEmission : minEmission;
    s.main.startSpeed = throttle ? maxSpeed : minSpeed;
    s.main.startSize = throttle ? maxSize : minSize;
  } else {
    s.emission.enabled = false;
  }
}

// Returns whether the flame burns, which keeps Update from resting. A stopped engine goes straight
// to putting it out, even with previewFlames set.
bool DVS_Exhaust::Flame(const DVS_CarControllerV4& vehicle) {
  ParticleSystem& f = *flame;
  Light* light = state.flameLight.get();
  AudioSource* sound = state.flameSound.get();
  if (vehicle.engineRunning) {
    if (vehicle.throttleInput >= Switches::kFlameThrottle) flameTime = 0.0f;
    // A back-fire burns while its clock reads 0.5 s or less: in frames of 0.25 s it burns at 0,
    // 0.25 and 0.5 and ends at 0.75. It cannot return until a throttle of 0.25 or more has reset
    // the clock.
    const bool backFire = vehicle.useExhaustFlame && vehicle.engineRPM >= Switches::kBackFireLowRpm &&
                          vehicle.engineRPM <= Switches::kBackFireHighRpm &&
                          vehicle.throttleInput <= Switches::kFlameThrottle && flameTime <= 0.5f;
    const bool boost = vehicle.boostInput >= Switches::kBoostFlameInput;
    if (backFire || boost || previewFlames) {
      // Boost and preview flames advance the same clock, so they can use up the back-fire's time.
      flameTime += Time::deltaTime();
      f.emission.enabled = true;
      const Color colour = boost ? boostFlameColor : flameColor;
      f.main.startColor = colour;
      if (light) {
        // Flickers between 0.75 and 3 at pitch 1, drawn anew each frame.
        light->intensity = (sound ? sound->pitch : 1.0f) * 3.0f * Random::Range(0.25f, 1.0f);
        light->color = colour;
      }
      // A new clip is picked only when the last has ended, so a lasting flame strings clips
      // together.
      if (sound && !sound->isPlaying()) {
        const DVS_Settings* settings = GetSettings();
        if (settings && !settings->exhaustFlameClips.empty()) {
          const int pick = Random::Range(0, static_cast<int>(settings->exhaustFlameClips.size()));
          sound->clip = settings->exhaustFlameClips[static_cast<size_t>(pick)];
        }
        sound->Play();
      }
      return true;
    }
  }
  f.emission.enabled = false;
  if (light) light->intensity = 0.0f;
  if (sound && sound->isPlaying()) sound->Stop();
  if (!vehicle.engineRunning) state.smoke->emission.enabled = false;
  return false;
}

void DVS_Exhaust::Flare() {
  // A dark flame shows no flare wherever the camera is: once its flare is out, nothing to aim.
  const Light* glow = state.flameLight.get();
  if (!glow || (glow->intensity == 0.0f && state.lensFlare->brightness == 0.0f)) return;
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Vector3 toCamera = camera->transform()->position() - transform()->position();
  const float angle = Vector3::Angle(transform()->forward(), toCamera);
  // At an angle of exactly zero the brightness last worked out is kept.
  if (angle != 0.0f) {
    const float distance = std::max(toCamera.magnitude(), 0.0001f);
    // Fades with the angle, reaching zero at about 90 degrees, and with distance: 50 degrees at 4
    // units with flareBrightness 1 gives 0.445 × 1 × 0.5, about 0.22.
    state.finalFlareBrightness = ((100.0f - 1.11f * angle) / 100.0f) * (4.0f / distance * flareBrightness) * 0.5f;
  }
  if (const Light* light = state.flameLight.get()) {
    LensFlare& flare = *state.lensFlare;
    flare.brightness = state.finalFlareBrightness * light->intensity;
    flare.color = light->color;
  }
}

void DVS_Exhaust::VisitFields(FieldVisitor& v) {
  Wake();  // a field may be written: the exhaust looks at it again
  CW_FIELD(v, flame);
  CW_FIELD(v, flareBrightness);
  CW_FIELD(v, flameColor);
  CW_FIELD(v, boostFlameColor);
  CW_FIELD(v, previewFlames);
  CW_FIELD(v, minEmission);
  CW_FIELD(v, maxEmission);
  CW_FIELD(v, minSize);
  CW_FIELD(v, maxSize);
  CW_FIELD(v, minSpeed);
  CW_FIELD(v, maxSpeed);
  CW_FIELD(v, flameTime);
}

}  // namespace cw
