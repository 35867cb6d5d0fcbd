/*
 * Steps the registered particle systems, which it does not own. Each system stores its own place
 * in the list, so leaving takes one swap instead of a search.
 */
#include "engine/render/ParticleSystems.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace cw {

ParticleSystems::~ParticleSystems() {
  // Systems may outlive this object; with the link cleared, their Detach does nothing.
  for (ParticleSystem* system : systems_) {
    system->state_.system = nullptr;
    system->state_.systemIndex = -1;
  }
}

void ParticleSystems::Register(ParticleSystem* system) {
  system->state_.system = this;
  system->state_.systemIndex = static_cast<int>(systems_.size());
  systems_.push_back(system);
}

void ParticleSystems::Unregister(ParticleSystem* system) {
  const auto index = static_cast<size_t>(system->state_.systemIndex);
  // The last entry fills the gap: removing index 1 of 4 moves index 3 to 1. The leaver's index is
  // reset afterwards, because it may itself be the last.
  systems_[index] = systems_.back();
  systems_[index]->state_.systemIndex = static_cast<int>(index);
  systems_.pop_back();
  system->state_.system = nullptr;
  system->state_.systemIndex = -1;
}

void ParticleSystems::AfterLateUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  for (ParticleSystem* system : systems_) {
    if (!system->idle()) system->Simulate(dt);
  }
}

}  // namespace cw
