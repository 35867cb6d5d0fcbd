/*
 * Ignores the frame's sync, so the model advances without any output.
 */
#include "engine/audio/NullAudioBackend.h"

namespace cw {

void NullAudioBackend::Sync(std::span<AudioSource* const> sources, const AudioListener* listener) {}

}  // namespace cw
