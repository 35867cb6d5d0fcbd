#pragma once
// AudioSource: plays clips from a game object. It keeps the playback model (which voices
// sound, where they are in their clips); the audio system advances it once a frame and a
// back end turns it into sound.
//
// Playback runs on unscaled time, so a time scale of 0 does not stop it; Pause() and the
// listener's global pause (unless ignoreListenerPause) do. Positions advance by frame time
// times pitch; a negative pitch is taken as 0 (the clip holds still), since nothing in the
// game plays backwards.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace cw {

class AudioClip;
class AudioMixerGroup;
class AudioLowPassFilter;
class AudioHighPassFilter;
class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };
inline constexpr std::string_view kAudioRolloffModeNames[] = {"Logarithmic", "Linear", "Custom"};
constexpr std::span<const std::string_view> EnumNames(AudioRolloffMode) { return kAudioRolloffModeNames; }

// One sounding instance of a clip: a source's main voice, or one of its one-shots.
struct AudioVoice {
  Ptr<AudioClip> clip;
  float time = 0.0f;         // seconds into the clip
  float delay = 0.0f;        // unscaled seconds left before it starts (PlayDelayed)
  float volumeScale = 1.0f;  // one-shots: the scale given to PlayOneShot
  uint32_t id = 0;           // new for every start, so a back end can tell voices apart
  bool playing = false;      // started, or waiting out its delay

  bool started() const { return playing && delay <= 0.0f; }
};

class AudioSource final : public Component {
  CW_COMPONENT(AudioSource)

  // The voices, which the audio system's pass moves on every frame and the game asks about
  // (isPlaying) as often: one cache line of their own, followed by the settings the game
  // sets every frame (volume, pitch). A copy of the source starts with none of them.
  struct Voices {
    AudioVoice main;
    std::vector<AudioVoice> oneShots;  // reused: ended voices leave, capacity stays
    bool paused = false;

    Voices() = default;
    Voices(const Voices&) {}
    Voices& operator=(const Voices&) { return *this; }
  };
  alignas(64) Voices voices_;

 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other) = default;  // settings only: playback starts afresh
  ~AudioSource() override;

  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool ignoreListenerPause = false;
  bool playOnAwake = true;  // plays each time the source becomes enabled and active

 private:
  // isPlaying(), kept by every change of the voices, on the line the game writes volume and
  // pitch to: asking and then setting touches one line. A copy starts silent.
  struct Sounding {
    bool value = false;
    Sounding() = default;
    Sounding(const Sounding&) {}
    Sounding& operator=(const Sounding&) { return *this; }
  };
  Sounding sounding_;

 public:
  Ptr<AudioClip> clip;        // taken by the next Play(); changing it does not touch what sounds now
  float spatialBlend = 0.0f;  // 0 = 2D .. 1 = 3D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  float dopplerLevel = 1.0f;
  int priority = 128;  // 0 = most important .. 256
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  Ptr<AudioMixerGroup> outputAudioMixerGroup;
  // For AudioRolloffMode::Custom: gain over distance / maxDistance. Empty: logarithmic.
  AnimationCurve customRolloffCurve;

  // Plays `clip` from the start (or from a position set with SetTime while stopped).
  // Without a clip nothing plays; on a disabled source it logs a warning.
  void Play();
  // As Play, after `seconds` of unscaled time; isPlaying() is true while it waits.
  void PlayDelayed(float seconds);
  // An extra voice that plays the clip once and ends by itself; the main voice goes on.
  void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.0f);
  // Stops the main voice and every one-shot, and rewinds.
  void Stop();
  // Freezes the main voice and the one-shots; Play() or UnPause() resume.
  void Pause();
  void UnPause();

  // A voice is playing and the source is not paused. The global pause leaves this true:
  // the sound is held, not stopped, so code that restarts stopped sounds leaves it alone.
  bool isPlaying() const { return sounding_.value; }
  bool isPaused() const { return voices_.paused; }
  // Not advancing now: paused by Pause(), or by the global pause unless ignoreListenerPause.
  bool isHalted() const;

  // Position of the main voice in seconds and in sample frames.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  // volume × mixer group volume × listener volume, 0 when muted. The back end's gain for
  // the main voice; a one-shot's is this times its volumeScale.
  float effectiveVolume() const;
  // Gain from the distance to the listener by the rolloff mode, blended by spatialBlend
  // (a 2D source gets 1).
  float DistanceAttenuation(float distance) const;

  // For the back end.
  const AudioVoice& mainVoice() const { return voices_.main; }
  std::span<const AudioVoice> oneShots() const { return voices_.oneShots; }
  // The enabled filters on this object, or null. Found at OnEnable and when a filter is
  // enabled on the object.
  AudioLowPassFilter* lowPassFilter() const;
  AudioHighPassFilter* highPassFilter() const;
  void RefreshFilters();
  void* backendData() const { return playback_.backendData; }
  void SetBackendData(void* data) { playback_.backendData = data; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class AudioSystem;

  // Runtime state; a copy of the source starts with none of it.
  struct Playback {
    PtrBase lowPass;
    PtrBase highPass;
    AudioSystem* system = nullptr;  // set while registered
    int systemIndex = -1;
    void* backendData = nullptr;
    float startTime = 0.0f;  // SetTime while stopped: where the next Play starts

    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) { return *this; }
  };

  // Called by the audio system once a frame: moves on the sources marked sounding (one
  // flag beside each source), with each source's step inlined into the one loop.
  static void AdvanceSounding(std::span<AudioSource* const> sources, std::span<const uint8_t> sounding,
                              float unscaledDelta, bool listenerPaused);
  void Advance(float unscaledDelta, bool listenerPaused);
  // False when the voice has ended.
  bool AdvanceVoice(AudioVoice& voice, float delta, float rate, bool looping);
  [[gnu::noinline]] void AdvanceOneShots(float delta, float rate);
  void StartMain(float delay);
  void StopMain();
  void NotifyStarted(const AudioVoice& voice);
  void NotifyStopped(const AudioVoice& voice);
  // Works out isPlaying() afresh and tells the audio system whether this source has a voice
  // to move on; called by every change of the voices or the pause.
  void NoteSounding();
  void Detach();

  Playback playback_;
};

}  // namespace cw
