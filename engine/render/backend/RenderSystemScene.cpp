// The scene pass: what is drawn, the sun's shadow map, meshes on the GPU, each camera's view.

#include "engine/render/backend/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/backend/RenderSystemDetail.h"

namespace cw::render {

using detail::FogModeOf;
using detail::SetUniform;

namespace {

// Meshes no renderer drew for this many frames give their GPU buffers back.
constexpr int kMeshKeepFrames = 600;
// Shadow casters this far behind the fitted view (towards the sun) still cast into it.
constexpr float kShadowCasterReach = 150.0f;

// One interleaved vertex as Upload writes it: 24 bytes of floats for position and normal, 4 of
// colour, 8 of texture coordinates, 36 in all. The attribute pointers take their offsets from
// these fields, and Upload fills them by position, so a change of order here must be matched
// there.
struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  std::uint8_t r, g, b, a;
  float u, v;
};

// Built on the first call and shared from then on. Having one address, it lets renderers without a
// material sort together and cost one material switch.
const Material& DefaultMaterial() {
  static const Material material(Color::white, "Default-Material");
  return material;
}

// Culling: the six planes of a view-projection matrix (column vectors), normals inward.
struct Frustum {
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z, so each plane is
  // the fourth row plus or minus one of the others. They are not normalised, because Visible needs
  // the sign alone.
  Vector4 planes[6];
  explicit Frustum(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const auto add = [](const Vector4& a, const Vector4& b, float s) {
      return Vector4(a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s);
    };
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
  }
  // For each plane, d is the centre's signed distance and r is how far the box reaches along the
  // normal, both in the plane's own scale. With d = -3, a reach of 2 gives -1 and the box is
  // dropped, while a reach of 4 gives 1 and it stays. A box beyond a corner of the view may still
  // pass, which costs a draw but loses nothing.
  bool Visible(const Bounds& b) const {
    for (const Vector4& p : planes) {
      const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
      const float r = std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
      if (d + r < 0.0f) return false;
    }
    return true;
  }
};

}  // namespace

// Refills scene_, which the shadow pass and each camera's pass then read, so it has to run before
// both. The entries hold plain pointers to renderers and meshes and must not outlive them.
void RenderSystem::GatherScene() {
  scene_.clear();
  for (const MeshRenderer* renderer : MeshRenderer::all()) {
    if (!renderer->gameObject()->activeInHierarchy()) continue;
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh || mesh->triangles.empty()) continue;
    // Layer 3 becomes the mask 8, ready to test against a culling mask. The & 31 keeps the shift
    // within an int's width.
    scene_.push_back({renderer, mesh, TransformBounds(mesh->bounds, *renderer->transform()),
                      1 << (renderer->gameObject()->layer() & 31)});
  }
}

// A sun named in the environment wins outright: if its object is inactive the result is null, with
// no search for another. Otherwise the most intense active directional light is taken, and the
// first one found wins a tie.
const Light* RenderSystem::FindSun() const {
  const RenderEnvironment& env = RenderSettings::current();
  if (const Light* sun = env.sun.get()) return sun->gameObject()->activeInHierarchy() ? sun : nullptr;
  const Light* best = nullptr;
  for (const Light* light : Light::allLights()) {
    if (light->type == LightType::Directional && light->gameObject()->activeInHierarchy() &&
        (!best || light->intensity > best->intensity)) {
      best = light;
    }
  }
  return best;
}

// Reallocates the depth texture when the size changes and otherwise returns at once. It leaves the
// shadow texture and framebuffer bound.
void RenderSystem::EnsureShadowMap(int size) {
  if (size == shadowSize_) return;
  gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const unsigned none = GL_NONE;
  // This framebuffer has depth and no colour, so colour output and reading are switched off.
  gl.DrawBuffers(1, &none);
  gl.ReadBuffer(GL_NONE);
  if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Debug::LogError(Str("The shadow map of ", size, " x ", size, " could not be made"));
  }
  // Recorded even after a failure, so the error is logged once for a size and not on every frame.
  shadowSize_ = size;
}

// Fits an orthographic box along the sun's direction to the camera's view, then draws the casters'
// depth into the map. The matrix, offset, distance and mode it stores are read later by
// SetCameraUniforms and DrawItems, so it runs after GatherScene and before the cameras. The early
// returns leave shadowOn_ as it was; it is set at the very end.
void RenderSystem::RenderShadowMap(const Camera& camera, const Light& sun, const QualityBudget& budget) {
  const float vw = camera.rect.z * static_cast<float>(targetWidth_), vh = camera.rect.w * static_cast<float>(targetHeight_);
  if (vw <= 0.0f || vh <= 0.0f) return;
  const float aspect = vw / vh;
  const float nearZ = std::max(camera.nearClipPlane, 0.01f);
  // With a far plane at 1000 and a shadow distance of 60, the map covers the view out to 60 and
  // spends no texels beyond.
  const float farZ = std::min(camera.farClipPlane, budget.shadowDistance);
  if (farZ <= nearZ) return;
  EnsureShadowMap(budget.shadowMapSize);

  // A sphere around the view out to the shadow distance: its size does not change as the
  // camera turns, and its centre snaps to whole texels, so the shadows' edges hold still.
  const Transform* ct = camera.transform();
  const Vector3 eye = ct->position();
  const Quaternion cameraRotation = ct->rotation();
  Vector3 corners[8];
  Vector3 centre = Vector3::zero;
  for (int i = 0; i < 8; ++i) {
    const float z = i < 4 ? nearZ : farZ;
    // Half the view's height at depth z. For a 60 degree field of view at z = 50 that is 50 *
    // tan(30°), about 28.9; an orthographic view has the same height at every depth. Bits 0 and 1
    // of i choose the side in x and y, and i from 4 up chooses the far end.
    const float hy = camera.orthographic ? camera.orthographicSize : z * std::tan(camera.fieldOfView * 0.5f * Mathf::PI / 180.0f);
    const float hx = hy * aspect;
    corners[i] = eye + cameraRotation * Vector3((i & 1) ? hx : -hx, (i & 2) ? hy : -hy, z);
    centre += corners[i];
  }
  centre = centre * 0.125f;
  float radius = 0.0f;
  for (const Vector3& c : corners) radius = std::max(radius, (c - centre).magnitude());
  // Rounding up to a whole unit hides the tiny float differences that turning the camera brings,
  // which would otherwise change the texel size and make the edges shimmer. A radius of 41.3
  // becomes 42, and a 2048 map then has texels of 84 / 2048, about 0.041.
  radius = std::ceil(radius);
  const Quaternion lightRotation = sun.transform()->rotation();
  const Vector3 right = lightRotation * Vector3::right, up = lightRotation * Vector3::up;
  const Vector3 forward = lightRotation * Vector3::forward;
  const float texel = 2.0f * radius / static_cast<float>(shadowSize_);
  // Snapped along the map's two axes: with a texel of 0.5, a position of 7.3 becomes floor(14.6) *
  // 0.5 = 7.0. The position along the light needs no snapping, as it does not move the texel grid.
  const float cx = std::floor(Vector3::Dot(centre, right) / texel) * texel;
  const float cy = std::floor(Vector3::Dot(centre, up) / texel) * texel;
  centre = right * cx + up * cy + forward * Vector3::Dot(centre, forward);
  // The light's eye sits a radius plus the caster reach before the centre. With a radius of 42 the
  // sphere lies at depths 150 to 234, and the far plane, 2 * 42 + 150, ends exactly behind it. The
  // first 150 units hold casters between the sun and the view.
  const Matrix4x4 view = Matrix4x4::TRS(centre - forward * (radius + kShadowCasterReach), lightRotation, Vector3::one).inverse();
  const Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kShadowCasterReach);
  const Matrix4x4 lightViewProjection = projection * view;
  // Takes clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth: the
  // scale applies first, then the shift, so -1 gives 0 and 1 gives 1.
  shadowMatrix_ = Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0.5f)) * Matrix4x4::Scale(Vector3(0.5f, 0.5f, 0.5f)) *
                  lightViewProjection;
  // Tied to the texel size, since a coarser map needs a larger shift to keep a surface from
  // shadowing itself.
  shadowOffset_ = texel * 1.5f;
  shadowDistance_ = farZ;
  // Soft filtering needs both the light's setting and the quality level's consent; anything else
  // gives hard shadows.
  shadowMode_ = sun.shadows == LightShadows::Soft && budget.softShadows ? 2 : 1;

  casters_.clear();
  // Casters are tested against the light's box and not the camera's view, so an object out of
  // sight can still throw its shadow into it.
  const Frustum frustum(lightViewProjection);
  for (const SceneItem& item : scene_) {
    if (!(camera.cullingMask & item.layerBit) || !item.renderer->castShadows) continue;
    const Material* material = item.renderer->sharedMaterial ? item.renderer->sharedMaterial.get() : &DefaultMaterial();
    if (material->transparent || material->additive || material->unlit) continue;
    if (!frustum.Visible(item.bounds)) continue;
    GpuMesh* gpu = Upload(*item.mesh);
    if (gpu) casters_.push_back({item.renderer, material, gpu, 0.0f});
  }
  // Grouped by mesh to save vertex array binds. Depth alone is written, so neither material nor
  // order affects the result.
  std::sort(casters_.begin(), casters_.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });

  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl.Viewport(0, 0, shadowSize_, shadowSize_);
  // glClear obeys the scissor rectangle and the depth mask, so both are set before it; a leftover
  // rectangle would leave old depths in the rest of the map.
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_BLEND);
  // Both sides of a triangle write depth, so open meshes cast from either side and mirrored
  // objects need no change of winding.
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes. Together with the
  // receiver's offset this keeps lit surfaces from shadowing themselves.
  gl.PolygonOffset(2.0f, 4.0f);
  gl.UseProgram(depthProgram_);
  gl.UniformMatrix4fv(du_.viewProjection, 1, GL_FALSE, lightViewProjection.m);
  const GpuMesh* bound = nullptr;
  for (const DrawItem& item : casters_) {
    gl.UniformMatrix4fv(du_.model, 1, GL_FALSE, item.renderer->transform()->localToWorldMatrix().m);
    if (item.mesh != bound) {
      gl.BindVertexArray(item.mesh->vao);
      bound = item.mesh;
    }
    gl.DrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.shadowDraws;
  }
  // The shadow framebuffer stays bound and RenderCamera binds none itself, so the caller must bind
  // the target before drawing a camera.
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  gl.Disable(GL_DEPTH_TEST);
  gl.BindVertexArray(0);
  shadowOn_ = true;
}

// Returns the mesh's GPU copy, filling it on first use or after a change, and null when there are
// no vertices or triangles. It binds vertex arrays along the way, so the passes call it while
// gathering and not between draws.
RenderSystem::GpuMesh* RenderSystem::Upload(const Mesh& mesh) {
  if (mesh.triangles.empty() || mesh.vertices.empty()) return nullptr;
  // Elements of an unordered_map keep their address when others are added, so the pointers held in
  // the draw lists survive later uploads. Erasing an entry ends its pointer, so eviction must not
  // run while a list is in use.
  GpuMesh& gpu = meshes_[mesh.GetInstanceID()];
  gpu.lastUsedFrame = frameNumber_;
  // A changed vertex or index count forces a new upload by itself; an edit that keeps both counts
  // is noticed through version().
  if (gpu.vao && gpu.version == mesh.version() && gpu.vertexCount == mesh.vertexCount() &&
      gpu.indexCount == static_cast<int>(mesh.triangles.size())) {
    return &gpu;
  }
  if (!gpu.vao) {
    gl.GenVertexArrays(1, &gpu.vao);
    gl.GenBuffers(1, &gpu.vbo);
    gl.GenBuffers(1, &gpu.ibo);
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    gl.EnableVertexAttribArray(2);
    // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, r)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    // The vertex array remembers its index buffer, so this binding is made once. The other branch
    // gets it back with the vertex array and rebinds the vertex buffer alone, which is not part of
    // that state.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  } else {
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  }
  const size_t n = mesh.vertices.size();
  std::vector<MeshVertex> vertices(n);
  // An array whose length differs from the vertex count is ignored as a whole, and the defaults
  // stand in: normal up, white, zero coordinates.
  const bool hasNormals = mesh.normals.size() == n, hasColors = mesh.colors.size() == n, hasUv = mesh.uv.size() == n;
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = mesh.vertices[i];
    const Vector3 nrm = hasNormals ? mesh.normals[i] : Vector3::up;
    const Color32 c(hasColors ? mesh.colors[i] : Color::white);
    const Vector2 uv = hasUv ? mesh.uv[i] : Vector2::zero;
    vertices[i] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
  }
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  std::vector<unsigned> indices(mesh.triangles.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    const int index = mesh.triangles[i];
    // An index out of range becomes 0: with 100 vertices, 120 and -1 both do. The GPU then does
    // not read outside the vertex buffer, and the index count stays that of the mesh.
    indices[i] = index >= 0 && static_cast<size_t>(index) < n ? static_cast<unsigned>(index) : 0u;
  }
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding does not alter this mesh's vertex array.
  gl.BindVertexArray(0);
  gpu.version = mesh.version();
  gpu.vertexCount = mesh.vertexCount();
  gpu.indexCount = static_cast<int>(indices.size());
  ++stats_.meshUploads;
  return &gpu;
}

// At frame 1000 a mesh last used at 399 is freed and one from 400 stays. A mesh that comes back
// later is simply uploaded again. Erasing returns the next iterator, so the loop steps forward
// only when it keeps an entry.
void RenderSystem::EvictUnusedMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frameNumber_ - it->second.lastUsedFrame > kMeshKeepFrames) {
      gl.DeleteVertexArrays(1, &it->second.vao);
      gl.DeleteBuffers(1, &it->second.vbo);
      gl.DeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Clears, gathers, then draws opaque items, transparent items and sprites into whatever
// framebuffer is bound. It relies on scene_, sun_ and the shadow state being ready for the frame,
// and switches blending, culling, depth test and scissor off again at the end.
void RenderSystem::RenderCamera(const Camera& camera, int width, int height) {
  const int vx = static_cast<int>(camera.rect.x * width), vy = static_cast<int>(camera.rect.y * height);
  const int vw = static_cast<int>(camera.rect.z * width), vh = static_cast<int>(camera.rect.w * height);
  if (vw <= 0 || vh <= 0) return;
  gl.Viewport(vx, vy, vw, vh);
  // The viewport does not limit glClear but the scissor does; without it a split-screen camera
  // would wipe its neighbour's part.
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(vx, vy, vw, vh);
  const Matrix4x4 viewProjection =
      camera.projectionMatrix(static_cast<float>(vw) / static_cast<float>(vh)) * camera.worldToCameraMatrix();
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      gl.DepthMask(GL_TRUE);
      gl.Clear(GL_DEPTH_BUFFER_BIT);
      DrawSky(camera, viewProjection);
      break;
    case CameraClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor;
      gl.ClearColor(c.r, c.g, c.b, 1.0f);
      gl.DepthMask(GL_TRUE);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      gl.DepthMask(GL_TRUE);
      gl.Clear(GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps colour and depth, so this camera's objects are still hidden by what was drawn before.
    case CameraClearFlags::Nothing:
      break;
  }

  // Gather what this camera sees.
  opaque_.clear();
  transparent_.clear();
  const Frustum frustum(viewProjection);
  const Vector3 eye = camera.transform()->position();
  for (const SceneItem& scene : scene_) {
    if (!(camera.cullingMask & scene.layerBit)) continue;
    if (!frustum.Visible(scene.bounds)) {
      // Counted per camera, so one renderer outside two views adds two. Those left out by the
      // culling mask are not counted.
      ++stats_.culled;
      continue;
    }
    GpuMesh* gpu = Upload(*scene.mesh);
    if (!gpu) continue;
    const MeshRenderer* renderer = scene.renderer;
    const Material* material = renderer->sharedMaterial ? renderer->sharedMaterial.get() : &DefaultMaterial();
    // The squared distance gives the same order as the true one and saves the square root.
    const float distance = (scene.bounds.center - eye).sqrMagnitude();
    DrawItem item{renderer, material, gpu, distance};
    (material->transparent || material->additive ? transparent_ : opaque_).push_back(item);
  }
  // The depth test settles what is seen among opaque items, so the order is free to group equal
  // materials and then equal meshes, which DrawItems turns into fewer state changes.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
  });
  // Blending depends on order, so the farthest goes first, judged by the centre of its box.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  // glUniform calls act on the current program, so this must come before SetCameraUniforms.
  gl.UseProgram(meshProgram_);
  SetCameraUniforms(camera, viewProjection);
  // The shadow map lives on unit 1 and DrawItems puts material textures on unit 2; unit 0 is made
  // active again for binds elsewhere.
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  // Our meshes wind clockwise seen from outside (left-handed world, as on screen); a mirrored
  // projection turns that round, and its camera inverts culling to match.
  gl.Enable(GL_CULL_FACE);
  gl.FrontFace(GL_CW);
  gl.CullFace(GL::invertCulling ? GL_FRONT : GL_BACK);
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);
  DrawItems(opaque_, false);
  gl.Enable(GL_BLEND);
  // Transparent items are still hidden by opaque ones but write no depth, so they do not cut holes
  // in each other. The sprites below are drawn under the same state.
  gl.DepthMask(GL_FALSE);
  DrawItems(transparent_, true);
  gl.Disable(GL_CULL_FACE);
  BuildSprites(camera, particleBudget_);
  DrawSprites(camera, viewProjection);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_SCISSOR_TEST);
  gl.BindVertexArray(0);
}

void RenderSystem::DrawSky(const Camera& camera, const Matrix4x4& viewProjection) {
  const RenderEnvironment& env = RenderSettings::current();
  gl.UseProgram(skyProgram_);
  // Takes clip positions back to the world, which gives the shader its view direction per pixel.
  const Matrix4x4 inverse = viewProjection.inverse();
  gl.UniformMatrix4fv(su_.inverseViewProjection, 1, GL_FALSE, inverse.m);
  SetUniform(su_.sky, env.skyColor);
  SetUniform(su_.horizon, env.horizonColor);
  SetUniform(su_.ground, env.groundColor);
  const Light* sun = sun_;
  // Without a sun the direction points straight down, a valid vector, and the black colour cancels
  // its light.
  const Vector3 dir = sun ? sun->transform()->forward() : Vector3(0, -1, 0);
  const Color sc = sun ? sun->color * sun->intensity : Color::black;
  gl.Uniform3f(su_.sunDir, dir.x, dir.y, dir.z);
  SetUniform(su_.sunColor, sc);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_FALSE);
  gl.BindVertexArray(emptyVao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

// Sends what stays the same for all of one camera's meshes; DrawItems adds what varies by item.
// The mesh program must be current.
void RenderSystem::SetCameraUniforms(const Camera& camera, const Matrix4x4& viewProjection) {
  const RenderEnvironment& env = RenderSettings::current();
  gl.UniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, viewProjection.m);
  const Vector3 eye = camera.transform()->position();
  gl.Uniform3f(mu_.cameraPos, eye.x, eye.y, eye.z);
  SetUniform(mu_.ambient, env.ambientLight);
  SetUniform(mu_.ground, env.ambientLight * 0.55f);

  const Light* sun = sun_;
  const Vector3 sunDir = sun ? sun->transform()->forward() : Vector3(0, -1, 0);
  gl.Uniform3f(mu_.sunDir, sunDir.x, sunDir.y, sunDir.z);
  SetUniform(mu_.sunColor, sun ? sun->color * sun->intensity : Color::black);
  SetLocalLightUniforms(camera, viewProjection);
  gl.Uniform1i(mu_.fogMode, FogModeOf(env));
  gl.UniformMatrix4fv(mu_.shadowMatrix, 1, GL_FALSE, shadowMatrix_.m);
  gl.Uniform1f(mu_.shadowOffset, shadowOn_ ? shadowOffset_ : 0.0f);
  // The first value is three quarters of a shadow texel in texture coordinates, about 0.00037 for
  // a 2048 map. The max avoids a division by zero while no map has been made.
  gl.Uniform3f(mu_.shadowParams, 0.75f / static_cast<float>(std::max(shadowSize_, 1)), shadowDistance_, 1.0f);
  gl.Uniform3f(mu_.fogParams, env.fogDensity, env.fogStartDistance, env.fogEndDistance);
  SetUniform(mu_.fogColor, env.fogColor);
}

namespace {

// A short list of the lights that matter most, best first, of fixed room (no allocation).
struct LightRanking {
  static constexpr int kRoom = 8;
  // Parallel arrays, sorted by falling score; entries from count on are uninitialised.
  const Light* lights[kRoom];
  float scores[kRoom];
  int count = 0;

  struct Entry {
    const Light* light;
    float score;
  };
  // Puts the light in its place; returns the entry that fell off the end (the light itself
  // when it does not make the list), a null light when there was room.
  Entry Insert(const Light* light, float score) {
    // A full list turns away a score that merely equals its last one, so earlier lights keep their
    // place.
    if (count == kRoom && scores[kRoom - 1] >= score) return {light, score};
    const Entry dropped = count == kRoom ? Entry{lights[kRoom - 1], scores[kRoom - 1]} : Entry{nullptr, 0.0f};
    int at = count < kRoom ? count++ : kRoom - 1;
    // Shifts weaker entries down by one: inserting 6 into 9, 5, 2 moves 2 and 5 and gives 9, 6, 5,
    // 2. In a full list the last entry is overwritten, which is why it was saved in dropped first.
    while (at > 0 && scores[at - 1] < score) {
      lights[at] = lights[at - 1];
      scores[at] = scores[at - 1];
      --at;
    }
    lights[at] = light;
    scores[at] = score;
    return dropped;
  }
};

// Packs four floats per light into each array, using the spare fourth one: the range beside the
// position, 1 for a spot light beside the colour, and the cone's cosine beside the direction. Each
// array needs room for 4 * kRoom floats, and nothing past ranking.count is written.
void PackLights(const LightRanking& ranking, float* pos, float* col, float* dir) {
  for (int i = 0; i < ranking.count; ++i) {
    const Light& l = *ranking.lights[i];
    const Vector3 p = l.transform()->position(), f = l.transform()->forward();
    pos[i * 4 + 0] = p.x, pos[i * 4 + 1] = p.y, pos[i * 4 + 2] = p.z, pos[i * 4 + 3] = std::max(l.range, 0.01f);
    col[i * 4 + 0] = l.color.r * l.intensity, col[i * 4 + 1] = l.color.g * l.intensity;
    col[i * 4 + 2] = l.color.b * l.intensity, col[i * 4 + 3] = l.type == LightType::Spot ? 1.0f : 0.0f;
    dir[i * 4 + 0] = f.x, dir[i * 4 + 1] = f.y, dir[i * 4 + 2] = f.z;
    // The angle is the full cone, so it is halved: 60 degrees gives cos(30°), about 0.866.
    dir[i * 4 + 3] = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::PI / 180.0f);
  }
}

}  // namespace

// The spot and point lights of this view. A dark lamp (a brake light off, an indicator between
// blinks) and a light whose reach lies outside the view take no slot; the rest are ranked by
// how much they light near the camera: intensity times the share of their reach the camera's
// distance leaves (a head light's 50 m beam from 20 m off beats a parking lamp's 3 m at 2 m).
// Pixel lights take the pixel slots; lights left to the renderer take them too and fall back
// to the vertex slots when pushed out, as vertex lights do from the start.
void RenderSystem::SetLocalLightUniforms(const Camera& camera, const Matrix4x4& viewProjection) {
  static_assert(LightRanking::kRoom == Light::kMaxLocalLights && LightRanking::kRoom == Light::kMaxVertexLights);
  const Frustum frustum(viewProjection);
  const Vector3 eye = camera.transform()->position();
  LightRanking pixel, vertex;
  for (const Light* light : Light::allLights()) {
    if (light->type == LightType::Directional || !light->gameObject()->activeInHierarchy()) continue;
    if (!(camera.cullingMask & (1 << (light->gameObject()->layer() & 31)))) continue;
    const float brightness = light->intensity * std::max({light->color.r, light->color.g, light->color.b});
    const float range = std::max(light->range, 0.01f);
    // Written as a negation so that a NaN brightness is rejected too.
    if (!(brightness > 0.001f)) continue;
    const Vector3 at = light->transform()->position();
    if (!frustum.Visible(Bounds(at, Vector3(range, range, range) * 2.0f))) continue;
    const float d2 = (at - eye).sqrMagnitude();
    // Full brightness at the camera, half of it at a distance equal to the range. At brightness 1,
    // a 50 m light 20 m away scores 2500 / 2900 = 0.86, and a 3 m light 2 m away scores 9 / 13 =
    // 0.69.
    const float score = brightness * range * range / (range * range + d2);
    if (light->renderMode == LightRenderMode::ForceVertex) {
      // The entry pushed out may be this light or one placed earlier, and either moves to the
      // vertex list if its mode is Auto. One with another mode is dropped, and so is whatever
      // falls off the vertex list.
      vertex.Insert(light, score);
    } else if (const LightRanking::Entry out = pixel.Insert(light, score);
               out.light && out.light->renderMode == LightRenderMode::Auto) {
      vertex.Insert(out.light, out.score);
    }
  }
  float pos[4 * LightRanking::kRoom], col[4 * LightRanking::kRoom], dir[4 * LightRanking::kRoom];
  PackLights(pixel, pos, col, dir);
  gl.Uniform1i(mu_.lightCount, pixel.count);
  if (pixel.count > 0) {
    gl.Uniform4fv(mu_.lightPos, pixel.count, pos);
    gl.Uniform4fv(mu_.lightColor, pixel.count, col);
    gl.Uniform4fv(mu_.lightDir, pixel.count, dir);
  }
  // The same arrays serve again, because glUniform4fv has already copied the pixel lights.
  PackLights(vertex, pos, col, dir);
  // The count is sent even when it is zero, or the lights of the camera before would stay in
  // force.
  gl.Uniform1i(mu_.vertexLightCount, vertex.count);
  if (vertex.count > 0) {
    gl.Uniform4fv(mu_.vertexLightPos, vertex.count, pos);
    gl.Uniform4fv(mu_.vertexLightColor, vertex.count, col);
    gl.Uniform4fv(mu_.vertexLightDir, vertex.count, dir);
  }
}

// Draws the list in the order given, sending material, shadow mode and vertex array only when they
// change. The caller sets blending, depth writes and culling; this sets the blend factors when
// transparent is true.
void RenderSystem::DrawItems(std::vector<DrawItem>& items, bool transparent) {
  const Material* current = nullptr;
  const GpuMesh* bound = nullptr;
  // Matches no real mode, so the first item sends its own whatever the last call left in the
  // program.
  int shadowMode = -1;
  for (const DrawItem& item : items) {
    const int mode = shadowOn_ && item.renderer->receiveShadows ? shadowMode_ : 0;
    if (mode != shadowMode) {
      gl.Uniform1i(mu_.shadowMode, mode);
      shadowMode = mode;
    }
    if (item.material != current) {
      current = item.material;
      const Material& m = *current;
      gl.Uniform4f(mu_.color, m.color.r, m.color.g, m.color.b, m.color.a);
      const Color e = m.emission ? m.emissionColor : Color::black;
      gl.Uniform3f(mu_.emission, e.r, e.g, e.b);
      gl.Uniform1i(mu_.unlit, m.unlit ? 1 : 0);
      // A texture shows once a camera has drawn into it, and never in its own camera's view.
      const GpuTexture* texture = m.mainTexture && m.mainTexture->GetInstanceID() != drawingInto_
                                      ? DrawnTexture(*m.mainTexture)
                                      : nullptr;
      gl.Uniform1i(mu_.textured, texture ? 1 : 0);
      if (texture) {
        gl.ActiveTexture(GL_TEXTURE2);
        gl.BindTexture(GL_TEXTURE_2D, texture->color);
        gl.ActiveTexture(GL_TEXTURE0);
      }
      if (transparent) {
        if (m.additive) {
          // Adds the colour weighted by its alpha and leaves the target's alpha untouched.
          gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
          // The alpha has factors of its own so that coverage adds up: 0.5 drawn over 1 stays 0.5
          // + 1 * 0.5 = 1, where the colour's factors would give 0.75.
          gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
      }
      ++stats_.materialSwitches;
    }
    const Matrix4x4& model = item.renderer->transform()->localToWorldMatrix();
    // Normals need the inverse transpose to stay at right angles to a surface scaled unevenly: a
    // stretch by 2 along x halves the normal's x.
    const Matrix4x4 normal = model.inverse().transpose();
    gl.UniformMatrix4fv(mu_.model, 1, GL_FALSE, model.m);
    gl.UniformMatrix4fv(mu_.normalMatrix, 1, GL_FALSE, normal.m);
    // A mirrored object turns its winding around.
    gl.FrontFace(model.determinant() < 0.0f ? GL_CCW : GL_CW);
    if (item.mesh != bound) {
      gl.BindVertexArray(item.mesh->vao);
      bound = item.mesh;
    }
    gl.DrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.meshDraws;
    stats_.triangles += item.mesh->indexCount / 3;
  }
}

}  // namespace cw::render
