/*
 * Sets the global time scale and audio pause together, so neither changes without the other.
 */
#include "game/flow/TimeAndSound.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

namespace cw::flow {

void ResumeTimeAndSound() {
  Time::SetTimeScale(1.0f);
  AudioListener::SetPause(false);
}

void FreezeTimeAndSound() {
  Time::SetTimeScale(0.0f);
  AudioListener::SetPause(true);
}

}  // namespace cw::flow
