/*
 * Works out the scalar results that need more than a one-line formula: angle blending, spring
 * damping, even rounding, powers of two, gradient noise and the sRGB curve. The angle routines
 * first reduce a difference to its shortest signed form, then treat it as a plain number, so their
 * results can lie outside 0..360. Noise hashes lattice cells through a permutation table and
 * blends four corner values. Nothing mutable is kept here between calls; the spring's velocity
 * lives in the caller's variable.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace cw {

float Mathf::LerpAngle(float a, float b, float t) {
  // From 350 to 10 the raw difference -340 wraps to 20, so t = 0.5 gives 360 rather than 180.
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Returning target itself keeps the caller's own form of the angle: 350 towards 10 with maxDelta
  // 30 gives 10, not 370.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // Written as a negation so that NaN is turned away along with zero and negative steps; the
  // velocity stays as it was.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap, accurate fit of exp(-x) for the spring's decay over the step.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float finalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the gap caps the speed: maxSpeed 10 and smoothTime 0.5 let the spring feel at most 5
  // units. An infinite maxSpeed leaves the gap whole.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never pass the target: land on it and stop.
  if ((finalTarget - current > 0.0f) == (output > finalTarget)) {
    // Both sides of the test are true when a rising value passes the target, and both false when a
    // falling one reaches or passes it.
    output = finalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Round(float f) {
  // Doubles hold every float exactly, so the fraction test below is exact.
  const double d = f;
  const double lower = std::floor(d);
  const double fraction = d - lower;
  double result = lower;
  // fmod keeps the sign of lower, hence the test against 0 and not 1: -2.5 has lower -3 and
  // remainder -1, so it rounds to -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) result = lower + 1.0;
  return static_cast<float>(result);
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  if (value > (1 << 30)) return 1 << 30;
  // Taking one off first lets exact powers map to themselves: 8 becomes 7, fills to 7 and returns
  // 8, while 9 becomes 8, fills to 15 and returns 16.
  unsigned v = static_cast<unsigned>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  const int next = NextPowerOfTwo(value);
  // True for exact powers and for values above the 2^30 cap.
  if (next <= value) return next;
  const int previous = next >> 1;
  return (value - previous < next - value) ? previous : next;
}

namespace {

// A fixed shuffle of 0..255, repeated once so lattice hashing never needs a wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 256> base{};
  for (int i = 0; i < 256; ++i) base[i] = static_cast<std::uint8_t>(i);
  std::uint32_t state = 0x2545F491u;
  for (int i = 255; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so they are shifted out before the
    // remainder is taken.
    const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
    const std::uint8_t t = base[i];
    base[i] = base[j];
    base[j] = t;
  }
  std::array<std::uint8_t, 512> p{};
  for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
  return p;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without a visible crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

// Integer lattice cell (mod 256) and the offset inside it; safe for any float.
int Cell(float v, float& fraction) {
  const double lower = std::floor(static_cast<double>(v));
  fraction = static_cast<float>(static_cast<double>(v) - lower);
  // Reduced as a double before the cast, since a large float would overflow int; a lower of -1
  // ends up as cell 255.
  int cell = static_cast<int>(std::fmod(lower, 256.0));
  return cell < 0 ? cell + 256 : cell;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  float fx = 0.0f, fy = 0.0f;
  const int xi = Cell(x, fx);
  const int yi = Cell(y, fy);
  const auto& p = kPermutation;
  // The largest index is 255 + 255 + 1 = 511, the table's last entry.
  const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
  const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  const float u = Fade(fx), v = Fade(fy);
  const float bottom = LerpUnclamped(Gradient(aa, fx, fy), Gradient(ba, fx - 1.0f, fy), u);
  const float top = LerpUnclamped(Gradient(ab, fx, fy - 1.0f), Gradient(bb, fx - 1.0f, fy - 1.0f), u);
  // The raw value stays within [-1, 1] for these gradients.
  return Clamp01(0.5f + 0.5f * LerpUnclamped(bottom, top, v));
}

float Mathf::GammaToLinearSpace(float value) {
  // The straight piece near black also keeps negative input away from pow.
  if (value <= 0.04045f) return value / 12.92f;
  return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
  if (value <= 0.0031308f) return value * 12.92f;
  return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace cw
