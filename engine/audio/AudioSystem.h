#pragma once
// AudioSystem: the engine's audio. It keeps the enabled audio sources, advances their
// voices after LateUpdate on unscaled time, and hands them to the back end. Sources make
// it (Engine::GetOrAddSubsystem) when they are first enabled; it starts with the null
// back end.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"

namespace cw {

class AudioBackend;
class AudioSource;

class AudioSystem final : public EngineSubsystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Replaces the back end (null: the null back end). The new one hears of every enabled
  // source and of the voices already sounding.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() const { return *backend_; }

  std::span<AudioSource* const> sources() const { return sources_; }

  void AfterLateUpdate() override;

 private:
  friend class AudioSource;
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  void Announce(AudioSource& source);

  std::vector<AudioSource*> sources_;
  // Beside each source: whether it has a voice to move on (playing and not paused). The
  // frame's pass reads only this for the many sources that sound nothing, and never
  // touches them.
  std::vector<uint8_t> sounding_;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace cw
