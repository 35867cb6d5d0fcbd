/*
 * Builds clips from raw samples, turning away a channel count or frequency that the frame count
 * and length() could not divide by.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

namespace cw {

std::unique_ptr<AudioClip> AudioClip::Create(std::string_view name, std::vector<float> samples, int channels,
                                             int frequency) {
  if (channels < 1 || frequency < 1) {
    Debug::LogError(Str("AudioClip '", name, "' needs at least one channel and a positive frequency (got ", channels,
                        " channels at ", frequency, " Hz)"));
    return nullptr;
  }
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->SetName(name);
  // Whole frames only: 7 values at 2 channels make 3 frames, and the resize then cuts the vector
  // to 6.
  clip->samples_ = static_cast<int>(samples.size() / static_cast<size_t>(channels));
  samples.resize(static_cast<size_t>(clip->samples_) * static_cast<size_t>(channels));
  clip->data_ = std::move(samples);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

}  // namespace cw
