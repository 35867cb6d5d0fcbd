#pragma once
// Time: frame and fixed-step timing. Inside FixedUpdate, deltaTime reads the fixed step
// and time reads the fixed-step clock, so per-step code can use them as-is.

namespace cw {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedUnscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float fixedTime();
  static float timeSinceLevelLoad();
  static float realtimeSinceStartup();
  static int frameCount();
  static bool inFixedTimeStep();
};

}  // namespace cw
