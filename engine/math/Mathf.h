#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

namespace cw {

// Scalar helpers shared by the whole game: clamping, interpolation, angle arithmetic,
// damping, rounding and a little noise. Angles are in degrees unless a name says otherwise.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal float: unlike the denormal minimum it survives flush-to-zero on phones.
  static constexpr float Epsilon = std::numeric_limits<float>::min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
  static constexpr int Abs(int value) { return value < 0 ? -value : value; }
  // Sign(0) is 1.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // The list forms return 0 for an empty list.
  static constexpr float Min(std::initializer_list<float> values) { return Pick(values, true); }
  static constexpr int Min(std::initializer_list<int> values) { return Pick(values, true); }
  static constexpr float Max(std::initializer_list<float> values) { return Pick(values, false); }
  static constexpr int Max(std::initializer_list<int> values) { return Pick(values, false); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to 0..1; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  static float LerpAngle(float a, float b, float t);
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // Critically damped spring towards target; velocity carries the state between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float deltaTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // t wrapped into [0, length].
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  // Shortest signed difference from current to target, in [-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
  }
  static constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  // Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the FPU rounding mode.
  static float Round(float f);
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  static int RoundToInt(float f) { return static_cast<int>(Round(f)); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

  // Zero and negative values are not powers of two. NextPowerOfTwo is the smallest power of two
  // at or above value (1 for value <= 1, capped at 2^30); ClosestPowerOfTwo breaks ties upwards.
  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  static int NextPowerOfTwo(int value);
  static int ClosestPowerOfTwo(int value);

  // Deterministic 2D gradient noise in [0, 1], 0.5 at every integer lattice point.
  static float PerlinNoise(float x, float y);

  // sRGB transfer curve, one channel in 0..1.
  static float GammaToLinearSpace(float value);
  static float LinearToGammaSpace(float value);

 private:
  template <class T>
  static constexpr T Pick(std::initializer_list<T> values, bool smallest) {
    if (values.size() == 0) return T(0);
    T best = *values.begin();
    for (T v : values) {
      if (smallest ? v < best : v > best) best = v;
    }
    return best;
  }
};

}  // namespace cw
