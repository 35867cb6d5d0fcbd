#pragma once
// AudioClip: a sound asset, kept as interleaved float samples. Content makes clips with
// Create and registers them in Resources; components hold them as Ptr<AudioClip>.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace cw {

class AudioClip final : public ScriptableObject {
 public:
  // Null (and an error in the log) for fewer than one channel or a frequency below 1 Hz.
  // A trailing partial frame of samples is dropped.
  static std::unique_ptr<AudioClip> Create(std::string_view name, std::vector<float> samples, int channels,
                                           int frequency);

  // Seconds of sound.
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
  // Sample frames: the count per channel.
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Interleaved, samples() * channels() values.
  std::span<const float> data() const { return data_; }

  std::string_view className() const override { return "AudioClip"; }

 private:
  AudioClip() = default;

  std::vector<float> data_;
  int samples_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace cw
