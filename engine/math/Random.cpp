/*
 * Turns a 32-bit seed into a repeatable stream of numbers, directions and rotations. InitState
 * widens the seed into four state words, NextUInt advances them one step, and the float, range and
 * shape methods all draw through it. They share that one state, so adding or reordering a draw
 * shifts the results that follow.
 */
#include "engine/math/Random.h"

#include "engine/math/Mathf.h"

namespace cw {

namespace {

// Moves the caller's counter on, so two calls in a row on one state give different outputs.
std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::InitState(std::uint32_t seed) {
  std::uint64_t s = seed;
  const std::uint64_t a = SplitMix64(s);
  const std::uint64_t b = SplitMix64(s);
  SetState({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
            static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)});
}

void RandomGenerator::SetState(const State& state) {
  state_ = state;
  // xorshift never leaves the all-zero state.
  if ((state_.x | state_.y | state_.z | state_.w) == 0u) state_.w = 1u;
}

// Mixes the oldest word with the newest; the other three slide down a place, and the result is
// both the new w and the output.
std::uint32_t RandomGenerator::NextUInt() {
  const std::uint32_t t = state_.x ^ (state_.x << 11);
  state_.x = state_.y;
  state_.y = state_.z;
  state_.z = state_.w;
  state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
  return state_.w;
}

float RandomGenerator::value() {
  // 23 bits over 2^23 - 1 steps: exact in a float and reaches both 0 and 1.
  return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

float RandomGenerator::Range(float min, float max) {
  const float t = value();
  // This form gives exactly min at t = 0 and exactly max at t = 1.
  const float r = (1.0f - t) * min + t * max;
  // Rounding could carry the blend just past a bound, and reversed bounds are swapped so Clamp
  // gets them in ascending order.
  return min <= max ? Mathf::Clamp(r, min, max) : Mathf::Clamp(r, max, min);
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Subtracted in 64 bits because max - min can exceed an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto the span without a modulo.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  // For Range(1, 7) the span is 6: a draw of 0x80000000 gives offset 3 and so 4, and the largest
  // draw gives 6.
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

// Equal slices of z cover equal areas of a sphere, so a uniform z and a uniform turn spread the
// points evenly.
Vector3 RandomGenerator::onUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float phi = value() * 2.0f * Mathf::PI;
  const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 RandomGenerator::insideUnitSphere() {
  const Vector3 direction = onUnitSphere();
  // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands at radius
  // 0.5.
  return direction * std::cbrt(value());
}

Vector2 RandomGenerator::insideUnitCircle() {
  const float phi = value() * 2.0f * Mathf::PI;
  // Area grows with the square of the radius, so without the root the points would crowd the
  // centre.
  const float r = std::sqrt(value());
  return {r * std::cos(phi), r * std::sin(phi)};
}

Quaternion RandomGenerator::rotation() {
  // Uniform on the unit 3-sphere from three uniforms.
  const float u1 = value();
  const float a = value() * 2.0f * Mathf::PI;
  const float b = value() * 2.0f * Mathf::PI;
  const float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
  return Quaternion::Normalize({s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)});
}

RandomGenerator& Random::generator() {
  static RandomGenerator shared;
  return shared;
}

}  // namespace cw
