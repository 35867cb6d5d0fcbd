#pragma once
// What the render system's files share: the sprite quad budget and the uniform helpers of the
// mesh and sprite shaders.

#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/backend/Gl.h"

namespace cw::render::detail {

// Particle, trail and flare quads per camera and frame, at most.
inline constexpr int kMaxSpriteQuads = 16384;

inline void SetUniform(int location, const Color& c) { gl.Uniform3f(location, c.r, c.g, c.b); }

inline int FogModeOf(const RenderEnvironment& env) {
  return !env.fog ? 0 : env.fogMode == FogMode::Linear ? 1 : env.fogMode == FogMode::Exponential ? 2 : 3;
}

}  // namespace cw::render::detail
