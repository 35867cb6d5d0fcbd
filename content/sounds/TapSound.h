#pragma once
// The menu buttons' tap, synthesized: a short wooden click with a soft tone under it.

#include <memory>

namespace cw {
class AudioClip;
}

namespace cw::content {

std::unique_ptr<AudioClip> SynthesizeTapSound();
// Registers the clip under the path the menu kit's buttons load it from.
void RegisterTapSound();

}  // namespace cw::content
