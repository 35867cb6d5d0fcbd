#pragma once
// The story's spoken lines as real speech: each line is synthesized with espeak-ng the first
// time a scene asks for it and kept as a clip for the rest of the run, so building the story
// again costs nothing. Without the synthesizer (its data missing) a line is silence of about
// its reading time, with one warning, and its subtitle still shows.

#include <string_view>

namespace cw {
class AudioClip;
}

namespace cw::content::story {

// The clip of `line`, spoken; kept under "Speech/<key>" in the resources.
AudioClip* SpokenClip(std::string_view key, std::string_view line);

}  // namespace cw::content::story
