/*
 * Runs the playback model of a source: one main voice, a list of one-shots and a pause flag they
 * share. The playing calls change the voices, refresh the sounding flag through NoteSounding, and
 * report starts and ends to the back end while the source is registered. AudioSystem then calls
 * AdvanceSounding once a frame, which moves the voices on and ends those that ran out. Enabling
 * registers before it plays, and disabling stops before it detaches, so the back end hears each
 * event between SourceAdded and SourceRemoved.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace cw {

CW_REGISTER_COMPONENT(AudioSource);

namespace {
uint32_t lastVoiceId = 0;
uint32_t NextVoiceId() {
  if (++lastVoiceId == 0) ++lastVoiceId;  // 0 stays "never started"
  return lastVoiceId;
}
}  // namespace

// Takes a source that is still registered out of the system's list, which holds raw pointers.
AudioSource::~AudioSource() { Detach(); }

// ---------------------------------------------------------------- playing

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float seconds) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  // Ends the old main voice under its old id before a new one is given. StopMain leaves startTime
  // alone, so a position set while stopped survives to StartMain. One-shots go on, and clearing
  // the shared pause flag resumes them too.
  StopMain();
  voices_.paused = false;
  NoteSounding();
  if (!clip) {
    playback_.startTime = 0.0f;
    return;
  }
  StartMain(std::max(seconds, 0.0f));
}

void AudioSource::StartMain(float delay) {
  AudioVoice& voice = voices_.main;
  voice.clip = clip;
  // The start position may have been set against another clip, so it is capped: 5 s on a 3 s clip
  // starts at 3 s, and a voice that does not loop ends at its next step.
  voice.time = std::min(playback_.startTime, clip->length());
  voice.delay = delay;
  voice.volumeScale = 1.0f;
  voice.id = NextVoiceId();
  voice.playing = true;
  playback_.startTime = 0.0f;
  NoteSounding();
  // A delayed voice is not announced yet; AdvanceVoice does so when the delay runs out.
  if (voice.started()) NotifyStarted(voice);
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!oneShotClip) {
    Debug::LogError("PlayOneShot was called with a null AudioClip.");
    return;
  }
  std::vector<AudioVoice>& shots = voices_.oneShots;
  if (shots.capacity() == 0) shots.reserve(4);
  // Growing the list can move the other one-shots, so no reference to a voice may be kept across
  // this call.
  AudioVoice& voice = shots.emplace_back();
  voice.clip = oneShotClip;
  voice.volumeScale = volumeScale;
  voice.id = NextVoiceId();
  voice.playing = true;
  NoteSounding();
  NotifyStarted(voice);
}

void AudioSource::StopMain() {
  AudioVoice& voice = voices_.main;
  if (!voice.playing) return;
  // Read before playing is cleared, since started() depends on it. A voice still waiting out its
  // delay was never announced, so its end is not reported either.
  const bool wasStarted = voice.started();
  voice.playing = false;
  NoteSounding();
  // The back end is told while id, time and clip still stand; they are needed to find the voice.
  // The id stays even after the reset below.
  if (wasStarted) NotifyStopped(voice);
  voice.time = 0.0f;
  voice.delay = 0.0f;
  voice.clip = nullptr;
}

void AudioSource::Stop() {
  StopMain();
  std::vector<AudioVoice>& shots = voices_.oneShots;
  while (!shots.empty()) {
    // One-shots have no delay, so each was announced at its start and each end is reported, before
    // the voice is destroyed.
    shots.back().playing = false;
    NotifyStopped(shots.back());
    shots.pop_back();
  }
  voices_.paused = false;
  playback_.startTime = 0.0f;
  NoteSounding();
}

void AudioSource::Pause() {
  voices_.paused = true;
  NoteSounding();
}

void AudioSource::UnPause() {
  voices_.paused = false;
  NoteSounding();
}

void AudioSource::NoteSounding() {
  // The global pause is left out, so Advance must test it itself. The same flag is copied to the
  // system's array at this source's index.
  sounding_.value = !voices_.paused && (voices_.main.playing || !voices_.oneShots.empty());
  if (playback_.system) playback_.system->sounding_[static_cast<size_t>(playback_.systemIndex)] = sounding_.value;
}

bool AudioSource::isHalted() const { return voices_.paused || (AudioListener::pause() && !ignoreListenerPause); }

// ---------------------------------------------------------------- position

float AudioSource::time() const { return voices_.main.playing ? voices_.main.time : playback_.startTime; }

void AudioSource::SetTime(float seconds) {
  AudioVoice& voice = voices_.main;
  const AudioClip* target = voice.playing ? voice.clip.get() : clip.get();
  seconds = std::max(seconds, 0.0f);
  // Without a clip there is no upper bound yet; StartMain applies it later.
  if (target) seconds = std::min(seconds, target->length());
  if (!voice.playing) {
    playback_.startTime = seconds;
    return;
  }
  voice.time = seconds;
  if (voice.started()) NotifyStarted(voice);  // a seek: the back end restarts from here
}

int AudioSource::timeSamples() const {
  const AudioVoice& voice = voices_.main;
  const AudioClip* target = voice.playing ? voice.clip.get() : clip.get();
  if (!target) return 0;
  // At 44100 Hz, 1.5 s gives 66150. At the very end the result equals samples(), one past the last
  // frame.
  return std::min(static_cast<int>(std::floor(time() * static_cast<float>(target->frequency()))), target->samples());
}

void AudioSource::SetTimeSamples(int samples) {
  const AudioVoice& voice = voices_.main;
  const AudioClip* target = voice.playing ? voice.clip.get() : clip.get();
  if (!target) return;
  SetTime(static_cast<float>(samples) / static_cast<float>(target->frequency()));
}

// ---------------------------------------------------------------- the frame

inline bool AudioSource::AdvanceVoice(AudioVoice& voice, float delta, float rate, bool looping) {
  if (voice.delay > 0.0f) [[unlikely]] {
    if (delta < voice.delay) {
      voice.delay -= delta;
      return true;
    }
    // What is left of the frame goes into the clip: a delay of 0.01 s in a frame of 0.016 s moves
    // it on by 0.006 s at pitch 1. The back end is told first, with the time the voice starts
    // from.
    delta -= voice.delay;
    voice.delay = 0.0f;
    NotifyStarted(voice);
  }
  const AudioClip* playing = voice.clip.get();
  if (!playing) [[unlikely]] {  // the clip was unloaded
    return false;
  }
  const float length = playing->length();
  if (length <= 0.0f) [[unlikely]] {
    return false;
  }
  voice.time += delta * rate;
  if (voice.time >= length) [[unlikely]] {
    if (!looping) return false;
    // A long frame can pass the end more than once: 1.2 s in a clip of 0.5 s wraps to 0.2 s.
    voice.time = std::fmod(voice.time, length);
  }
  return true;
}

inline void AudioSource::Advance(float unscaledDelta, bool listenerPaused) {
  AudioVoice& main = voices_.main;
  std::vector<AudioVoice>& shots = voices_.oneShots;
  if (!main.playing && shots.empty()) [[unlikely]] {  // a silent source has nothing to move on
    return;
  }
  if (voices_.paused || (listenerPaused && !ignoreListenerPause)) [[unlikely]] {
    return;
  }
  const float rate = std::max(pitch, 0.0f);
  if (main.playing && !AdvanceVoice(main, unscaledDelta, rate, loop)) [[unlikely]] {
    StopMain();
  }
  if (!shots.empty()) [[unlikely]] {
    AdvanceOneShots(unscaledDelta, rate);
  }
}

void AudioSource::AdvanceSounding(std::span<AudioSource* const> sources, std::span<const uint8_t> sounding,
                                  float unscaledDelta, bool listenerPaused) {
  // Both spans view the system's vectors index by index, so no source may register or leave during
  // this loop. A voice that ends only clears its own source's flag.
  for (size_t i = 0; i < sources.size(); ++i) {
    if (sounding[i]) sources[i]->Advance(unscaledDelta, listenerPaused);
  }
}

// Out of the frame's straight path: most sources sound only their main voice.
void AudioSource::AdvanceOneShots(float delta, float rate) {
  std::vector<AudioVoice>& shots = voices_.oneShots;
  for (size_t i = 0; i < shots.size();) {
    if (AdvanceVoice(shots[i], delta, rate, false)) {
      ++i;
      continue;
    }
    shots[i].playing = false;
    NotifyStopped(shots[i]);
    // The last one-shot takes the ended one's place, and i stays put so that it gets its step too.
    // With A, B, C and A ending, C is advanced next, then B.
    if (i + 1 < shots.size()) std::swap(shots[i], shots.back());
    shots.pop_back();
    NoteSounding();
  }
}

// ---------------------------------------------------------------- output

float AudioSource::effectiveVolume() const {
  if (mute) return 0.0f;
  float gain = Mathf::Clamp01(volume) * Mathf::Clamp01(AudioListener::volume());
  if (const AudioMixerGroup* group = outputAudioMixerGroup.get()) gain *= group->effectiveVolume();
  return gain;
}

float AudioSource::DistanceAttenuation(float distance) const {
  // The floor keeps both divisions away from zero. With distances 1 and 500, a source 10 away gets
  // 0.1 by the logarithmic mode and about 0.98 by the linear one; at a spatialBlend of 0.5 the
  // former becomes 0.55.
  const float nearest = std::max(minDistance, 1e-4f);
  const float farthest = std::max(maxDistance, nearest);
  const float d = Mathf::Clamp(distance, nearest, farthest);
  float attenuation = nearest / d;
  if (rolloffMode == AudioRolloffMode::Linear) {
    attenuation = farthest > nearest ? 1.0f - (d - nearest) / (farthest - nearest) : 1.0f;
  } else if (rolloffMode == AudioRolloffMode::Custom && customRolloffCurve.length() > 0) {
    attenuation = Mathf::Clamp01(customRolloffCurve.Evaluate(std::max(distance, 0.0f) / farthest));
  }
  return Mathf::Lerp(1.0f, attenuation, spatialBlend);
}

AudioLowPassFilter* AudioSource::lowPassFilter() const {
  // Only RefreshFilters fills this slot, so the cast matches the type. enabled() is asked on each
  // call, so a filter switched off drops out without a refresh.
  auto* filter = static_cast<AudioLowPassFilter*>(playback_.lowPass.object());
  return filter && filter->enabled() ? filter : nullptr;
}

AudioHighPassFilter* AudioSource::highPassFilter() const {
  auto* filter = static_cast<AudioHighPassFilter*>(playback_.highPass.object());
  return filter && filter->enabled() ? filter : nullptr;
}

void AudioSource::RefreshFilters() {
  playback_.lowPass.Reset(GetComponent<AudioLowPassFilter>());
  playback_.highPass.Reset(GetComponent<AudioHighPassFilter>());
}

// ---------------------------------------------------------------- lifetime

void AudioSource::OnEnable() {
  RefreshFilters();
  // Registering comes before Play, or the back end would miss the first voice's start.
  if (!playback_.system) Engine::current().GetOrAddSubsystem<AudioSystem>().Register(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Stop needs the system pointer to report the ends, and Detach clears it.
  Stop();
  Detach();
}

void AudioSource::OnDestroy() {
  // After OnDisable this pair finds no voices and no system, so running it again changes nothing.
  Stop();
  Detach();
}

void AudioSource::Detach() {
  if (playback_.system) playback_.system->Unregister(this);
}

void AudioSource::NotifyStarted(const AudioVoice& voice) {
  if (playback_.system) playback_.system->backend().VoiceStarted(*this, voice);
}

void AudioSource::NotifyStopped(const AudioVoice& voice) {
  if (playback_.system) playback_.system->backend().VoiceStopped(*this, voice);
}

void AudioSource::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, clip);
  CW_FIELD(v, volume);
  CW_FIELD(v, pitch);
  CW_FIELD(v, loop);
  CW_FIELD(v, playOnAwake);
  CW_FIELD(v, mute);
  CW_FIELD(v, spatialBlend);
  CW_FIELD(v, minDistance);
  CW_FIELD(v, maxDistance);
  CW_FIELD(v, dopplerLevel);
  CW_FIELD(v, priority);
  CW_FIELD(v, rolloffMode);
  CW_FIELD(v, outputAudioMixerGroup);
  CW_FIELD(v, ignoreListenerPause);
}

}  // namespace cw
