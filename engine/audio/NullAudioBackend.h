#pragma once
// NullAudioBackend: plays nothing. Headless runs and tests use it, and the game falls back
// to it when there is no sound device; the audio model runs the same either way.

#include "engine/audio/AudioBackend.h"

namespace cw {

class NullAudioBackend final : public AudioBackend {
 public:
  void Sync(std::span<AudioSource* const> sources, const AudioListener* listener) override;
};

}  // namespace cw
