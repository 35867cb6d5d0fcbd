#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"

namespace cw {

// A small, fast, repeatable random number generator (xorshift128, seeded through splitmix).
// Each system that must repeat independently of the others can own one.
class RandomGenerator {
 public:
  struct State {
    std::uint32_t x, y, z, w;
  };

  explicit RandomGenerator(std::uint32_t seed = kDefaultSeed) { InitState(seed); }

  static constexpr std::uint32_t kDefaultSeed = 0x000C0B1Eu;

  void InitState(std::uint32_t seed);
  State state() const { return state_; }
  void SetState(const State& state);

  std::uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  float value();
  // Uniform between the two bounds, both included; either order.
  float Range(float min, float max);
  // Uniform in [min, max); min when max <= min.
  int Range(int min, int max);
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();
  // Uniformly distributed over all rotations.
  Quaternion rotation();

 private:
  State state_{};
};

// The game's shared generator. Its fixed default seed makes every run repeat; tests and
// replays reseed it with InitState.
struct Random {
  static RandomGenerator& generator();
  static void InitState(std::uint32_t seed) { generator().InitState(seed); }
  static RandomGenerator::State state() { return generator().state(); }
  static void SetState(const RandomGenerator::State& s) { generator().SetState(s); }
  static float value() { return generator().value(); }
  static float Range(float min, float max) { return generator().Range(min, max); }
  static int Range(int min, int max) { return generator().Range(min, max); }
  static Vector3 insideUnitSphere() { return generator().insideUnitSphere(); }
  static Vector3 onUnitSphere() { return generator().onUnitSphere(); }
  static Vector2 insideUnitCircle() { return generator().insideUnitCircle(); }
  static Quaternion rotation() { return generator().rotation(); }
};

}  // namespace cw
