#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystems.h"

namespace cw {

CW_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr Vector3 kGravity(0.0f, -9.81f, 0.0f);

static_assert(sizeof(Vector3) == 3 * sizeof(float));
static_assert(offsetof(Particle, remainingLifetime) == offsetof(Particle, velocity) + sizeof(Vector3));
static_assert(offsetof(Particle, position) == offsetof(Particle, remainingLifetime) + sizeof(float));
static_assert(offsetof(Particle, startLifetime) == offsetof(Particle, position) + sizeof(Vector3));

// One step of one particle: it ages by dt and, still alive, falls and moves (velocity first,
// then position, as semi-implicit Euler does). False when its time is up.
#if defined(__SSE2__)
// Four lanes at a time: velocity and remaining lifetime take the fall and -dt in one add
// (lifetime - dt is lifetime + -dt exactly), position and start lifetime the velocity × dt
// with the fourth lane's product cleared (x + 0 is x). The same operations lane by lane as
// the plain form below, so the same results to the bit.
struct ParticleStep {
  __m128 fallAndAge;  // fall x, y, z and -dt
  __m128 dt;
  __m128 xyz;  // all ones in x, y and z, zero in the fourth lane

  ParticleStep(const Vector3& fall, float step)
      : fallAndAge(_mm_setr_ps(fall.x, fall.y, fall.z, -step)),
        dt(_mm_set1_ps(step)),
        xyz(_mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0))) {}
  bool operator()(Particle& p) const {
    const __m128 velocity = _mm_add_ps(_mm_loadu_ps(&p.velocity.x), fallAndAge);
    if (_mm_cvtss_f32(_mm_shuffle_ps(velocity, velocity, _MM_SHUFFLE(3, 3, 3, 3))) <= 0.0f) return false;
    _mm_storeu_ps(&p.velocity.x, velocity);
    const __m128 moved = _mm_and_ps(_mm_mul_ps(velocity, dt), xyz);
    _mm_storeu_ps(&p.position.x, _mm_add_ps(_mm_loadu_ps(&p.position.x), moved));
    return true;
  }
};
#else
struct ParticleStep {
  Vector3 fall;
  float dt;

  ParticleStep(const Vector3& fall, float step) : fall(fall), dt(step) {}
  bool operator()(Particle& p) const {
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0.0f) return false;
    p.velocity += fall;
    p.position += p.velocity * dt;
    return true;
  }
};
#endif
}  // namespace

void ParticleSystem::MainModule::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, duration);
  CW_FIELD(v, loop);
  CW_FIELD(v, playOnAwake);
  CW_FIELD(v, startLifetime);
  CW_FIELD(v, startSpeed);
  CW_FIELD(v, startSize);
  CW_FIELD(v, startColor);
  CW_FIELD(v, gravityModifier);
  CW_FIELD(v, maxParticles);
  CW_FIELD(v, simulationSpace);
}

void ParticleSystem::EmissionModule::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, enabled);
  CW_FIELD(v, rateOverTime);
}

void ParticleSystem::ShapeModule::VisitFields(FieldVisitor& v) { CW_FIELD(v, angle); }

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main(other.main), emission(other.emission), shape(other.shape) {}

ParticleSystem::~ParticleSystem() { Detach(); }

void ParticleSystem::OnEnable() {
  if (!state_.system) Engine::current().GetOrAddSubsystem<ParticleSystems>().Register(this);
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Detach(); }

void ParticleSystem::Detach() {
  if (state_.system) state_.system->Unregister(this);
}

void ParticleSystem::EnsurePool() {
  const auto capacity = static_cast<size_t>(Mathf::Max(main.maxParticles, 0));
  if (state_.pool.size() != capacity) {
    state_.pool.resize(capacity);
    state_.alive = Mathf::Min(state_.alive, static_cast<int>(capacity));
  }
}

void ParticleSystem::Play() {
  EnsurePool();
  if (!state_.playing) {
    state_.time = 0.0f;
    state_.emitCarry = 0.0f;
  }
  state_.playing = true;
}

void ParticleSystem::Stop(bool clear) {
  state_.playing = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { state_.alive = 0; }

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;  // most steps of a slow emitter owe no whole particle yet
  EnsurePool();
  const Transform* t = transform();
  const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
  const Quaternion rotation = world ? t->rotation() : Quaternion::identity;
  const Vector3 origin = world ? t->position() : Vector3::zero;
  const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
  const int capacity = static_cast<int>(state_.pool.size());
  for (int i = 0; i < count && state_.alive < capacity; ++i) {
    const Vector2 disc = state_.random.insideUnitCircle() * spread;
    const Vector3 direction = rotation * Vector3(disc.x, disc.y, 1.0f).normalized();
    Particle& p = state_.pool[static_cast<size_t>(state_.alive++)];
    p.position = origin;
    p.velocity = direction * main.startSpeed;
    p.startLifetime = main.startLifetime;
    p.remainingLifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (state_.playing) {
    state_.time += dt;
    const bool emitting = main.loop || state_.time <= main.duration;
    if (!emitting) state_.playing = false;
    if (emitting && emission.enabled && emission.rateOverTime > 0.0f) {
      state_.emitCarry += emission.rateOverTime * dt;
      const int due = static_cast<int>(state_.emitCarry);
      state_.emitCarry -= static_cast<float>(due);
      Emit(due);
    }
  }
  const ParticleStep step(kGravity * (main.gravityModifier * dt), dt);
  Particle* p = state_.pool.data();
  Particle* end = p + state_.alive;
  while (p != end) {
    if (step(*p)) {
      ++p;
    } else {
      *p = *--end;  // the last one takes the slot
    }
  }
  state_.alive = static_cast<int>(end - state_.pool.data());
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, main);
  CW_FIELD(v, emission);
  CW_FIELD(v, shape);
}

}  // namespace cw
