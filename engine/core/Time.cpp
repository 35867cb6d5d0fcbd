/*
 * Holds the limiting setters and the derived readings of the running engine's clock, reached
 * through State(), which ends the program by way of NoEngine() when no clock is set.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace cw {

void Time::NoEngine() {
  std::fprintf(stderr, "No engine is running: create a cw::Engine first\n");
  std::abort();
}

void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(seconds, 0.0001f); }
// With timeScale 0.5, a 0.02 step spans 0.04 unscaled seconds; at zero the division is skipped.
float Time::fixedUnscaledDeltaTime() {
  const TimeState& t = State();
  return t.timeScale > 0.0f ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}
void Time::SetTimeScale(float scale) { State().timeScale = std::clamp(scale, 0.0f, 100.0f); }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeSinceLevelLoad() {
  const TimeState& t = State();
  return static_cast<float>((t.inFixedStep ? t.fixedTime : t.time) - t.levelLoadTime);
}

}  // namespace cw
