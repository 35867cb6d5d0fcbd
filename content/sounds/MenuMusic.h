#pragma once
// The menu music, synthesized: a gentle looping tune of a few bars.

#include <memory>

namespace cw {
class AudioClip;
}

namespace cw::content {

inline constexpr const char* kMenuMusicPath = "Sounds/MenuMusic";

std::unique_ptr<AudioClip> SynthesizeMenuMusic();
// The shipped clip, made once and kept in the resources.
AudioClip* MenuMusicClip();

}  // namespace cw::content
