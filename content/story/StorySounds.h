#pragma once
// The story's own sound effects, synthesized once: the coach's horn, the doors' hiss and the
// fuel pump's meter tick.

namespace cw {
class AudioClip;
}

namespace cw::content::story {

AudioClip* HornClip();
AudioClip* DoorClip();
AudioClip* PumpTickClip();

}  // namespace cw::content::story
