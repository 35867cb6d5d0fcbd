// The vehicle's sounds and contact effects: the engine loops blended by engine speed and
// throttle, idle, start, gear clicks, reverse whine, wind, brakes, turbo, nitrous and blow-off,
// the crash sound, and the pooled sparks and scratches at contact points. Every looping source
// is made once at creation; per frame only volumes and pitches change. One-shots remove
// themselves after their clip.

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

namespace {
// Cutoff of the filter put on an off-throttle loop that borrows its on-throttle clip, so the same
// recording sounds duller when the throttle is released.
constexpr float kOffThrottleLowPass = 3000.0f;  // Hz
constexpr float kTurboHighPass = 10000.0f;      // Hz
constexpr int kTurboHighPassResonance = 10;
// With a maximum crash volume of 1, an impulse of 2500 gives a volume of 0.25, and from 10000 up
// the volume stays at 1.
constexpr float kCrashFullImpulse = 10000.0f;   // N·s for the full crash volume
// An impulse of 5000 gives a spark emission rate of 10.
constexpr float kSparkRatePerImpulse = 1.0f / 500.0f;
constexpr float kScratchSpeed = 2.0f;           // m/s
constexpr float kWindFullSpeed = 300.0f;        // km/h
constexpr float kBrakeFullWheelRPM = 50.0f;
// Boost is divided by this to get a volume, and UpdateTurboSound multiplies a volume by it to get
// back to boost. Both uses must keep the same number.
constexpr float kTurboFullBoost = 30.0f;

// Without settings the sources are still created, with a null mixer group.
AudioMixerGroup* Mixer(const DVS_Settings* settings) { return settings ? settings->audioMixer.get() : nullptr; }

// A source switched off (the vehicle's distance detail turns its sounds off far away) stays
// silent until it is switched on again.
void EnsurePlaying(AudioSource* source) {
  // The isPlaying test lets the frame code call this repeatedly: without it, each call would start
  // the loop again from its beginning.
  if (source && source->clip && !source->isPlaying() && source->isActiveAndEnabled()) source->Play();
}

void EnsureStopped(AudioSource* source) {
  if (source && source->isPlaying()) source->Stop();
}

// A null source is skipped because which sources exist depends on the audio type and on the turbo
// and nitrous switches. The values are passed on unclamped, so callers keep them in range.
void SetLevel(AudioSource* source, float volume, float pitch) {
  if (!source) return;
  source->volume = volume;
  source->pitch = pitch;
}

// For three clips this asks for Range(0, 3) and relies on the upper bound being exclusive, so the
// index is 0, 1 or 2. The chosen entry can itself be null, so the result needs a check before it
// is played.
AudioClip* RandomClip(const std::vector<Ptr<AudioClip>>& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))].get();
}
}  // namespace

// ---------------------------------------------------------------- creation

void DVS_CarControllerV4::CreateContactParticles() {
  // FillParticlePool calls this before each fill, so the sparks and the scratches end up sharing
  // the one holder.
  if (sounds.allContactParticles) return;
  GameObject* holder = GameObject::Create("All Contact Particles", transform());
  holder->transform()->SetLocalPosition(Vector3::zero);
  holder->transform()->SetLocalRotation(Quaternion::identity);
  sounds.allContactParticles = holder;
}

// Each source is made only if its handle is still empty, so a second call adds just what is
// missing. The audio type picks the engine loops: TwoSource, for example, makes high, low, their
// off-throttle twins and idle, but no medium.
void DVS_CarControllerV4::CreateAudioSources() {
  const DVS_Settings* settings = GetSettings();
  AudioMixerGroup* mixer = Mixer(settings);
  GameObject* vehicle = gameObject();
  Sounds& s = sounds;

  // An engine loop and its off-throttle twin.
  auto engineLoop = [&](std::string_view name, float maxDistance, AudioClip* clip) {
    // Engine loops start at volume 0 and are already playing. UpdateEngineSounds later gives them
    // their level, so nothing is heard before the first blend.
    return CreateAudioSource(mixer, vehicle, engineSoundPosition, name, 5.0f, maxDistance, 0.0f, clip, true, true,
                             false);
  };
  auto offLoop = [&](std::string_view name, float maxDistance, AudioClip* onClip, AudioClip* offClip) {
    // With autoCreateEngineOffSounds set, the twin plays the on-throttle clip through the low-pass
    // filter and the separate off clip is ignored. Otherwise the off clip is used unfiltered.
    AudioSource* source = engineLoop(name, maxDistance, autoCreateEngineOffSounds ? onClip : offClip);
    if (autoCreateEngineOffSounds) AddLowPassFilter(source, kOffThrottleLowPass);
    return source;
  };

  // The types build on each other: one source is high only, two add low, three add medium.
  const bool high = audioType != AudioType::Off;
  const bool low = audioType == AudioType::TwoSource || audioType == AudioType::ThreeSource;
  const bool medium = audioType == AudioType::ThreeSource;
  if (high && !s.engineSoundHigh) s.engineSoundHigh = engineLoop("Engine Sound High AudioSource", 50.0f, engineClipHigh);
  if (medium && !s.engineSoundMed) {
    s.engineSoundMed = engineLoop("Engine Sound Medium AudioSource", 50.0f, engineClipMed);
  }
  if (low && !s.engineSoundLow) s.engineSoundLow = engineLoop("Engine Sound Low AudioSource", 25.0f, engineClipLow);
  if (high && !s.engineSoundHighOff) {
    s.engineSoundHighOff = offLoop("Engine Sound High Off AudioSource", 50.0f, engineClipHigh, engineClipHighOff);
  }
  if (medium && !s.engineSoundMedOff) {
    s.engineSoundMedOff = offLoop("Engine Sound Medium Off AudioSource", 50.0f, engineClipMed, engineClipMedOff);
  }
  if (low && !s.engineSoundLowOff) {
    s.engineSoundLowOff = offLoop("Engine Sound Low Off AudioSource", 25.0f, engineClipLow, engineClipLowOff);
  }
  // The idle loop does not depend on the audio type. With the type Off it is made all the same,
  // and UpdateEngineSounds mutes and stops it.
  if (!s.engineSoundIdle) s.engineSoundIdle = engineLoop("Engine Sound Idle AudioSource", 25.0f, engineClipIdle);

  if (!s.reversingSound) {
    // Unlike the engine loops this one is created without playing. StartStepSounds starts it once
    // a physics step has asked for reverse.
    s.reversingSound = CreateAudioSource(mixer, vehicle, gearSoundPosition, "Reverse Sound AudioSource", 10.0f, 50.0f,
                                         0.0f, settings ? settings->reversingClip.get() : nullptr, true, false, false);
  }
  if (!s.windSound) {
    // The wind loop keeps running from creation, and at standstill it is silent only because its
    // volume is 0.
    s.windSound = CreateAudioSource(mixer, vehicle, windSoundPosition, "Wind Sound AudioSource", 1.0f, 10.0f, 0.0f,
                                    settings ? settings->windClip.get() : nullptr, true, true, false);
  }
  if (!s.brakeSound) {
    s.brakeSound = CreateAudioSource(mixer, vehicle, "Brake Sound AudioSource", 1.0f, 10.0f, 0.0f,
                                     settings ? settings->brakeClip.get() : nullptr, true, true, false);
  }
  if (useNOS) CreateNOSSound();
  // Nitrous and turbo share one blow-off source, so either of them is enough to need it.
  if (useNOS || useTurbo) CreateBlowSound();
  if (useTurbo) CreateTurboSound();
}

void DVS_CarControllerV4::CreateNOSSound() {
  // UpdateNOSSound calls this each time it runs, so an existing source must end the call here or
  // sources would pile up on the vehicle.
  if (sounds.NOSSound) return;
  const DVS_Settings* settings = GetSettings();
  sounds.NOSSound = CreateAudioSource(Mixer(settings), gameObject(), exhaustSoundPosition, "NOS Sound AudioSource",
                                      5.0f, 10.0f, 0.5f, settings ? settings->NOSClip.get() : nullptr, true, false,
                                      false);
}

void DVS_CarControllerV4::CreateBlowSound() {
  if (sounds.blowSound) return;
  // The source is made without a clip. PlayBlowOff puts a random one in just before playing.
  sounds.blowSound = CreateAudioSource(Mixer(GetSettings()), gameObject(), exhaustSoundPosition, "NOS Blow", 1.0f,
                                       10.0f, 0.5f, nullptr, false, false, false);
}

void DVS_CarControllerV4::CreateTurboSound() {
  if (sounds.turboSound) return;
  const DVS_Settings* settings = GetSettings();
  // The volume set on this source is more than output: UpdateTurboSound reads it back as its
  // memory of the recent boost, so other code should not write to it.
  sounds.turboSound = CreateAudioSource(Mixer(settings), gameObject(), turboSoundPosition, "Turbo Sound AudioSource",
                                        0.1f, 0.5f, 0.0f, settings ? settings->turboClip.get() : nullptr, true, true,
                                        false);
  // The filter is added once, together with the source, because the early return above keeps later
  // calls from reaching this line.
  AddHighPassFilter(sounds.turboSound, kTurboHighPass, kTurboHighPassResonance);
}

// ---------------------------------------------------------------- every frame

DVS_CarControllerV4::EngineSoundLevels DVS_CarControllerV4::EngineSoundBlend() const {
  // The blend changes nothing on the vehicle. It turns engine speed and throttle into volumes and
  // a pitch, and UpdateEngineSounds applies them. With the type Off the default levels are
  // returned.
  EngineSoundLevels levels;
  if (audioType == AudioType::Off) return levels;
  // A maximum engine speed of zero gives a share of 0 instead of a division by zero.
  const float r = maxEngineRPM > 0.0f ? Mathf::Clamp01(engineRPM / maxEngineRPM) : 0.0f;
  const float t = Mathf::Clamp01(throttleInput);
  const float v = maxEngineSoundVolume;
  // Pitch runs linearly between the two limits: with limits 0.75 and 1.75 and 80 % of maximum
  // speed it is 1.55. A stopped engine gets pitch 0, while the high, medium and low volumes are
  // still worked out as usual.
  levels.pitch = (minEngineSoundPitch + (maxEngineSoundPitch - minEngineSoundPitch) * r) * (engineRunning ? 1.0f : 0.0f);

  float lowBand;
  float mediumBand;
  // Below half the maximum speed the low and medium loops fade in; above it they give way to the
  // high loop. At 1750 of 7000 rpm q is 0.5, so low is 0.5 and medium 0.25 of the full volume.
  if (engineRPM < 0.5f * maxEngineRPM) {
    const float q = engineRPM / (0.5f * maxEngineRPM);
    lowBand = Mathf::Clamp01(q);
    // This is negative until q reaches one third, and the clamp further down turns that into
    // silence, so the medium loop comes in later than the low one.
    mediumBand = 1.5f * Mathf::Clamp01(q) - 0.5f;
  } else {
    // At 5600 of 7000 rpm r is 0.8, which gives low 0.4, medium 0.6 and high 0.6 of the full
    // volume.
    lowBand = 1.0f - 0.75f * r;
    mediumBand = 1.0f - 0.5f * r;
  }
  // The high loop is silent up to half the maximum speed and reaches full volume only at the
  // maximum.
  const float h = Mathf::Clamp01(2.0f * r - 1.0f) * v;
  const float l = v * Mathf::Clamp01(lowBand);
  const float m = v * Mathf::Clamp01(mediumBand);

  switch (audioType) {
    case AudioType::OneSource:
      // A single pair has nothing to blend with, so engine speed changes only its pitch. The
      // throttle splits the volume: at 0.25 the on loop gets a quarter and the off loop three
      // quarters.
      levels.high = v * t;
      levels.highOff = (1.0f - t) * v;
      break;
    case AudioType::TwoSource:
      // Each band's level is shared between the loop and its off twin by throttle, so the two
      // always add up to the band's level.
      levels.high = h * t;
      levels.low = l * t;
      levels.highOff = h * (1.0f - t);
      levels.lowOff = l * (1.0f - t);
      break;
    case AudioType::ThreeSource:
      levels.high = h * t;
      levels.medium = m * t;
      levels.low = l * t;
      levels.highOff = h * (1.0f - t);
      levels.mediumOff = m * (1.0f - t);
      levels.lowOff = l * (1.0f - t);
      break;
    case AudioType::Off:
      break;
  }
  // Idle fades out as the engine speeds up: a volume of 0.5 is down to 0.1 at 80 % of maximum
  // speed. A stopped engine has no idle sound at all.
  levels.idle = (engineRunning ? idleEngineSoundVolume : 0.0f) * (1.0f - r);
  return levels;
}

void DVS_CarControllerV4::UpdateSounds() {
  // Physics steps only set levels and leave requests behind; this frame pass does the starting and
  // stopping. Several steps between two frames therefore give at most one gear click and one
  // crash.
  PlayPendingSounds();
  UpdateEngineSounds();
  UpdateWindAndBrakeSounds();
  StartStepSounds();
}

// What the steps since the last frame left the reverse whine, the nitrous and the turbo's
// blow-off, started and stopped here (the sources of a nitrous or turbo switched on after
// creation are made here too).
void DVS_CarControllerV4::StartStepSounds() {
  if (AudioSource* reverse = sounds.reversingSound.get()) {
    // reverseWanted holds the answer of the latest physics step, so a direction that flips and
    // returns between two frames does not restart the whine.
    if (sounds.reverseWanted) {
      EnsurePlaying(reverse);
    } else {
      EnsureStopped(reverse);
    }
  }
  if (useTurbo) {
    // Both calls return at once when the source exists. Until both have been made,
    // UpdateTurboSound does nothing.
    CreateTurboSound();
    CreateBlowSound();
  }
  if (useNOS) UpdateNOSSound(state.boosting);
  if (sounds.pendingBlowOff) {
    // The request is cleared before the source is checked, so a blow-off asked for while another
    // is playing is dropped and not queued. That includes one the nitrous has just started above.
    sounds.pendingBlowOff = false;
    AudioSource* blow = sounds.blowSound.get();
    if (blow && !blow->isPlaying()) PlayBlowOff();
  }
}

void DVS_CarControllerV4::UpdateEngineSounds() {
  Sounds& s = sounds;
  if (audioType == AudioType::Off) {
    for (AudioSource* source : {s.engineSoundHigh.get(), s.engineSoundMed.get(), s.engineSoundLow.get(),
                                s.engineSoundIdle.get(), s.engineSoundHighOff.get(), s.engineSoundMedOff.get(),
                                s.engineSoundLowOff.get()}) {
      // All seven sources are muted, including the off-throttle twins, which are not stopped
      // below. Sources that were never created are skipped by SetLevel.
      SetLevel(source, 0.0f, 1.0f);
    }
    for (AudioSource* source :
         {s.engineSoundLow.get(), s.engineSoundMed.get(), s.engineSoundHigh.get(), s.engineSoundIdle.get()}) {
      EnsureStopped(source);
    }
    return;
  }

  // One pitch goes to all loops so that they stay in tune with each other while their volumes
  // cross-fade.
  const EngineSoundLevels levels = EngineSoundBlend();
  const float p = levels.pitch;
  SetLevel(s.engineSoundHigh, levels.high, p);
  SetLevel(s.engineSoundHighOff, levels.highOff, p);
  if (audioType != AudioType::OneSource) {
    SetLevel(s.engineSoundLow, levels.low, p);
    SetLevel(s.engineSoundLowOff, levels.lowOff, p);
    // The loops were already started at creation. This brings them back after the type was Off or
    // the source was disabled for a while.
    EnsurePlaying(s.engineSoundLow);
  }
  if (audioType == AudioType::ThreeSource) {
    SetLevel(s.engineSoundMed, levels.medium, p);
    SetLevel(s.engineSoundMedOff, levels.mediumOff, p);
    EnsurePlaying(s.engineSoundMed);
  }
  SetLevel(s.engineSoundIdle, levels.idle, p);
  EnsurePlaying(s.engineSoundHigh);
  EnsurePlaying(s.engineSoundIdle);
}

void DVS_CarControllerV4::UpdateWindAndBrakeSounds() {
  const DVS_Settings* settings = GetSettings();
  if (!settings) return;
  if (AudioSource* wind = sounds.windSound.get()) {
    // At 150 km/h the wind has half its maximum volume, and from 300 km/h on it grows no louder.
    wind->volume = Mathf::Clamp01(speed / kWindFullSpeed) * settings->maxWindSoundVolume;
    // A new pitch is drawn every frame, which makes the steady loop waver.
    wind->pitch = Random::Range(0.9f, 1.0f);
  }
  if (AudioSource* brake = sounds.brakeSound.get()) {
    float volume = 0.0f;
    // Brakes are heard only while driving forwards. The test for a positive brakeTorque also
    // protects the division below.
    if (direction == 1 && brakeTorque > 0.0f) {
      const WheelCollider* left = FrontLeftWheelCollider ? FrontLeftWheelCollider->WheelColliderComponent() : nullptr;
      const WheelCollider* right =
          FrontRightWheelCollider ? FrontRightWheelCollider->WheelColliderComponent() : nullptr;
      // Both front wheels count for the torque, but only the left one for wheel speed, so without
      // a left collider the sound stays silent.
      const float torque = (left ? left->brakeTorque : 0.0f) + (right ? right->brakeTorque : 0.0f);
      const float wheelRPM = left ? left->rpm() : 0.0f;
      // Torque and wheel speed are multiplied, so locked or standing wheels are silent however
      // hard the brake is pressed. With brakeTorque 2000, 1000 on each wheel and 25 rpm, it is 0.5
      // times 0.5, a quarter of the maximum volume.
      volume = settings->maxBrakeSoundVolume *
               Mathf::Clamp01(Mathf::Clamp01(torque / (2.0f * brakeTorque)) * Mathf::Clamp01(wheelRPM / kBrakeFullWheelRPM));
    }
    brake->volume = volume;
  }
}

// ---------------------------------------------------------------- every physics step

void DVS_CarControllerV4::UpdateReversingSound() {
  // AutomaticGearbox calls this at the end of each of its steps. Level and pitch are set here at
  // once, while starting and stopping wait for StartStepSounds.
  AudioSource* reverse = sounds.reversingSound.get();
  if (!reverse) return;
  sounds.reverseWanted = direction == -1;  // started or stopped by the frame
  if (direction == -1) {
    // Reverse uses the first gear's ratio, so that gear's top speed is the scale: 20 km/h against
    // a top of 40 gives volume and pitch 0.5. An empty gear table gives 0.
    const float firstGearSpeed = gears.empty() ? 0.0f : static_cast<float>(gears.front().maxSpeed);
    const float level = firstGearSpeed > 0.0f ? Mathf::Clamp01(speed / firstGearSpeed) : 0.0f;
    SetLevel(reverse, level, level);
  } else {
    SetLevel(reverse, 0.0f, 0.0f);
  }
}

void DVS_CarControllerV4::UpdateTurboSound() {
  AudioSource* turbo = sounds.turboSound.get();
  AudioSource* blow = sounds.blowSound.get();
  if (!turbo || !blow) return;  // a turbo switched on after creation: the next frame makes them
  // A boost that starts falling from high lets the valve blow off (from the next frame).
  if (turboBoost >= 25.0f && turboBoost < turbo->volume * kTurboFullBoost && !blow->isPlaying()) {
    sounds.pendingBlowOff = true;
  }
  // This is the largest change per step: at a step of 0.02 s it is 0.1, so the volume needs about
  // ten steps from silence to full.
  const float fraction = Mathf::Clamp01(Time::fixedDeltaTime() * 5.0f);
  turbo->volume = Mathf::MoveTowards(turbo->volume, turboBoost / kTurboFullBoost, fraction);
  // The old pitch is first pulled into 2 to 3 and then moved one step towards the target. With a
  // boost of 15 the target is 1, so at a step of 0.02 s the pitch goes from 2 to 1.9.
  turbo->pitch = Mathf::MoveTowards(Mathf::Clamp(turbo->pitch, 2.0f, 3.0f), turboBoost / kTurboFullBoost * 2.0f,
                                    fraction);
}

void DVS_CarControllerV4::UpdateNOSSound(bool boosting) {
  // Nitrous can be switched on after creation, so both sources are made sure of before they are
  // used.
  CreateNOSSound();
  CreateBlowSound();
  AudioSource* nos = sounds.NOSSound.get();
  if (boosting) {
    EnsurePlaying(nos);
  } else if (nos->isPlaying()) {
    nos->Stop();
    PlayBlowOff();
  }
}

void DVS_CarControllerV4::PlayBlowOff() {
  const DVS_Settings* settings = GetSettings();
  AudioSource* blow = sounds.blowSound.get();
  // Without settings or clips the blow-off is left out, and the source keeps the clip it had.
  if (!settings || !blow || settings->blowoutClip.empty()) return;
  blow->clip = RandomClip(settings->blowoutClip);
  if (blow->clip) blow->Play();
}

// ---------------------------------------------------------------- one-shots

void DVS_CarControllerV4::PlayEngineStartSound() {
  // The clip does not time the start. StartEngine waits its own fixed delay, with or without a
  // clip.
  if (!engineStartClip) return;
  CreateAudioSource(Mixer(GetSettings()), gameObject(), engineSoundPosition, "Engine Start AudioSource", 1.0f, 10.0f,
                    1.0f, engineStartClip, false, true, true);
}

// A shift may come from the gearbox inside a physics step: the click waits for the frame.
void DVS_CarControllerV4::PlayGearShiftingSound() { sounds.pendingGearShift = true; }

// The frame's part of the one-shots the steps asked for.
void DVS_CarControllerV4::PlayPendingSounds() {
  // A negative crash volume means that no crash is waiting. Zero counts as a crash, which is why
  // the test is for below zero.
  if (!sounds.pendingGearShift && sounds.pendingCrashVolume < 0.0f) return;
  const DVS_Settings* settings = GetSettings();
  if (sounds.pendingGearShift) {
    // The request is cleared before the settings are looked at, so a click that has no clip is
    // forgotten instead of being tried again each frame.
    sounds.pendingGearShift = false;
    if (settings && !settings->gearShiftingClips.empty()) {
      AudioSource* gear = CreateAudioSource(Mixer(settings), gameObject(), gearSoundPosition,
                                            "Gear Shifting AudioSource", 1.0f, 5.0f,
                                            settings->maxGearShiftingSoundVolume,
                                            RandomClip(settings->gearShiftingClips), false, true, true);
      sounds.gearShiftingSound = gear;
      EnsurePlaying(gear);
    }
  }
  if (sounds.pendingCrashVolume >= 0.0f) {
    const float volume = sounds.pendingCrashVolume;
    // Back to the "none waiting" value, so the next hit is compared with -1 and not with this
    // crash.
    sounds.pendingCrashVolume = -1.0f;
    if (settings && !settings->crashClips.empty()) {
      sounds.crashSound = CreateAudioSource(Mixer(settings), gameObject(), "Crash Sound AudioSource", 5.0f, 20.0f,
                                            volume, RandomClip(settings->crashClips), false, true, true);
    }
  }
}

// ---------------------------------------------------------------- collisions

bool DVS_CarControllerV4::InDamageFilter(const Collision& collision) const {
  // A collision without a game object has no layer to test and counts as a hit.
  return !collision.gameObject || damage.damageFilter.Contains(collision.gameObject->layer());
}

// Fills an empty pool with up to maximumContactSparkle stopped copies of a template.
// CollisionEffects and OnCollisionStay call it on the first contact that needs the pool, so a
// vehicle that never touches anything makes no copies.
void DVS_CarControllerV4::FillParticlePool(GameObject* particles, std::vector<Ptr<ParticleSystem>>& pool) {
  CreateContactParticles();
  Transform* holder = sounds.allContactParticles->transform();
  // A negative count would become a huge number in the cast to size_t, so it is raised to 0 first.
  // The loop below then runs no times.
  pool.reserve(static_cast<size_t>(std::max(maximumContactSparkle, 0)));
  for (int i = 0; i < maximumContactSparkle; ++i) {
    GameObject* copy = Instantiate(particles, holder);
    ParticleSystem* system = copy->GetComponentInChildren<ParticleSystem>(true);
    if (!system) continue;
    system->emission.enabled = false;
    // A template that plays on awake would otherwise hold its slot until it ends (forever
    // when it loops): a pooled instance waits stopped until a contact takes it.
    system->Stop(true);
    pool.push_back(system);
  }
}

// Called for a first contact that passed the speed check (the player collision event is
// raised before this).
void DVS_CarControllerV4::CollisionEffects(const Collision& collision) {
  // The layer filter governs sound and particles alike; a hit on a layer outside it leaves no
  // trace here.
  if (!InDamageFilter(collision)) return;
  const DVS_Settings* settings = GetSettings();
  if (!settings) return;
  const float impulse = collision.impulse.magnitude();

  if (useCollisionAudio && !settings->crashClips.empty()) {
    // A source's volume tops out at 1, as the engine's sources do.
    // Contacts arrive inside the physics step: the crash sounds from the next frame, the
    // hardest of the step's hits.
    const float volume = Mathf::Clamp01(settings->maxCrashSoundVolume * impulse / kCrashFullImpulse);
    // With nothing waiting the stored value is -1, so any new volume replaces it. An impulse of
    // 5000 with a maximum of 0.8 stores 0.4, and a later hit of 0.3 does not lower it.
    sounds.pendingCrashVolume = Mathf::Max(sounds.pendingCrashVolume, volume);
  }

  if (useCollisionParticles && collision.contactCount() > 0) {
    if (sounds.contactSparkles.empty() && settings->contactParticles) {
      FillParticlePool(settings->contactParticles, sounds.contactSparkles);
    }
    // The first idle system is taken and the loop ends, so one hit uses one system, placed at its
    // first contact point. When all are busy the hit shows no new sparks.
    for (const Ptr<ParticleSystem>& handle : sounds.contactSparkles) {
      ParticleSystem* spark = handle.get();
      if (!spark || spark->isPlaying()) continue;
      spark->transform()->SetPosition(collision.GetContact(0).point);
      spark->emission.rateOverTime = impulse * kSparkRatePerImpulse;
      spark->emission.enabled = true;
      spark->Play();
      break;
    }
  }
}

void DVS_CarControllerV4::OnCollisionStay(const Collision& collision) {
  if (!useCollisionParticles) return;
  const float relativeSpeed = collision.relativeVelocity.magnitude();
  // Slow or pointless contact only turns emission off, so the systems are not cut short. This
  // comes before the layer filter and so applies to whatever is being touched.
  if (collision.contactCount() < 1 || relativeSpeed < kScratchSpeed) {
    for (const Ptr<ParticleSystem>& scratch : sounds.scratchSparkles) {
      if (scratch) scratch->emission.enabled = false;
    }
    return;
  }
  if (!InDamageFilter(collision)) return;
  const DVS_Settings* settings = GetSettings();
  if (sounds.scratchSparkles.empty() && settings && settings->scratchParticles) {
    FillParticlePool(settings->scratchParticles, sounds.scratchSparkles);
  }
  // Contact k uses pool slot k, so contacts beyond the pool size get no scratch, and an empty pool
  // makes the loop run no times.
  const int count = std::min(collision.contactCount(), static_cast<int>(sounds.scratchSparkles.size()));
  for (int k = 0; k < count; ++k) {
    ParticleSystem* scratch = sounds.scratchSparkles[static_cast<size_t>(k)].get();
    // A system that is still playing is left alone: its position and rate are updated only when it
    // has finished and is started again.
    if (!scratch || scratch->isPlaying()) continue;
    scratch->transform()->SetPosition(collision.GetContact(k).point);
    scratch->emission.enabled = true;
    // The rate equals the sliding speed in m/s, so 8 m/s gives a rate of 8.
    scratch->emission.rateOverTime = relativeSpeed;
    scratch->Play();
  }
}

void DVS_CarControllerV4::OnCollisionExit(const Collision& collision) {
  (void)collision;
  // The whole pool is stopped, whichever body was left. If another contact goes on, the next
  // OnCollisionStay starts the idle slots again.
  for (const Ptr<ParticleSystem>& scratch : sounds.scratchSparkles) {
    if (!scratch) continue;
    scratch->emission.enabled = false;
    scratch->Stop();
  }
}

// This and the next accessor give the most recent crash or gear click, with nothing to return
// before the first one has been played.
AudioSource* DVS_CarControllerV4::crashSound() const { return sounds.crashSound.get(); }
AudioSource* DVS_CarControllerV4::gearShiftingSound() const { return sounds.gearShiftingSound.get(); }
GameObject* DVS_CarControllerV4::allContactParticles() const { return sounds.allContactParticles.get(); }

// Only the settings of the vehicle's sounds are visited. The sources, pools and waiting requests
// in sounds are run-time state, which the creation methods and the physics steps build up.
void DVS_CarControllerV4::VisitAudioFields(FieldVisitor& v) {
  CW_FIELD(v, audioType);
  CW_FIELD(v, autoCreateEngineOffSounds);
  CW_FIELD(v, engineStartClip);
  CW_FIELD(v, engineClipHigh);
  CW_FIELD(v, engineClipMed);
  CW_FIELD(v, engineClipLow);
  CW_FIELD(v, engineClipIdle);
  CW_FIELD(v, engineClipHighOff);
  CW_FIELD(v, engineClipMedOff);
  CW_FIELD(v, engineClipLowOff);
  CW_FIELD(v, minEngineSoundPitch);
  CW_FIELD(v, maxEngineSoundPitch);
  CW_FIELD(v, minEngineSoundVolume);
  CW_FIELD(v, maxEngineSoundVolume);
  CW_FIELD(v, idleEngineSoundVolume);
  CW_FIELD(v, engineSoundPosition);
  CW_FIELD(v, gearSoundPosition);
  CW_FIELD(v, turboSoundPosition);
  CW_FIELD(v, exhaustSoundPosition);
  CW_FIELD(v, windSoundPosition);
  CW_FIELD(v, useCollisionParticles);
  CW_FIELD(v, useCollisionAudio);
  CW_FIELD(v, maximumContactSparkle);
}

}  // namespace cw
