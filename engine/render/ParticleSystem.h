#pragma once
// ParticleSystem: a CPU particle emitter (dust, smoke, sparks). Particles live in a pool of
// `main.maxParticles` made once, so stepping never allocates. The ParticleSystems subsystem
// steps every enabled system that is not idle once a frame; the render back end draws
// `particles()`.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace cw {

class ParticleSystems;

enum class ParticleSystemSimulationSpace { Local, World };
inline constexpr std::string_view kParticleSystemSimulationSpaceNames[] = {"Local", "World"};
constexpr std::span<const std::string_view> EnumNames(ParticleSystemSimulationSpace) {
  return kParticleSystemSimulationSpaceNames;
}

// The velocity with the remaining lifetime, then the position with the start lifetime: a
// step works on each pair as one group of four floats.
struct Particle {
  Vector3 velocity;
  float remainingLifetime = 0.0f;  // seconds
  Vector3 position;                // in the simulation space
  float startLifetime = 0.0f;      // seconds
  float size = 1.0f;
  Color color = Color::white;
};

class ParticleSystem final : public Component {
  CW_COMPONENT(ParticleSystem)

 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    void VisitFields(FieldVisitor& v);
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second while playing
    void VisitFields(FieldVisitor& v);
  };
  // Particles leave along the object's forward axis, spread in a cone of this half-angle.
  struct ShapeModule {
    float angle = 25.0f;
    void VisitFields(FieldVisitor& v);
  };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);  // settings only: a copy starts without particles
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;

  void Play();
  // Stops emitting; with `clear` the live particles go too, otherwise they live out their time.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now (as many as the pool has room for).
  void Emit(int count);
  bool isPlaying() const { return state_.playing; }
  // Playing, or particles still alive.
  bool IsAlive() const { return state_.playing || state_.alive > 0; }
  // Nothing to step: no live particle, and nothing to emit or to time (stopped, or looping
  // with its emission off). A step would change nothing.
  bool idle() const {
    return state_.alive == 0 && (!state_.playing || (main.loop && !(emission.enabled && emission.rateOverTime > 0.0f)));
  }
  int particleCount() const { return state_.alive; }
  std::span<const Particle> particles() const { return {state_.pool.data(), static_cast<size_t>(state_.alive)}; }

  // Advances by `dt` seconds: emission, motion, ageing. Called by the subsystem.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class ParticleSystems;
  struct State {
    std::vector<Particle> pool;
    int alive = 0;
    float time = 0.0f;
    float emitCarry = 0.0f;  // fraction of a particle owed from earlier steps
    bool playing = false;
    ParticleSystems* system = nullptr;
    int systemIndex = -1;
    RandomGenerator random;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  void EnsurePool();
  void Detach();

  State state_;
};

}  // namespace cw
