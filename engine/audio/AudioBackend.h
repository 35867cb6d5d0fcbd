#pragma once
// AudioBackend: what turns the audio model into sound (OpenAL, a wave file, nothing).
// The model is the truth; the back end follows it. It hears of a source's lifetime and of
// each voice starting and stopping as they happen, and once a frame, after the voices
// advanced, it gets every enabled source to bring gains, pitch, positions, filters and the
// halted state (Pause and the global pause) up to date.
//
// A source gives the back end its settings as fields, its voices (mainVoice, oneShots, each
// with an id that changes with every start), effectiveVolume(), DistanceAttenuation(),
// isHalted(), its filters, and a slot for the back end's own data (SetBackendData).
// effectiveVolume() already includes the listener's master volume.

#include <span>

namespace cw {

class AudioSource;
class AudioListener;
struct AudioVoice;

class AudioBackend {
 public:
  virtual ~AudioBackend();

  // A source was enabled (make its device sources) or disabled or destroyed (free them).
  virtual void SourceAdded(AudioSource& source) {}
  virtual void SourceRemoved(AudioSource& source) {}
  // A voice starts sounding from voice.time: Play, a one-shot, the end of a PlayDelayed
  // wait, or a seek while it plays (the same id again).
  virtual void VoiceStarted(AudioSource& source, const AudioVoice& voice) {}
  // A started voice ends: Stop, the end of a clip that does not loop, the source disabled.
  virtual void VoiceStopped(AudioSource& source, const AudioVoice& voice) {}
  // Once a frame: the enabled sources and the active listener (null when there is none).
  virtual void Sync(std::span<AudioSource* const> sources, const AudioListener* listener) = 0;
};

}  // namespace cw
