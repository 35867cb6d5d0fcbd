/*
 * Builds a world box that starts as a point at the object and grows by one cube per live particle,
 * so it contains the object's own position even when the particles have drifted away.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace cw {

CW_REGISTER_COMPONENT(ParticleSystemRenderer);

Bounds ParticleSystemRenderer::bounds() const {
  const Transform* t = transform();
  Bounds box(t->position(), Vector3::zero);
  const ParticleSystem* system = GetComponent<ParticleSystem>();
  if (!system) return box;
  const bool world = system->main.simulationSpace == ParticleSystemSimulationSpace::World;
  for (const Particle& p : system->particles()) {
    // World-space particles are stored where they are drawn; local ones still need the object's
    // transform, which does not scale their size here.
    const Vector3 at = world ? p.position : t->TransformPoint(p.position);
    box.Encapsulate(Bounds(at, Vector3::one * p.size));
  }
  return box;
}

}  // namespace cw
