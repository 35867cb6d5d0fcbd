#pragma once
// The game's two states of the clock and the sound, shared by the menus, the story and the
// challenges: running, or held behind a pause or result panel.

namespace cw::flow {

// Time scale 1 and sound un-paused: a scene never stays frozen by the one before it.
void ResumeTimeAndSound();
// Time scale 0 and sound paused: a pause or result panel holds the scene behind it.
void FreezeTimeAndSound();

}  // namespace cw::flow
