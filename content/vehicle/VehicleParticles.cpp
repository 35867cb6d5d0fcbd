#include "content/vehicle/VehicleParticles.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace cw::content {
namespace {

struct SparkFigures {
  std::string_view name;
  float durationS = 0.0f;  // one burst
  float lifetimeS = 0.0f;  // of a spark
  float speedMps = 0.0f;
  float sizeM = 0.0f;
  float gravity = 0.0f;       // share of the world's gravity on a spark
  float ratePerS = 0.0f;      // until the vehicle sets it from the impact
  float coneAngleDeg = 0.0f;  // of the spray
  int maxParticles = 0;
  Color color;
};

// Contact sparks fly fast and far from one point; scratch sparks are a low spray that the
// vehicle keeps replaying while the scrape lasts. The vehicle sets the rate from the impact.
constexpr SparkFigures kContact{.name = kContactParticlesName, .durationS = 0.15f, .lifetimeS = 0.45f,
                                .speedMps = 7.0f, .sizeM = 0.05f, .gravity = 1.0f, .ratePerS = 120.0f,
                                .coneAngleDeg = 70.0f, .maxParticles = 48, .color = {1.0f, 0.78f, 0.32f, 1.0f}};
constexpr SparkFigures kScratch{.name = kScratchParticlesName, .durationS = 0.3f, .lifetimeS = 0.25f,
                                .speedMps = 3.0f, .sizeM = 0.03f, .gravity = 0.6f, .ratePerS = 80.0f,
                                .coneAngleDeg = 80.0f, .maxParticles = 64, .color = {1.0f, 0.55f, 0.18f, 1.0f}};

GameObject* Build(const SparkFigures& f) {
  GameObject* root = GameObject::CreateTemplate(f.name);
  auto* system = root->AddComponent<ParticleSystem>();
  system->main.duration = f.durationS;
  system->main.loop = false;
  system->main.playOnAwake = false;
  system->main.startLifetime = f.lifetimeS;
  system->main.startSpeed = f.speedMps;
  system->main.startSize = f.sizeM;
  system->main.startColor = f.color;
  system->main.gravityModifier = f.gravity;
  system->main.maxParticles = f.maxParticles;
  // Sparks stay where they were thrown when the vehicle moves on.
  system->main.simulationSpace = ParticleSystemSimulationSpace::World;
  system->emission.rateOverTime = f.ratePerS;
  system->shape.angle = f.coneAngleDeg;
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
