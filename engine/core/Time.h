#pragma once
// Time: frame and fixed-step timing. Inside FixedUpdate, deltaTime reads the fixed step
// and time reads the fixed-step clock, so per-step code can use them as-is. The readings
// are inline: the running engine publishes its clock here.

namespace cw {

// The running engine's clock (Engine::time()).
struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double fixedUnscaledTime = 0.0;
  double levelLoadTime = 0.0;
  double accumulator = 0.0;
  int frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
  }
  static float unscaledDeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.unscaledDeltaTime;
  }
  static float fixedDeltaTime() { return State().fixedDeltaTime; }
  static void SetFixedDeltaTime(float seconds);
  static float fixedUnscaledDeltaTime();
  static float timeScale() { return State().timeScale; }
  static void SetTimeScale(float scale);
  static float maximumDeltaTime() { return State().maximumDeltaTime; }
  static void SetMaximumDeltaTime(float seconds);
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedTime : t.time;
  }
  static float unscaledTime() { return static_cast<float>(State().unscaledTime); }
  static float fixedTime() { return static_cast<float>(State().fixedTime); }
  static float timeSinceLevelLoad();
  static float realtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }
  static int frameCount() { return State().frameCount; }
  static bool inFixedTimeStep() { return State().inFixedStep; }

 private:
  friend class Engine;
  static TimeState& State() {
    if (!state_) NoEngine();
    return *state_;
  }
  [[noreturn]] static void NoEngine();
  static inline TimeState* state_ = nullptr;  // set while an engine runs
};

}  // namespace cw
