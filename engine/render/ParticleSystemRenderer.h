#pragma once
// ParticleSystemRenderer: draws the particles of the ParticleSystem on its object.

#include "engine/render/Renderer.h"

namespace cw {

class ParticleSystemRenderer final : public Renderer {
  CW_COMPONENT(ParticleSystemRenderer)

 public:
  // The box around the live particles (a point box at the object without any).
  Bounds bounds() const override;
  void VisitFields(FieldVisitor& v) override {}
};

}  // namespace cw
