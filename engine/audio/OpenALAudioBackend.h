#pragma once
// OpenALAudioBackend: plays the audio model through OpenAL Soft.
//
// Every voice (a source's main voice or one of its one-shots) takes a device source from a
// pool made when the back end opens; a voice that finds the pool empty stays silent while
// the model goes on. Each clip becomes one device buffer the first time it plays.
//
// The engine's own rules decide what is heard, so the device's distance model and Doppler
// are off: gain is effectiveVolume() × DistanceAttenuation() (× a one-shot's volumeScale),
// Doppler is worked out here from the positions of the source and the active listener from
// frame to frame (dopplerLevel × spatialBlend), and every device source sits relative to the
// listener. A 2D source (spatialBlend 0) is heard from all around; a 3D one from its
// direction, a blend in between from a spread that narrows as the blend grows. With no
// active listener the ears are at the world origin, looking along +Z.
//
// Low- and high-pass filters go through EFX when the device has it (both at once make a
// band pass); without EFX they are skipped. Resonance has no EFX counterpart and is not
// heard. Halted sources (Pause, the global pause) pause their device sources, and a voice
// that drifts from the model's time by more than a fifth of a second is moved back to it.

#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace cw {

class OpenALAudioBackend final : public AudioBackend {
 public:
  // The default output device, or null (and one line in the log) when none opens.
  static std::unique_ptr<OpenALAudioBackend> OpenDefaultDevice();
  // A loopback device that renders only when asked (RenderSamples): stereo float samples at
  // `frequency`. Null, with the reason in `whyNot`, when the device lacks the loopback
  // extension or the format.
  static std::unique_ptr<OpenALAudioBackend> OpenLoopback(int frequency, std::string* whyNot);

  ~OpenALAudioBackend() override;
  OpenALAudioBackend(const OpenALAudioBackend&) = delete;
  OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

  // Loopback devices only: mixes interleaved stereo frames into `out` (size 2 × frames).
  void RenderSamples(std::span<float> out);
  bool isLoopback() const;
  bool hasFilters() const;
  // Device sources in the pool and how many voices hold one now.
  int poolSize() const;
  int voicesSounding() const;

  void SourceAdded(AudioSource& source) override;
  void SourceRemoved(AudioSource& source) override;
  void VoiceStarted(AudioSource& source, const AudioVoice& voice) override;
  void VoiceStopped(AudioSource& source, const AudioVoice& voice) override;
  void Sync(std::span<AudioSource* const> sources, const AudioListener* listener) override;

  struct Device;

 private:
  explicit OpenALAudioBackend(std::unique_ptr<Device> device);
  std::unique_ptr<Device> device_;
};

// The game's back end when it has a screen: OpenAL on the default device, or null (after one
// line in the log) when no device opens or the game was built without OpenAL. Give the
// result to AudioSystem::SetBackend, which takes null as the null back end.
std::unique_ptr<AudioBackend> CreateOpenALBackend();

}  // namespace cw
