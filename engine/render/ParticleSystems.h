#pragma once
// ParticleSystems: steps every enabled particle system once a frame, after LateUpdate, on
// scaled frame time (a frozen scene freezes its dust), passing over idle ones (no particle
// alive, nothing to emit). Systems join when enabled.

#include <span>
#include <vector>

#include "engine/core/Engine.h"

namespace cw {

class ParticleSystem;

class ParticleSystems final : public EngineSubsystem {
 public:
  ~ParticleSystems() override;
  std::span<ParticleSystem* const> systems() const { return systems_; }
  void AfterLateUpdate() override;

 private:
  friend class ParticleSystem;
  void Register(ParticleSystem* system);
  void Unregister(ParticleSystem* system);

  std::vector<ParticleSystem*> systems_;
};

}  // namespace cw
