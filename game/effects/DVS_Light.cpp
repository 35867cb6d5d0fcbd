/*
 * Drives one vehicle lamp from the vehicle's switches. Initialize records the full intensity and
 * strength, links the shared parts and notes which other lamp kinds the vehicle has. Each Update
 * sets flare, trail and glass from the current intensity, then Follow picks a target for the
 * lamp's kind and Lighting eases toward it. When Settled finds nothing left to change, the lamp
 * rests with DVS_EffectSwitches under the mask from Follows; Wake brings it back after damage,
 * repair or a field visit. Follow, Follows and Settled must therefore agree on what a lamp depends
 * on.
 */
#include "game/effects/DVS_Light.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/TrailRenderer.h"
#include "game/effects/DVS_EffectSwitches.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Light);

namespace {

constexpr std::string_view kIndicatorSoundPath = "All Audio Sources/Indicator Sound AudioSource";
constexpr float kOffBelow = 0.05f;  // a target under this switches the light off at once

LightRenderMode VertexOrPixel(bool vertex) { return vertex ? LightRenderMode::ForceVertex : LightRenderMode::ForcePixel; }

}  // namespace

// The result is cached in links, but a lamp with no light on its object repeats the lookup at each
// call.
Light* DVS_Light::FindLightSource() {
  links.lightSource = GetComponent<Light>();
  return links.lightSource.get();
}

AudioClip* DVS_Light::IndicatorClip() const {
  const DVS_Settings* settings = GetSettings();
  return settings ? settings->indicatorClip.get() : nullptr;
}

void DVS_Light::Awake() { Initialize(); }

// Meant to run once, while the light still has its authored intensity and the lamp its full
// strength: a later call would take a dimmed light as full on and a worn strength as the one to
// repair to.
void DVS_Light::Initialize() {
  if (!lensFlare) lensFlare = GetComponent<LensFlare>();
  if (!trail) trail = GetComponentInChildren<TrailRenderer>(true);
  for (DVS_Emission& entry : emission) {
    // Zero does not survive as a setting: it is replaced by 1.
    if (entry.multiplier == 0.0f) entry.multiplier = 1.0f;
  }
  Light* source = LightSource();
  if (source) {
    source->SetEnabled(true);
    defaultIntensity = source->intensity;
  }
  state.initialStrength = strength;

  if (LensFlare* flare = lensFlare.get()) {
    flare->brightness = 0.0f;
    flare->color = Color::white;
  }

  // Without settings each kind listed with a flag falls to per-pixel light. High beam and interior
  // lamps have no global flag and keep their own renderMode.
  if (!overrideRenderMode) {
    const DVS_Settings* s = GetSettings();
    switch (lightType) {
      case LightType::HeadLight: renderMode = VertexOrPixel(s && s->useHeadLightsAsVertexLights); break;
      case LightType::BrakeLight: renderMode = VertexOrPixel(s && s->useBrakeLightsAsVertexLights); break;
      case LightType::ReverseLight: renderMode = VertexOrPixel(s && s->useReverseLightsAsVertexLights); break;
      case LightType::Indicator: renderMode = VertexOrPixel(s && s->useIndicatorLightsAsVertexLights); break;
      case LightType::ParkLight:
      case LightType::External: renderMode = VertexOrPixel(s && s->useOtherLightsAsVertexLights); break;
      case LightType::HighBeamHeadLight:
      case LightType::Interior: break;
    }
  }
  if (source) source->renderMode = renderMode;

  DVS_CarControllerV4* vehicle = CarController();
  // A lamp without a vehicle still has its light, flare and render mode set up, but gets no
  // switches, tick or knowledge of other lamps.
  if (!vehicle) return;
  links.switches = DVS_EffectSwitches::Of(*vehicle);

  if (lightType == LightType::Indicator) {
    // The tick is looked up by path first, so that a vehicle's indicators can share one source; a
    // new one is made only when none is found.
    if (Transform* existing = vehicle->transform()->Find(kIndicatorSoundPath)) {
      links.indicatorSound = existing->GetComponent<AudioSource>();
    }
    if (!links.indicatorSound) {
      const DVS_Settings* s = GetSettings();
      links.indicatorSound =
          CreateAudioSource(s ? s->audioMixer.get() : nullptr, vehicle->gameObject(), "Indicator Sound AudioSource",
                            1.0f, 3.0f, 1.0f, IndicatorClip(), false, false, false);
    }
  }

  // Head lamps leave the long beam to a separate high-beam lamp if there is one, and brake lamps
  // leave the tail glow to a park light. Lamps on inactive objects count too.
  for (const DVS_Light* lamp : vehicle->GetComponentsInChildren<DVS_Light>(true)) {
    if (lamp->lightType == LightType::HighBeamHeadLight) state.hasHighBeam = true;
    if (lamp->lightType == LightType::ParkLight) state.hasParkLight = true;
  }
}

void DVS_Light::OnEnable() {
  // The lamp starts dark and eases up from zero; the full intensity is kept in defaultIntensity.
  if (Light* source = LightSource()) source->intensity = 0.0f;
}

void DVS_Light::OnDisable() {
  if (Light* source = LightSource()) source->intensity = 0.0f;
  if (DVS_EffectSwitches* switches = links.switches.get()) switches->Forget(*this);  // listed awake when enabled
}

void DVS_Light::Wake() {
  // Does nothing for a lamp already in the frame, so callers need not check first.
  if (!frameHooksIdle()) return;
  if (DVS_EffectSwitches* switches = links.switches.get()) switches->Forget(*this);
  WakeFrameHooks();
}

void DVS_Light::Damage(float impulse) { DamageStrength(20.0f * impulse); }

void DVS_Light::DamageStrength(float amount) {
  if (state.broken || !isBreakable) return;
  // A NaN blow (a broken contact) must not leave the strength NaN and the lamp unbreakable.
  if (!(amount > 0.0f)) return;
  strength = std::max(0.0f, strength - amount);
  if (strength <= static_cast<float>(breakPoint)) state.broken = true;
  Wake();
}

void DVS_Light::Break() {
  if (!isBreakable) return;
  // Brings the strength down to the break point so that it agrees with the broken flag, and never
  // raises one that is already lower.
  strength = std::min(strength, static_cast<float>(breakPoint));
  state.broken = true;
  Wake();
}

// The vehicle's repair mends every lamp every frame until it is whole: only a change wakes.
void DVS_Light::Repair() {
  const bool mends = state.broken || strength != state.initialStrength;
  strength = state.initialStrength;
  state.broken = false;
  if (mends) Wake();
}

void DVS_Light::CheckRotation() {
  DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle) return;
  const Vector3 local = vehicle->transform()->InverseTransformPoint(transform()->position());
  // This is the quaternion's y component, not an angle: for a turn about the y axis alone it is
  // the sine of half the angle, so 0.5 stands for 60 degrees and a lamp facing back has 1.
  const float turn = std::abs(transform()->localRotation().y);
  if (local.z > 0.0f) {
    if (turn > 0.5f) transform()->SetLocalRotation(Quaternion::identity);
  } else if (turn < 0.5f) {
    transform()->SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  }
}

void DVS_Light::Lighting(float target) {
  Light* source = LightSource();
  if (!source) return;
  // Kept for Settled, which compares the intensity reached with what was aimed at.
  state.target = target;
  if (target < kOffBelow) {
    source->intensity = 0.0f;
    return;
  }
  // Only the way up, or down to a dimmer lit level, is eased. At inertia 1 and a 0.02 s frame the
  // step is 0.4 of the gap, so a lamp going from 0 to 1 reads 0.4, then 0.64; frames of 0.05 s or
  // longer close it at once.
  source->intensity = Mathf::Lerp(source->intensity, target, Mathf::Clamp01(Time::deltaTime() * inertia * 20.0f));
}

void DVS_Light::Lighting(float target, float range, float spotAngle) {
  Lighting(target);
  if (Light* source = LightSource()) {
    // Range and cone change at once; only the intensity is eased.
    source->range = range;
    source->spotAngle = spotAngle;
  }
}

void DVS_Light::Update() {
  DVS_CarControllerV4* vehicle = CarController();
  Light* source = LightSource();
  if (!vehicle || !source) return;
  // Taken ahead of Follow, since Settled needs the intensity that the flare, trail and glass below
  // were set from.
  const float before = source->intensity;

  if (lensFlare) UpdateFlare(*source);
  if (TrailRenderer* t = trail.get()) {
    t->emitting = source->intensity > 0.1f;
    t->startColor = source->color;
  }
  if (useEmissionTexture) {
    for (DVS_Emission& entry : emission) entry.Refresh(*this);
  }
  Follow(*vehicle);

  // Stepped while at rest (called directly), it stays so only while it has nothing to do.
  const bool settled = Settled(*source, before);
  if (frameHooksIdle()) {
    if (!settled) Wake();
  } else if (DVS_EffectSwitches* switches = links.switches.get(); switches && settled) {
    switches->Rest(*this, Follows(), lightType == LightType::Indicator && !state.broken);
  }
}

void DVS_Light::Follow(DVS_CarControllerV4& vehicle) {
  if (state.broken) {
    Lighting(0.0f);
    return;
  }
  switch (lightType) {
    case LightType::HeadLight:
      // With a separate high-beam lamp this one serves the low beam alone and is never re-aimed.
      // Otherwise it does both jobs, and high beam wins when both switches are on: 100 m and 45
      // degrees, level, against 50 m and 90 degrees, dipped by 10.
      if (state.hasHighBeam) {
        Lighting(vehicle.lowBeamHeadLightsOn ? defaultIntensity : 0.0f, 50.0f, 90.0f);
      } else if (vehicle.highBeamHeadLightsOn) {
        Lighting(defaultIntensity, 100.0f, 45.0f);
        AimBeam(0.0f);
      } else if (vehicle.lowBeamHeadLightsOn) {
        Lighting(defaultIntensity, 50.0f, 90.0f);
        AimBeam(10.0f);
      } else {
        Lighting(0.0f);
      }
      break;
    case LightType::BrakeLight:
      if (vehicle.brakeInput >= DVS_EffectSwitches::kBrakeLitInput) {
        Lighting(defaultIntensity);
      } else if (state.hasParkLight) {
        Lighting(0.0f);
      } else {
        // The tail-light glow: an absolute 0.25, whatever the lamp's full intensity.
        Lighting(vehicle.lowBeamHeadLightsOn ? 0.25f : 0.0f);
      }
      break;
    case LightType::ReverseLight: Lighting(vehicle.direction == -1 ? defaultIntensity : 0.0f); break;
    case LightType::Indicator:
      // Settled reads this copy to keep a blinking lamp awake, so it must be refreshed before that
      // check.
      state.indicatorState = vehicle.indicatorsOn;
      Indicators(vehicle);
      break;
    case LightType::ParkLight: Lighting(vehicle.lowBeamHeadLightsOn ? defaultIntensity : 0.0f); break;
    case LightType::HighBeamHeadLight:
      Lighting(vehicle.highBeamHeadLightsOn ? defaultIntensity : 0.0f, 200.0f, 45.0f);
      break;
    case LightType::External: break;
    case LightType::Interior: Lighting(vehicle.interiorLightsOn ? defaultIntensity : 0.0f); break;
  }
}

// Each switch that Follow reads for a kind has to be in its mask here, or a resting lamp would
// sleep through the change. A brake lamp on a vehicle without park lights, for example, follows
// both braking and low beam.
uint32_t DVS_Light::Follows() const {
  using S = DVS_EffectSwitches;
  if (state.broken) return 0;  // dark whatever the switches say
  switch (lightType) {
    case LightType::HeadLight: return state.hasHighBeam ? S::kLowBeam : S::kLowBeam | S::kHighBeam;
    case LightType::BrakeLight: return S::kBraking | (state.hasParkLight ? 0u : S::kLowBeam);
    case LightType::ReverseLight: return S::kReversing;
    case LightType::Indicator: return S::kIndicators;
    case LightType::ParkLight: return S::kLowBeam;
    case LightType::HighBeamHeadLight: return S::kHighBeam;
    case LightType::Interior: return S::kInterior;
    case LightType::External: break;
  }
  return 0;
}

// The flare, trail and glass of this frame were set from the intensity before this frame's
// easing: with the intensity unchanged by it, the next frame would set them alike. A lit
// flare follows the camera, and the trail and a tinted glass follow the light's colour,
// which the paint shop may change under a lamp at rest: those keep a lit lamp awake.
bool DVS_Light::Settled(const Light& source, float before) const {
  if (lightType == LightType::External) return false;  // driven from outside
  if (lightType == LightType::Indicator && !state.broken &&
      state.indicatorState != DVS_CarControllerV4::IndicatorsOn::Off) {
    return false;  // blinking
  }
  if (source.intensity != before) return false;  // still easing
  // Uses the same cut-off as Lighting: a target of 0.03 counts as 0.
  const float aim = state.target < kOffBelow ? 0.0f : state.target;
  // With the clock running, an unchanged intensity short of the aim is accepted, as easing can
  // stall a rounding step away from its target.
  if (source.intensity != aim && !(Time::deltaTime() > 0.0f)) return false;  // held mid-way by a paused clock
  const bool dark = source.intensity == 0.0f;
  // UpdateFlare runs only at its refresh rate, so a lamp that has just gone dark stays awake until
  // a flare update has brought the brightness to 0.
  if (const LensFlare* flare = lensFlare.get(); flare && (!dark || flare->brightness != 0.0f)) return false;
  if (trail && !dark) return false;
  if (useEmissionTexture) {
    for (const DVS_Emission& entry : emission) {
      if (!entry.initialized || !entry.material) return false;  // tries again next frame
      if (entry.noTexture && !dark) return false;
    }
  }
  return true;
}

// Dips (low beam) or raises the lamp, touching its transform only when the aim changes.
void DVS_Light::AimBeam(float pitchDegrees) {
  // beamPitch starts at 0, so without beamAimed a first call for a level beam would be taken as
  // already done and leave the authored rotation.
  if (state.beamAimed && state.beamPitch == pitchDegrees) return;
  transform()->SetLocalRotation(pitchDegrees == 0.0f ? Quaternion::identity : Quaternion::Euler(pitchDegrees, 0.0f, 0.0f));
  state.beamPitch = pitchDegrees;
  state.beamAimed = true;
}

void DVS_Light::Indicators(DVS_CarControllerV4& vehicle) {
  // Which side of the body the lamp sits on, asked only while one side blinks.
  const auto side = [&] { return vehicle.transform()->InverseTransformPoint(transform()->position()).x; };
  using On = DVS_CarControllerV4::IndicatorsOn;
  switch (state.indicatorState) {
    // The timer belongs to the vehicle and is shared by its indicators; clearing it here makes the
    // next blink begin with the lit half.
    case On::Off:
      Lighting(0.0f);
      vehicle.indicatorTimer = 0.0f;
      break;
    case On::Right:
      // Negative x is the left side. A lamp exactly on the centre line blinks for either side.
      if (side() < 0.0f) Lighting(0.0f);
      else Blink(vehicle);
      break;
    case On::Left:
      if (side() > 0.0f) Lighting(0.0f);
      else Blink(vehicle);
      break;
    case On::All: Blink(vehicle); break;
  }
}

// One blink lasts a second of the vehicle's timer: lit below 0.5, dark from 0.5, back to 0 at 1.
// The timer is only read and reset here, not advanced.
void DVS_Light::Blink(DVS_CarControllerV4& vehicle) {
  AudioSource* tick = links.indicatorSound.get();
  if (vehicle.indicatorTimer >= 0.5f) {
    Lighting(0.0f);
    if (tick && tick->isPlaying()) tick->Stop();
  } else {
    Lighting(defaultIntensity);
    // The tick starts only in the first 0.05 s of the lit half, so a clip shorter than that half
    // is not played again before the next blink.
    if (tick && !tick->isPlaying() && vehicle.indicatorTimer <= 0.05f) tick->Play();
  }
  if (vehicle.indicatorTimer >= 1.0f) vehicle.indicatorTimer = 0.0f;
}

void DVS_Light::UpdateFlare(const Light& source) {
  // At a refreshRate of 30 the flare is recomputed once more than about 0.033 s has gathered; the
  // test for zero comes first and guards the division.
  if (refreshRate > 0 && state.flareTimer > 1.0f / static_cast<float>(refreshRate)) {
    state.flareTimer = 0.0f;
    if (const Camera* camera = Camera::main()) {
      const Vector3 at = transform()->position();
      const Vector3 toCamera = camera->transform()->position() - at;
      // The lower bound keeps the division finite when the camera sits on the lamp.
      const float distanceScale = 4.0f / std::max(toCamera.magnitude(), 0.0001f);
      float angleFactor = 1.0f;
      if (lightType != LightType::External && lightType != LightType::Interior) {
        // Facing the camera gives 1, and 60 degrees off gives (300 - 180) / 300 = 0.4. External
        // and interior lamps ignore the angle.
        angleFactor = (300.0f - 3.0f * Vector3::Angle(transform()->forward(), toCamera)) / 300.0f;
      }
      // At 8 m, seen head on with flareBrightness 1.5, this is 0.5 x 1.5 x 1 / 3 = 0.25, which is
      // then scaled by the light's intensity.
      state.finalFlareBrightness = distanceScale * flareBrightness * angleFactor / 3.0f;
      LensFlare* flare = lensFlare.get();
      flare->brightness = state.finalFlareBrightness * source.intensity;
      flare->color = source.color;
    }
  }
  state.flareTimer += Time::deltaTime();
}

void DVS_Light::VisitFields(FieldVisitor& v) {
  Wake();  // a field may be written: the lamp looks at it again
  CW_FIELD(v, lensFlare);
  CW_FIELD(v, trail);
  CW_FIELD(v, defaultIntensity);
  CW_FIELD(v, flareBrightness);
  CW_FIELD(v, lightType);
  CW_FIELD(v, inertia);
  CW_FIELD(v, renderMode);
  CW_FIELD(v, overrideRenderMode);
  CW_FIELD(v, refreshRate);
  CW_FIELD(v, emission);
  CW_FIELD(v, useEmissionTexture);
  CW_FIELD(v, strength);
  CW_FIELD(v, isBreakable);
  CW_FIELD(v, breakPoint);
  v("broken", state.broken);
  v("finalFlareBrightness", state.finalFlareBrightness);
}

}  // namespace cw
