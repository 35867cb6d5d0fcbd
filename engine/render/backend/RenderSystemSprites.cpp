// Particles, trails and lens flares: camera-facing quads built on the CPU each frame, one draw
// for the alpha-blended ones and one for the additive ones.

#include "engine/render/backend/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ParticleSystems.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/backend/RenderSystemDetail.h"

namespace cw::render {

using detail::FogModeOf;
using detail::kMaxSpriteQuads;
using detail::SetUniform;

// Keeps one ring buffer per trail, keyed by instance ID: first is the oldest point, count the
// number held, and points and times share their slots. BuildSprites reads these rings to make the
// ribbons, so a point reaches this frame's ribbon only if this has run before it. Expiry comes
// before the emitting test, which lets a trail that has stopped emitting go on shortening until it
// is empty.
void RenderSystem::RecordTrails() {
  const float now = Time::time();
  for (const TrailRenderer* trail : TrailRenderer::all()) {
    TrailState& state = trails_[trail->GetInstanceID()];
    state.lastFrame = frameNumber_;
    // A changed clear counter empties the ring. Resetting count is enough, since slots are only
    // read within count of first.
    if (state.clearCount != trail->clearCount()) {
      state.clearCount = trail->clearCount();
      state.count = 0;
    }
    // Times grow from first onwards, so expiry can stop at the first point still young enough.
    while (state.count > 0 && now - state.times[state.first] > trail->time) {
      state.first = (state.first + 1) % TrailState::kCapacity;
      --state.count;
    }
    if (!trail->emitting || !trail->gameObject()->activeInHierarchy()) continue;
    const Vector3 at = trail->transform()->position();
    if (state.count > 0) {
      // Indices wrap: if the capacity were 8, with first 6 and count 3, the newest point would be
      // in slot (6 + 3 - 1) % 8 = 0 and the next one would go to slot 1.
      const int last = (state.first + state.count - 1) % TrailState::kCapacity;
      // The floor of 0.001 keeps a trail standing still from filling its ring with coincident
      // points, even when its minimum distance is zero.
      if ((state.points[last] - at).magnitude() < std::max(trail->minVertexDistance, 0.001f)) continue;
    }
    // A full ring gives up its oldest point, so a long trail loses its tail rather than its newest
    // position.
    if (state.count == TrailState::kCapacity) {
      state.first = (state.first + 1) % TrailState::kCapacity;
      --state.count;
    }
    const int slot = (state.first + state.count) % TrailState::kCapacity;
    state.points[slot] = at;
    state.times[slot] = now;
    ++state.count;
  }
}

// Here right and up are half extents, already scaled by the caller, not unit axes. The corners go
// lower left, upper left, upper right, lower right, the same way round as the ribbon quads,
// because DrawSprites draws both through one index buffer. The shape values run from -1 to 1 and
// let the fragment shader cut a soft disc out of the quad.
void RenderSystem::AddSprite(std::vector<SpriteVertex>& out, const Vector3& centre, const Vector3& right,
                             const Vector3& up, float exponent, const Color& c) {
  const Color32 bytes(c);
  const std::uint8_t r = bytes.r, g = bytes.g, b = bytes.b, a = bytes.a;
  const Vector3 corners[4] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
  const float shape[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (int k = 0; k < 4; ++k) {
    out.push_back({corners[k].x, corners[k].y, corners[k].z, shape[k][0], shape[k][1], exponent, r, g, b, a});
  }
}

// Refills both vertex lists from scratch, four vertices per quad, for DrawSprites to upload.
// Particles go in first, then trails, then flares, and each goes to the list its blending needs.
// The budget limits particles alone; DrawSprites caps the total.
void RenderSystem::BuildSprites(const Camera& camera, int particleBudget) {
  alphaSprites_.clear();
  additiveSprites_.clear();
  const Transform* ct = camera.transform();
  const Vector3 eye = ct->position(), right = ct->right(), up = ct->up(), forward = ct->forward();
  const int mask = camera.cullingMask;
  const auto layerBit = [](const Component* c) { return 1 << (c->gameObject()->layer() & 31); };

  // Particles: the nearest systems get the budget first; the alpha-blended ones are laid down
  // farthest first, so nearer smoke covers farther smoke.
  spriteOrder_.clear();
  if (const auto* systems = Engine::current().FindSubsystem<ParticleSystems>()) {
    for (const ParticleSystem* system : systems->systems()) {
      if (system->particleCount() == 0 || !(mask & layerBit(system))) continue;
      const auto* renderer = system->GetComponent<ParticleSystemRenderer>();
      if (!renderer || !renderer->enabled() || !system->gameObject()->activeInHierarchy()) continue;
      spriteOrder_.emplace_back((system->transform()->position() - eye).sqrMagnitude(), system);
    }
  }
  std::sort(spriteOrder_.begin(), spriteOrder_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The sort put the nearest system first, so it is served first. With a budget of 1000, a near
  // system of 600 particles gets all 600 and a farther one of 700 gets the remaining 400; anything
  // beyond them gets 0 and is skipped below.
  int remaining = std::min(particleBudget, kMaxSpriteQuads);
  for (auto& [key, entry] : spriteOrder_) {
    const auto* system = static_cast<const ParticleSystem*>(entry);
    const int take = std::min(system->particleCount(), remaining);
    remaining -= take;
    key = static_cast<float>(take);  // from here on: how many of its particles are drawn
  }
  // Walking the ascending order backwards gives farthest first. The order is by whole system:
  // particles within one keep their stored order.
  for (auto it = spriteOrder_.rbegin(); it != spriteOrder_.rend(); ++it) {
    const auto* system = static_cast<const ParticleSystem*>(it->second);
    const int take = static_cast<int>(it->first);
    if (take <= 0) continue;
    const auto* renderer = system->GetComponent<ParticleSystemRenderer>();
    const Material* material = renderer->sharedMaterial.get();
    const Color tint = material ? material->color : Color::white;
    auto& out = material && material->additive ? additiveSprites_ : alphaSprites_;
    const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform* t = system->transform();
    const std::span<const Particle> particles = system->particles();
    for (int i = 0; i < take; ++i) {
      const Particle& p = particles[static_cast<size_t>(i)];
      // Only the position goes through the transform; the particle's size is used as it is, so
      // scaling the object spreads local particles without enlarging them.
      const Vector3 at = local ? t->TransformPoint(p.position) : p.position;
      const float half = p.size * 0.5f;
      // The last fifth of a particle's life fades it out rather than popping it.
      Color colour = p.color * tint;
      // With a start lifetime of 5 seconds the fade begins at 1 second left, and at 0.5 seconds
      // alpha is halved. A zero start lifetime skips the division and the fade.
      if (p.startLifetime > 0.0f) colour.a *= std::clamp(p.remainingLifetime / (0.2f * p.startLifetime), 0.0f, 1.0f);
      AddSprite(out, at, right * half, up * half, 1.0f, colour);
    }
    stats_.particles += take;
  }

  // Trails: a ribbon through the recorded points, turned to face the camera along its length.
  for (const TrailRenderer* trail : TrailRenderer::all()) {
    if (!(mask & layerBit(trail)) || !trail->gameObject()->activeInHierarchy()) continue;
    const auto found = trails_.find(trail->GetInstanceID());
    // A ribbon needs two points to have a segment; a trail with no recorded state is passed over
    // too.
    if (found == trails_.end() || found->second.count < 2) continue;
    const TrailState& state = found->second;
    const Material* material = trail->sharedMaterial.get();
    const Color tint = material ? material->color : Color::white;
    auto& out = material && material->additive ? additiveSprites_ : alphaSprites_;
    // The floor on life keeps the age division below finite for a trail whose time is zero.
    const float now = Time::time(), life = std::max(trail->time, 0.0001f), half = trail->widthMultiplier * 0.5f;
    const auto point = [&](int i) { return state.points[(state.first + i) % TrailState::kCapacity]; };
    // Half the ribbon's width at point i, at right angles both to the path and to the line to the
    // eye. The direction runs from the previous point to the next, clamped at the ends, so
    // neighbouring segments meet in one shared edge. When the path points straight at the eye the
    // cross product vanishes, and the camera's right axis stands in for it.
    const auto side = [&](int i) {
      const Vector3 along = point(std::min(i + 1, state.count - 1)) - point(std::max(i - 1, 0));
      const Vector3 across = Vector3::Cross(along, eye - point(i));
      const float length = across.magnitude();
      return length > 1e-6f ? across * (half / length) : right * half;
    };
    const auto colourAt = [&](int i) {
      const float age = std::clamp((now - state.times[(state.first + i) % TrailState::kCapacity]) / life, 0.0f, 1.0f);
      return Color::Lerp(trail->startColor, trail->endColor, age) * tint;
    };
    Vector3 sideA = side(0);
    Color colourA = colourAt(0);
    for (int i = 0; i + 1 < state.count; ++i) {
      const Vector3 a = point(i), b = point(i + 1);
      const Vector3 sideB = side(i + 1);
      const Color colourB = colourAt(i + 1);
      // The shape's u is -1 on one edge and 1 on the other while v stays 0, so the shader softens
      // the ribbon across its width but not at the joints.
      const Vector3 corners[4] = {a - sideA, b - sideB, b + sideB, a + sideA};
      const float u[4] = {-1, -1, 1, 1};
      const Color* colours[4] = {&colourA, &colourB, &colourB, &colourA};
      for (int k = 0; k < 4; ++k) {
        const Color32 c(*colours[k]);
        out.push_back({corners[k].x, corners[k].y, corners[k].z, u[k], 0.0f, 1.0f, c.r, c.g, c.b, c.a});
      }
      // The far edge of this segment becomes the near edge of the next, which leaves no gap and
      // works out each side and colour once.
      sideA = sideB;
      colourA = colourB;
    }
  }

  // Lens flares: a halo and a core that keep their size on screen, pulled a little towards the
  // camera so the lamp's own mesh does not hide them.
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::PI / 180.0f);
  for (const LensFlare* flare : LensFlare::all()) {
    if (!(mask & layerBit(flare)) || !flare->gameObject()->activeInHierarchy() || flare->brightness <= 0.0f) continue;
    const Vector3 at = flare->transform()->position();
    // Depth is measured along the view direction rather than as a distance, since that is what the
    // clip planes and the projected size depend on. A flare behind the camera has a negative depth
    // and is dropped here.
    const float depth = Vector3::Dot(at - eye, forward);
    if (depth <= camera.nearClipPlane || depth >= camera.farClipPlane) continue;
    // The height of the view in world units at the flare's depth. At a 60 degree field of view and
    // depth 10 it is 2 * 10 * 0.577, about 11.5, so a size given as a fraction of it looks the
    // same at any depth.
    const float screenHeight = camera.orthographic ? 2.0f * camera.orthographicSize : 2.0f * depth * tanHalf;
    const Vector3 toEye = eye - at;
    const float distance = toEye.magnitude();
    // The pull is 30 percent of the distance, at most 0.6 units: 0.3 at distance 1, and the full
    // 0.6 from distance 2 on.
    const Vector3 centre = at + toEye * (std::min(0.6f, distance * 0.3f) / std::max(distance, 1e-4f));
    const float halo = flare->size * flare->brightness * screenHeight * 0.5f;
    Color colour = flare->color;
    colour.a = std::min(1.0f, flare->brightness) * 0.55f;
    AddSprite(additiveSprites_, centre, right * halo, up * halo, 2.0f, colour);
    colour.a = std::min(1.0f, flare->brightness);
    const float core = halo * 0.3f;
    AddSprite(additiveSprites_, centre, right * core, up * core, 1.0f, colour);
  }
}

// Uploads the lists filled by BuildSprites into one vertex buffer, the alpha-blended quads at the
// front and the additive ones right behind them, then draws each range. With nothing to draw it
// returns before touching any GL state.
void RenderSystem::DrawSprites(const Camera& camera, const Matrix4x4& viewProjection) {
  int alphaQuads = static_cast<int>(alphaSprites_.size() / 4), additiveQuads = static_cast<int>(additiveSprites_.size() / 4);
  // Alpha-blended quads claim the space first and additive ones get what is left, so the uploads
  // stay within kMaxSpriteQuads. What is cut is the end of a list.
  alphaQuads = std::min(alphaQuads, kMaxSpriteQuads);
  additiveQuads = std::min(additiveQuads, kMaxSpriteQuads - alphaQuads);
  if (alphaQuads + additiveQuads == 0) return;
  const RenderEnvironment& env = RenderSettings::current();
  gl.UseProgram(spriteProgram_);
  gl.UniformMatrix4fv(pu_.viewProjection, 1, GL_FALSE, viewProjection.m);
  const Vector3 eye = camera.transform()->position();
  gl.Uniform3f(pu_.cameraPos, eye.x, eye.y, eye.z);
  gl.Uniform1i(pu_.fogMode, FogModeOf(env));
  gl.Uniform3f(pu_.fogParams, env.fogDensity, env.fogStartDistance, env.fogEndDistance);
  SetUniform(pu_.fogColor, env.fogColor);
  gl.BindVertexArray(spriteVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  const size_t quadBytes = 4 * sizeof(SpriteVertex);
  if (alphaQuads > 0) {
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(alphaQuads * quadBytes), alphaSprites_.data());
  }
  if (additiveQuads > 0) {
    gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(alphaQuads * quadBytes),
                     static_cast<GLsizeiptr>(additiveQuads * quadBytes), additiveSprites_.data());
  }
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  // Sprites are still hidden by solid geometry, but they write no depth, so overlapping quads
  // blend instead of cutting each other off.
  gl.DepthMask(GL_FALSE);
  gl.Enable(GL_BLEND);
  if (alphaQuads > 0) {
    // Colour is weighted by source alpha, while the target's own alpha builds up as coverage with
    // a factor of one.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Uniform1i(pu_.additive, 0);
    gl.DrawElements(GL_TRIANGLES, alphaQuads * 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.spriteDraws;
    stats_.triangles += alphaQuads * 2;
  }
  if (additiveQuads > 0) {
    // Adds light without dimming what is behind, and leaves the target's alpha as it was. Sums do
    // not depend on order, which is why additive quads need no sorting among themselves.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    gl.Uniform1i(pu_.additive, 1);
    // Skips six indices per alpha-blended quad to land on the additive range. After 100 alpha
    // quads the first additive vertex is number 400 and the first index is number 600, 2400 bytes
    // in with four-byte indices.
    gl.DrawElements(GL_TRIANGLES, additiveQuads * 6, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<size_t>(alphaQuads) * 6 * sizeof(unsigned)));
    ++stats_.drawCalls;
    ++stats_.spriteDraws;
    stats_.triangles += additiveQuads * 2;
  }
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
  gl.UseProgram(meshProgram_);
}

}  // namespace cw::render
