#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace cw {
namespace {
inline TimeState& T() { return Engine::current().time(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& t = T();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
  const TimeState& t = T();
  return t.inFixedStep ? t.fixedDeltaTime : t.unscaledDeltaTime;
}
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::fixedUnscaledDeltaTime() {
  const TimeState& t = T();
  return t.timeScale > 0.0f ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::clamp(scale, 0.0f, 100.0f); }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = std::max(seconds, 0.0001f); }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
  const TimeState& t = T();
  return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeSinceLevelLoad() {
  const TimeState& t = T();
  return static_cast<float>((t.inFixedStep ? t.fixedTime : t.time) - t.levelLoadTime);
}
float Time::realtimeSinceStartup() { return static_cast<float>(T().unscaledTime); }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace cw
