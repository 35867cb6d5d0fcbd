#include "content/vehicle/VehicleParticles.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace cw::content {
namespace {

struct SparkFigures {
  std::string_view name;
  float duration, lifetime, speed, size, gravity, rate, coneAngle;
  int maxParticles;
  Color color;
};

// Contact sparks fly fast and far from one point; scratch sparks are a low spray that the
// vehicle keeps replaying while the scrape lasts. The vehicle sets the rate from the impact.
constexpr SparkFigures kContact{kContactParticlesName, 0.15f, 0.45f, 7.0f, 0.05f, 1.0f, 120.0f, 70.0f, 48,
                                {1.0f, 0.78f, 0.32f, 1.0f}};
constexpr SparkFigures kScratch{kScratchParticlesName, 0.3f, 0.25f, 3.0f, 0.03f, 0.6f, 80.0f, 80.0f, 64,
                                {1.0f, 0.55f, 0.18f, 1.0f}};

GameObject* Build(const SparkFigures& f) {
  GameObject* root = GameObject::CreateTemplate(f.name);
  auto* system = root->AddComponent<ParticleSystem>();
  system->main.duration = f.duration;
  system->main.loop = false;
  system->main.playOnAwake = false;
  system->main.startLifetime = f.lifetime;
  system->main.startSpeed = f.speed;
  system->main.startSize = f.size;
  system->main.startColor = f.color;
  system->main.gravityModifier = f.gravity;
  system->main.maxParticles = f.maxParticles;
  // Sparks stay where they were thrown when the vehicle moves on.
  system->main.simulationSpace = ParticleSystemSimulationSpace::World;
  system->emission.rateOverTime = f.rate;
  system->shape.angle = f.coneAngle;
  root->AddComponent<ParticleSystemRenderer>();
  return root;
}

// A template lives in its engine's template scene; a new engine (a fresh run) builds anew.
GameObject* Cached(Ptr<GameObject>& kept, const SparkFigures& f) {
  if (!Engine::currentOrNull()) return nullptr;
  if (!kept) kept = Build(f);
  return kept.get();
}

}  // namespace

GameObject* ContactParticlesTemplate() {
  static Ptr<GameObject> kept;
  return Cached(kept, kContact);
}

GameObject* ScratchParticlesTemplate() {
  static Ptr<GameObject> kept;
  return Cached(kept, kScratch);
}

}  // namespace cw::content
