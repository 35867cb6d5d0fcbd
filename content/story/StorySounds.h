#pragma once
// The story's own sound effects, synthesized once: the coach's horn and the doors' hiss.

namespace cw {
class AudioClip;
}

namespace cw::content::story {

AudioClip* HornClip();
AudioClip* DoorClip();

}  // namespace cw::content::story
