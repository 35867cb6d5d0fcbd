#include "engine/render/backend/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ParticleSystems.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/backend/Shaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace cw::render {
namespace {

// Meshes no renderer drew for this many frames give their GPU buffers back.
constexpr int kMeshKeepFrames = 600;
// Particle, trail and flare quads per camera and frame, at most.
constexpr int kMaxSpriteQuads = 16384;
// Shadow casters this far behind the fitted view (towards the sun) still cast into it.
constexpr float kShadowCasterReach = 150.0f;

constexpr QualityBudget kQualityBudgets[] = {
    {0, 0.0f, false, 256},       // 0: no shadows
    {512, 25.0f, false, 512},    // 1
    {1024, 40.0f, false, 1024},  // 2
    {1024, 60.0f, true, 2048},   // 3
    {2048, 80.0f, true, 4096},   // 4
    {2048, 120.0f, true, 8192},  // 5
};

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  std::uint8_t r, g, b, a;
};

const Material& DefaultMaterial() {
  static const Material material(Color::white, "Default-Material");
  return material;
}

unsigned Compile(unsigned kind, const char* source, bool es, std::string& error) {
  const char* header = es ? "#version 300 es\n" : "#version 330 core\n";
  const char* parts[2] = {header, source};
  const unsigned shader = gl.CreateShader(kind);
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  int ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = Str(kind == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader: ", log);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned Link(const char* vertex, const char* fragment, bool es, std::string& error) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, es, error);
  if (!vs) return 0;
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, es, error);
  if (!fs) {
    gl.DeleteShader(vs);
    return 0;
  }
  const unsigned program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  int ok = 0;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetProgramInfoLog(program, sizeof(log), nullptr, log);
    error = Str("shader link: ", log);
    gl.DeleteProgram(program);
    return 0;
  }
  return program;
}


// Culling: the six planes of a view-projection matrix (column vectors), normals inward.
struct Frustum {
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
  bool Visible(const Bounds& b) const {
    for (const Vector4& p : planes) {
      const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
      const float r = std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
      if (d + r < 0.0f) return false;
    }
    return true;
  }
};

void SetUniform(int location, const Color& c) { gl.Uniform3f(location, c.r, c.g, c.b); }

int FogModeOf(const RenderEnvironment& env) {
  return !env.fog ? 0 : env.fogMode == FogMode::Linear ? 1 : env.fogMode == FogMode::Exponential ? 2 : 3;
}

}  // namespace

QualityBudget QualityBudgetFor(int level) {
  return kQualityBudgets[std::clamp(level, 0, static_cast<int>(std::size(kQualityBudgets)) - 1)];
}

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
  if (!initialized_) return;
  for (auto& [id, mesh] : meshes_) {
    gl.DeleteVertexArrays(1, &mesh.vao);
    gl.DeleteBuffers(1, &mesh.vbo);
    gl.DeleteBuffers(1, &mesh.ibo);
  }
  fonts_.Release();
  sprites_.Release();
  gl.DeleteProgram(meshProgram_);
  gl.DeleteProgram(skyProgram_);
  gl.DeleteProgram(uiProgram_);
  gl.DeleteProgram(depthProgram_);
  gl.DeleteProgram(spriteProgram_);
  gl.DeleteVertexArrays(1, &spriteVao_);
  gl.DeleteBuffers(1, &spriteVbo_);
  gl.DeleteBuffers(1, &spriteIbo_);
  if (shadowFbo_) gl.DeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) gl.DeleteTextures(1, &shadowTexture_);
  gl.DeleteVertexArrays(1, &emptyVao_);
  gl.DeleteVertexArrays(1, &uiVao_);
  gl.DeleteBuffers(1, &uiVbo_);
  if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
  if (colorBuffer_) gl.DeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) gl.DeleteRenderbuffers(1, &depthBuffer_);
}

bool RenderSystem::Initialize(GlLoader loader, bool es, std::string& error) {
  const char* missing = nullptr;
  if (!LoadGl(loader, &missing)) {
    error = Str("the GL context lacks ", missing);
    return false;
  }
  es_ = es;
  meshProgram_ = Link(shaders::kMeshVertex, shaders::kMeshFragment, es, error);
  if (!meshProgram_) return false;
  skyProgram_ = Link(shaders::kSkyVertex, shaders::kSkyFragment, es, error);
  if (!skyProgram_) return false;
  uiProgram_ = Link(shaders::kUiVertex, shaders::kUiFragment, es, error);
  if (!uiProgram_) return false;
  depthProgram_ = Link(shaders::kDepthVertex, shaders::kDepthFragment, es, error);
  if (!depthProgram_) return false;
  spriteProgram_ = Link(shaders::kSpriteVertex, shaders::kSpriteFragment, es, error);
  if (!spriteProgram_) return false;

  const auto m = [&](const char* name) { return gl.GetUniformLocation(meshProgram_, name); };
  mu_ = {m("uModel"),     m("uNormalMatrix"), m("uViewProjection"), m("uColor"),      m("uEmission"),
         m("uUnlit"),     m("uCameraPos"),    m("uSunDir"),         m("uSunColor"),   m("uAmbient"),
         m("uGround"),    m("uLightCount"),   m("uLightPos"),       m("uLightColor"), m("uLightDir"),
         m("uFogMode"),   m("uFogParams"),    m("uFogColor"),       m("uShadowMatrix"), m("uShadowOffset"),
         m("uShadowMap"), m("uShadowMode"),   m("uShadowParams")};
  du_ = {gl.GetUniformLocation(depthProgram_, "uModel"), gl.GetUniformLocation(depthProgram_, "uViewProjection")};
  const auto p = [&](const char* name) { return gl.GetUniformLocation(spriteProgram_, name); };
  pu_ = {p("uViewProjection"), p("uCameraPos"), p("uFogMode"), p("uFogParams"), p("uFogColor"), p("uAdditive")};
  gl.UseProgram(meshProgram_);
  gl.Uniform1i(mu_.shadowMap, 1);
  gl.UseProgram(0);
  const auto s = [&](const char* name) { return gl.GetUniformLocation(skyProgram_, name); };
  su_ = {s("uInverseViewProjection"), s("uSky"), s("uHorizon"), s("uGround"), s("uSunDir"), s("uSunColor")};
  uu_ = {gl.GetUniformLocation(uiProgram_, "uScreen"), gl.GetUniformLocation(uiProgram_, "uAtlas"),
         gl.GetUniformLocation(uiProgram_, "uSprites")};

  gl.GenVertexArrays(1, &emptyVao_);
  gl.GenVertexArrays(1, &uiVao_);
  gl.GenBuffers(1, &uiVbo_);
  gl.BindVertexArray(uiVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
  // Sprites: positions, shape and colour, drawn as quads through a fixed index pattern.
  gl.GenVertexArrays(1, &spriteVao_);
  gl.GenBuffers(1, &spriteVbo_);
  gl.GenBuffers(1, &spriteIbo_);
  gl.BindVertexArray(spriteVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxSpriteQuads * 4 * sizeof(SpriteVertex)), nullptr,
                GL_STREAM_DRAW);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                         reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
  {
    std::vector<unsigned> indices(static_cast<size_t>(kMaxSpriteQuads) * 6);
    for (unsigned q = 0; q < static_cast<unsigned>(kMaxSpriteQuads); ++q) {
      const unsigned pattern[6] = {0, 1, 2, 0, 2, 3};
      for (int k = 0; k < 6; ++k) indices[q * 6 + static_cast<unsigned>(k)] = q * 4 + pattern[k];
    }
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                  GL_STATIC_DRAW);
  }
  gl.BindVertexArray(0);

  // The shadow map: a depth texture compared on lookup, sized by the quality level.
  gl.GenFramebuffers(1, &shadowFbo_);
  gl.GenTextures(1, &shadowTexture_);
  gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  EnsureShadowMap(1);
  gl.BindTexture(GL_TEXTURE_2D, 0);

  uiVertices_.reserve(4096);
  scene_.reserve(2048);
  casters_.reserve(1024);
  alphaSprites_.reserve(4096);
  additiveSprites_.reserve(1024);
  spriteOrder_.reserve(64);
  opaque_.reserve(1024);
  transparent_.reserve(256);
  tints_.reserve(64);
  initialized_ = true;
  return true;
}

void RenderSystem::SceneUnloading(Scene&) { RenderSettings::Reset(); }

bool RenderSystem::EnsureTarget(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (fbo_ && width == targetWidth_ && height == targetHeight_) return true;
  if (!fbo_) {
    gl.GenFramebuffers(1, &fbo_);
    gl.GenRenderbuffers(1, &colorBuffer_);
    gl.GenRenderbuffers(1, &depthBuffer_);
  }
  gl.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Debug::LogError(Str("The render target of ", width, " x ", height, " could not be made"));
    return false;
  }
  targetWidth_ = width;
  targetHeight_ = height;
  return true;
}

void RenderSystem::Render() {
  if (!initialized_) return;
  ++frameNumber_;
  stats_ = {};
  if (!EnsureTarget(Screen::width(), Screen::height())) return;
  const QualityBudget budget = QualityBudgetFor(QualitySettings::GetQualityLevel());
  particleBudget_ = budget.particleBudget;
  GatherScene();
  RecordTrails();

  // The sun's shadows, fitted to the main camera's view; other cameras reuse the map.
  shadowOn_ = false;
  const Camera* main = Camera::main();
  sun_ = FindSun();  // one search a frame; the sky and every camera's lighting read it
  const Light* sun = sun_;
  if (main && sun && sun->shadows != LightShadows::None && sun->intensity > 0.0f && budget.shadowMapSize > 0) {
    RenderShadowMap(*main, *sun, budget);
  }

  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.Viewport(0, 0, targetWidth_, targetHeight_);
  gl.DepthMask(GL_TRUE);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* camera : Camera::allCameras()) RenderCamera(*camera);
  RenderUi();
  if (frameNumber_ % 120 == 0) {
    EvictUnusedMeshes();
    std::erase_if(trails_, [&](const auto& entry) { return frameNumber_ - entry.second.lastFrame > 120; });
  }
  ++framesRendered_;
}

void RenderSystem::WaitForGpu() const {
  if (initialized_) gl.Finish();
}

void RenderSystem::GatherScene() {
  scene_.clear();
  for (const MeshRenderer* renderer : MeshRenderer::all()) {
    if (!renderer->gameObject()->activeInHierarchy()) continue;
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh || mesh->triangles.empty()) continue;
    scene_.push_back({renderer, mesh, TransformBounds(mesh->bounds, *renderer->transform()),
                      1 << (renderer->gameObject()->layer() & 31)});
  }
}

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

void RenderSystem::EnsureShadowMap(int size) {
  if (size == shadowSize_) return;
  gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const unsigned none = GL_NONE;
  gl.DrawBuffers(1, &none);
  gl.ReadBuffer(GL_NONE);
  if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Debug::LogError(Str("The shadow map of ", size, " x ", size, " could not be made"));
  }
  shadowSize_ = size;
}

void RenderSystem::RenderShadowMap(const Camera& camera, const Light& sun, const QualityBudget& budget) {
  const float vw = camera.rect.z * static_cast<float>(targetWidth_), vh = camera.rect.w * static_cast<float>(targetHeight_);
  if (vw <= 0.0f || vh <= 0.0f) return;
  const float aspect = vw / vh;
  const float nearZ = std::max(camera.nearClipPlane, 0.01f);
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
    const float hy = camera.orthographic ? camera.orthographicSize : z * std::tan(camera.fieldOfView * 0.5f * Mathf::PI / 180.0f);
    const float hx = hy * aspect;
    corners[i] = eye + cameraRotation * Vector3((i & 1) ? hx : -hx, (i & 2) ? hy : -hy, z);
    centre += corners[i];
  }
  centre = centre * 0.125f;
  float radius = 0.0f;
  for (const Vector3& c : corners) radius = std::max(radius, (c - centre).magnitude());
  radius = std::ceil(radius);
  const Quaternion lightRotation = sun.transform()->rotation();
  const Vector3 right = lightRotation * Vector3::right, up = lightRotation * Vector3::up;
  const Vector3 forward = lightRotation * Vector3::forward;
  const float texel = 2.0f * radius / static_cast<float>(shadowSize_);
  const float cx = std::floor(Vector3::Dot(centre, right) / texel) * texel;
  const float cy = std::floor(Vector3::Dot(centre, up) / texel) * texel;
  centre = right * cx + up * cy + forward * Vector3::Dot(centre, forward);
  const Matrix4x4 view = Matrix4x4::TRS(centre - forward * (radius + kShadowCasterReach), lightRotation, Vector3::one).inverse();
  const Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kShadowCasterReach);
  const Matrix4x4 lightViewProjection = projection * view;
  shadowMatrix_ = Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0.5f)) * Matrix4x4::Scale(Vector3(0.5f, 0.5f, 0.5f)) *
                  lightViewProjection;
  shadowOffset_ = texel * 1.5f;
  shadowDistance_ = farZ;
  shadowMode_ = sun.shadows == LightShadows::Soft && budget.softShadows ? 2 : 1;

  casters_.clear();
  const Frustum frustum(lightViewProjection);
  for (const SceneItem& item : scene_) {
    if (!(camera.cullingMask & item.layerBit) || !item.renderer->castShadows) continue;
    const Material* material = item.renderer->sharedMaterial ? item.renderer->sharedMaterial.get() : &DefaultMaterial();
    if (material->transparent || material->additive || material->unlit) continue;
    if (!frustum.Visible(item.bounds)) continue;
    GpuMesh* gpu = Upload(*item.mesh);
    if (gpu) casters_.push_back({item.renderer, material, gpu, 0.0f});
  }
  std::sort(casters_.begin(), casters_.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });

  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl.Viewport(0, 0, shadowSize_, shadowSize_);
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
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
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  gl.Disable(GL_DEPTH_TEST);
  gl.BindVertexArray(0);
  shadowOn_ = true;
}

RenderSystem::GpuMesh* RenderSystem::Upload(const Mesh& mesh) {
  if (mesh.triangles.empty() || mesh.vertices.empty()) return nullptr;
  GpuMesh& gpu = meshes_[mesh.GetInstanceID()];
  gpu.lastUsedFrame = frameNumber_;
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
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, r)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  } else {
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  }
  const size_t n = mesh.vertices.size();
  std::vector<MeshVertex> vertices(n);
  const bool hasNormals = mesh.normals.size() == n, hasColors = mesh.colors.size() == n;
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = mesh.vertices[i];
    const Vector3 nrm = hasNormals ? mesh.normals[i] : Vector3::up;
    const Color32 c(hasColors ? mesh.colors[i] : Color::white);
    vertices[i] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, c.a};
  }
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  std::vector<unsigned> indices(mesh.triangles.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    const int index = mesh.triangles[i];
    indices[i] = index >= 0 && static_cast<size_t>(index) < n ? static_cast<unsigned>(index) : 0u;
  }
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                GL_STATIC_DRAW);
  gl.BindVertexArray(0);
  gpu.version = mesh.version();
  gpu.vertexCount = mesh.vertexCount();
  gpu.indexCount = static_cast<int>(indices.size());
  ++stats_.meshUploads;
  return &gpu;
}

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

void RenderSystem::RenderCamera(const Camera& camera) {
  const int vx = static_cast<int>(camera.rect.x * targetWidth_), vy = static_cast<int>(camera.rect.y * targetHeight_);
  const int vw = static_cast<int>(camera.rect.z * targetWidth_), vh = static_cast<int>(camera.rect.w * targetHeight_);
  if (vw <= 0 || vh <= 0) return;
  gl.Viewport(vx, vy, vw, vh);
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
      ++stats_.culled;
      continue;
    }
    GpuMesh* gpu = Upload(*scene.mesh);
    if (!gpu) continue;
    const MeshRenderer* renderer = scene.renderer;
    const Material* material = renderer->sharedMaterial ? renderer->sharedMaterial.get() : &DefaultMaterial();
    const float distance = (scene.bounds.center - eye).sqrMagnitude();
    DrawItem item{renderer, material, gpu, distance};
    (material->transparent || material->additive ? transparent_ : opaque_).push_back(item);
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
  });
  std::sort(transparent_.begin(), transparent_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  gl.UseProgram(meshProgram_);
  SetCameraUniforms(camera, viewProjection);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  // Our meshes wind clockwise seen from outside (left-handed world, as on screen).
  gl.Enable(GL_CULL_FACE);
  gl.FrontFace(GL_CW);
  gl.CullFace(GL_BACK);
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);
  DrawItems(opaque_, false);
  gl.Enable(GL_BLEND);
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
  const Matrix4x4 inverse = viewProjection.inverse();
  gl.UniformMatrix4fv(su_.inverseViewProjection, 1, GL_FALSE, inverse.m);
  SetUniform(su_.sky, env.skyColor);
  SetUniform(su_.horizon, env.horizonColor);
  SetUniform(su_.ground, env.groundColor);
  const Light* sun = sun_;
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

void RenderSystem::SetCameraUniforms(const Camera& camera, const Matrix4x4& viewProjection) {
  const RenderEnvironment& env = RenderSettings::current();
  gl.UniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, viewProjection.m);
  const Vector3 eye = camera.transform()->position();
  gl.Uniform3f(mu_.cameraPos, eye.x, eye.y, eye.z);
  SetUniform(mu_.ambient, env.ambientLight);
  SetUniform(mu_.ground, env.ambientLight * 0.55f);

  const Light* sun = sun_;
  Light* nearest[Light::kMaxLocalLights];
  float nearestDistance[Light::kMaxLocalLights];
  int count = 0;
  for (Light* light : Light::allLights()) {
    if (!light->gameObject()->activeInHierarchy() || light->type == LightType::Directional) continue;
    if (!(camera.cullingMask & (1 << (light->gameObject()->layer() & 31)))) continue;
    const float d = (light->transform()->position() - eye).sqrMagnitude();
    // Keep the eight nearest, sorted by distance.
    int at = count < Light::kMaxLocalLights ? count : Light::kMaxLocalLights;
    while (at > 0 && nearestDistance[at - 1] > d) --at;
    if (at >= Light::kMaxLocalLights) continue;
    const int last = std::min(count, Light::kMaxLocalLights - 1);
    for (int k = last; k > at; --k) {
      nearest[k] = nearest[k - 1];
      nearestDistance[k] = nearestDistance[k - 1];
    }
    nearest[at] = light;
    nearestDistance[at] = d;
    if (count < Light::kMaxLocalLights) ++count;
  }
  const Vector3 sunDir = sun ? sun->transform()->forward() : Vector3(0, -1, 0);
  gl.Uniform3f(mu_.sunDir, sunDir.x, sunDir.y, sunDir.z);
  SetUniform(mu_.sunColor, sun ? sun->color * sun->intensity : Color::black);

  float pos[4 * Light::kMaxLocalLights], col[4 * Light::kMaxLocalLights], dir[4 * Light::kMaxLocalLights];
  for (int i = 0; i < count; ++i) {
    const Light& l = *nearest[i];
    const Vector3 p = l.transform()->position(), f = l.transform()->forward();
    pos[i * 4 + 0] = p.x, pos[i * 4 + 1] = p.y, pos[i * 4 + 2] = p.z, pos[i * 4 + 3] = std::max(l.range, 0.01f);
    col[i * 4 + 0] = l.color.r * l.intensity, col[i * 4 + 1] = l.color.g * l.intensity;
    col[i * 4 + 2] = l.color.b * l.intensity, col[i * 4 + 3] = l.type == LightType::Spot ? 1.0f : 0.0f;
    dir[i * 4 + 0] = f.x, dir[i * 4 + 1] = f.y, dir[i * 4 + 2] = f.z;
    dir[i * 4 + 3] = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::PI / 180.0f);
  }
  gl.Uniform1i(mu_.lightCount, count);
  if (count > 0) {
    gl.Uniform4fv(mu_.lightPos, count, pos);
    gl.Uniform4fv(mu_.lightColor, count, col);
    gl.Uniform4fv(mu_.lightDir, count, dir);
  }
  gl.Uniform1i(mu_.fogMode, FogModeOf(env));
  gl.UniformMatrix4fv(mu_.shadowMatrix, 1, GL_FALSE, shadowMatrix_.m);
  gl.Uniform1f(mu_.shadowOffset, shadowOn_ ? shadowOffset_ : 0.0f);
  gl.Uniform3f(mu_.shadowParams, 0.75f / static_cast<float>(std::max(shadowSize_, 1)), shadowDistance_, 1.0f);
  gl.Uniform3f(mu_.fogParams, env.fogDensity, env.fogStartDistance, env.fogEndDistance);
  SetUniform(mu_.fogColor, env.fogColor);
}

void RenderSystem::DrawItems(std::vector<DrawItem>& items, bool transparent) {
  const Material* current = nullptr;
  const GpuMesh* bound = nullptr;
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
      if (transparent) {
        if (m.additive) {
          gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
          gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
      }
      ++stats_.materialSwitches;
    }
    const Matrix4x4& model = item.renderer->transform()->localToWorldMatrix();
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

// ---------------------------------------------------------------- particles, trails, flares

void RenderSystem::RecordTrails() {
  const float now = Time::time();
  for (const TrailRenderer* trail : TrailRenderer::all()) {
    TrailState& state = trails_[trail->GetInstanceID()];
    state.lastFrame = frameNumber_;
    if (state.clearCount != trail->clearCount()) {
      state.clearCount = trail->clearCount();
      state.count = 0;
    }
    while (state.count > 0 && now - state.times[state.first] > trail->time) {
      state.first = (state.first + 1) % TrailState::kCapacity;
      --state.count;
    }
    if (!trail->emitting || !trail->gameObject()->activeInHierarchy()) continue;
    const Vector3 at = trail->transform()->position();
    if (state.count > 0) {
      const int last = (state.first + state.count - 1) % TrailState::kCapacity;
      if ((state.points[last] - at).magnitude() < std::max(trail->minVertexDistance, 0.001f)) continue;
    }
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
  int remaining = std::min(particleBudget, kMaxSpriteQuads);
  for (auto& [key, entry] : spriteOrder_) {
    const auto* system = static_cast<const ParticleSystem*>(entry);
    const int take = std::min(system->particleCount(), remaining);
    remaining -= take;
    key = static_cast<float>(take);  // from here on: how many of its particles are drawn
  }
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
      const Vector3 at = local ? t->TransformPoint(p.position) : p.position;
      const float half = p.size * 0.5f;
      // The last fifth of a particle's life fades it out rather than popping it.
      Color colour = p.color * tint;
      if (p.startLifetime > 0.0f) colour.a *= std::clamp(p.remainingLifetime / (0.2f * p.startLifetime), 0.0f, 1.0f);
      AddSprite(out, at, right * half, up * half, 1.0f, colour);
    }
    stats_.particles += take;
  }

  // Trails: a ribbon through the recorded points, turned to face the camera along its length.
  for (const TrailRenderer* trail : TrailRenderer::all()) {
    if (!(mask & layerBit(trail)) || !trail->gameObject()->activeInHierarchy()) continue;
    const auto found = trails_.find(trail->GetInstanceID());
    if (found == trails_.end() || found->second.count < 2) continue;
    const TrailState& state = found->second;
    const Material* material = trail->sharedMaterial.get();
    const Color tint = material ? material->color : Color::white;
    auto& out = material && material->additive ? additiveSprites_ : alphaSprites_;
    const float now = Time::time(), life = std::max(trail->time, 0.0001f), half = trail->widthMultiplier * 0.5f;
    const auto point = [&](int i) { return state.points[(state.first + i) % TrailState::kCapacity]; };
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
      const Vector3 corners[4] = {a - sideA, b - sideB, b + sideB, a + sideA};
      const float u[4] = {-1, -1, 1, 1};
      const Color* colours[4] = {&colourA, &colourB, &colourB, &colourA};
      for (int k = 0; k < 4; ++k) {
        const Color32 c(*colours[k]);
        out.push_back({corners[k].x, corners[k].y, corners[k].z, u[k], 0.0f, 1.0f, c.r, c.g, c.b, c.a});
      }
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
    const float depth = Vector3::Dot(at - eye, forward);
    if (depth <= camera.nearClipPlane || depth >= camera.farClipPlane) continue;
    const float screenHeight = camera.orthographic ? 2.0f * camera.orthographicSize : 2.0f * depth * tanHalf;
    const Vector3 toEye = eye - at;
    const float distance = toEye.magnitude();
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

void RenderSystem::DrawSprites(const Camera& camera, const Matrix4x4& viewProjection) {
  int alphaQuads = static_cast<int>(alphaSprites_.size() / 4), additiveQuads = static_cast<int>(additiveSprites_.size() / 4);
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
  gl.DepthMask(GL_FALSE);
  gl.Enable(GL_BLEND);
  if (alphaQuads > 0) {
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Uniform1i(pu_.additive, 0);
    gl.DrawElements(GL_TRIANGLES, alphaQuads * 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.spriteDraws;
    stats_.triangles += alphaQuads * 2;
  }
  if (additiveQuads > 0) {
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    gl.Uniform1i(pu_.additive, 1);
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

// ---------------------------------------------------------------- UI

void RenderSystem::RenderUi() {
  uiVertices_.clear();
  uiAtlas_ = nullptr;
  gl.Viewport(0, 0, targetWidth_, targetHeight_);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
  gl.UseProgram(uiProgram_);
  gl.Uniform2f(uu_.screen, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
  gl.Uniform1i(uu_.atlas, 0);
  gl.Uniform1i(uu_.sprites, 1);
  gl.ActiveTexture(GL_TEXTURE0);
  for (Canvas* canvas : Canvas::SortedCanvases()) {
    if (!canvas->isRootCanvas() || !canvas->gameObject()->activeInHierarchy()) continue;
    // The buttons' tints for the graphics they drive.
    tints_.clear();
    CollectTints(canvas->transform());
    DrawCanvasTree(canvas->transform());
  }
  FlushUi();
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
}

void RenderSystem::CollectTints(Transform* node) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    auto* selectable = dynamic_cast<Selectable*>(object->componentAt(i));
    if (!selectable || !selectable->enabled() || selectable->transition != SelectableTransition::ColorTint) continue;
    const Graphic* target =
        selectable->targetGraphic ? selectable->targetGraphic.get() : selectable->GetComponent<Graphic>();
    if (target) tints_.emplace_back(target, selectable->tintColor());
  }
  for (Transform* child : node->children()) CollectTints(child);
}

void RenderSystem::DrawCanvasTree(Transform* node) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    auto* graphic = dynamic_cast<Graphic*>(component);
    if (!graphic || !graphic->enabled()) continue;
    Color colour = graphic->color;
    for (const auto& [target, tint] : tints_) {
      if (target == graphic) colour = colour * tint;
    }
    colour.a *= graphic->groupAlpha();
    if (colour.a <= 0.0f) continue;
    if (auto* image = dynamic_cast<Image*>(graphic)) {
      AddImage(*image, colour);
    } else if (auto* text = dynamic_cast<Text*>(graphic)) {
      AddText(*text, colour);
    }
  }
  for (Transform* child : node->children()) DrawCanvasTree(child);
}

void RenderSystem::UseAtlas(const FontAtlas* atlas) {
  // Every glyph set shares one texture: a switch between them costs no draw.
  if (atlas == uiAtlas_ || (uiAtlas_ && atlas->texture == uiAtlas_->texture)) {
    uiAtlas_ = atlas;
    return;
  }
  FlushUi();
  uiAtlas_ = atlas;
}

void RenderSystem::FlushUi() {
  if (uiVertices_.empty() || !uiAtlas_) {
    uiVertices_.clear();
    return;
  }
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, sprites_.texture());
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, uiAtlas_->texture);
  gl.BindVertexArray(uiVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(),
                GL_STREAM_DRAW);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<int>(uiVertices_.size()));
  ++stats_.drawCalls;
  ++stats_.uiDraws;
  stats_.triangles += static_cast<int>(uiVertices_.size() / 3);
  uiVertices_.clear();
}

void RenderSystem::AddTriangle(const float* xy, const float* uv, const Color& c) {
  const Color32 bytes(c);
  const std::uint8_t r = bytes.r, g = bytes.g, b = bytes.b, a = bytes.a;
  for (int i = 0; i < 3; ++i) uiVertices_.push_back({xy[i * 2], xy[i * 2 + 1], uv[i * 2], uv[i * 2 + 1], r, g, b, a});
}

void RenderSystem::AddQuad(const float* xy, const float* uv, const Color& c) {
  // Corners in order lower left, upper left, upper right, lower right.
  const float t1[6] = {xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]};
  const float u1[6] = {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]};
  const float t2[6] = {xy[0], xy[1], xy[4], xy[5], xy[6], xy[7]};
  const float u2[6] = {uv[0], uv[1], uv[4], uv[5], uv[6], uv[7]};
  AddTriangle(t1, u1, c);
  AddTriangle(t2, u2, c);
}

void RenderSystem::AddImage(const Image& image, const Color& colour) {
  if (!image.sprite.empty() && image.type != ImageType::Filled && AddSpriteImage(image, colour)) return;
  const FontAtlas* atlas = uiAtlas_ ? uiAtlas_ : fonts_.AnyAtlas();
  if (!atlas) return;
  UseAtlas(atlas);
  Vector3 c[4];
  image.rectTransform()->GetWorldCorners(c);
  const float wu = atlas->whiteU, wv = atlas->whiteV;
  const float uv[8] = {wu, wv, wu, wv, wu, wv, wu, wv};
  // A point of the rectangle at fractions (s, t) from its lower-left corner.
  const auto at = [&](float s, float t, float* out) {
    const Vector3 p = c[0] + (c[3] - c[0]) * s + (c[1] - c[0]) * t;
    out[0] = p.x;
    out[1] = p.y;
  };
  const float fill = image.fillAmount();
  if (image.type != ImageType::Filled || fill >= 1.0f) {
    const float xy[8] = {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y};
    AddQuad(xy, uv, colour);
    return;
  }
  if (fill <= 0.0f) return;
  float xy[8];
  if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
    const bool reverse = image.fillOrigin == FillOrigin::Origin1;
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (image.fillMethod == FillMethod::Horizontal) {
      (reverse ? s0 : s1) = reverse ? 1.0f - fill : fill;
    } else {
      (reverse ? t0 : t1) = reverse ? 1.0f - fill : fill;
    }
    at(s0, t0, xy);
    at(s0, t1, xy + 2);
    at(s1, t1, xy + 4);
    at(s1, t0, xy + 6);
    AddQuad(xy, uv, colour);
    return;
  }
  // Radial fills: a fan from the centre (or an edge's middle, or a corner) swept from the origin.
  float cs = 0.5f, ct = 0.5f, start = -90.0f, total = 360.0f;
  const int origin = static_cast<int>(image.fillOrigin);
  if (image.fillMethod == FillMethod::Radial180) {
    total = 180.0f;
    const float centres[4][3] = {{0.5f, 0.0f, 180.0f}, {1.0f, 0.5f, 90.0f}, {0.5f, 1.0f, 0.0f}, {0.0f, 0.5f, -90.0f}};
    cs = centres[origin][0], ct = centres[origin][1], start = centres[origin][2];
  } else if (image.fillMethod == FillMethod::Radial90) {
    total = 90.0f;
    const float corners[4][3] = {{0.0f, 0.0f, 90.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, -90.0f}, {1.0f, 0.0f, 180.0f}};
    cs = corners[origin][0], ct = corners[origin][1], start = corners[origin][2];
  } else {
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    start = starts[origin];
  }
  const float sweep = total * fill * (image.fillClockwise ? -1.0f : 1.0f);
  constexpr int kSteps = 48;
  float centre[2];
  at(cs, ct, centre);
  float previous[2] = {0, 0};
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = (start + sweep * static_cast<float>(i) / kSteps) * Mathf::PI / 180.0f;
    // Where the ray from the centre at this angle leaves the unit rectangle.
    const float dx = std::cos(angle), dy = std::sin(angle);
    float reach = 1e9f;
    if (dx > 1e-6f) reach = std::min(reach, (1.0f - cs) / dx);
    if (dx < -1e-6f) reach = std::min(reach, -cs / dx);
    if (dy > 1e-6f) reach = std::min(reach, (1.0f - ct) / dy);
    if (dy < -1e-6f) reach = std::min(reach, -ct / dy);
    if (reach > 1e8f) reach = 0.0f;
    float point[2];
    at(cs + dx * reach, ct + dy * reach, point);
    if (i > 0) {
      const float tri[6] = {centre[0], centre[1], previous[0], previous[1], point[0], point[1]};
      AddTriangle(tri, uv, colour);
    }
    previous[0] = point[0];
    previous[1] = point[1];
  }
}

void RenderSystem::AddText(const Text& text, const Color& colour) {
  if (text.text.empty()) return;
  const RectTransform* rt = text.rectTransform();
  Vector3 c[4];
  rt->GetWorldCorners(c);
  const Rect rect = rt->rect();
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  // Screen pixels per reference unit along the rectangle's edges.
  const Vector3 ux = (c[3] - c[0]) * (1.0f / rect.width), uy = (c[1] - c[0]) * (1.0f / rect.height);
  const float pixelsPerUnit = uy.magnitude();
  const float fontSize = static_cast<float>(std::max(text.fontSize, 1));
  const FontAtlas* atlas = fonts_.Atlas(text.font, text.fontStyle, fontSize * pixelsPerUnit);
  if (!atlas) return;
  UseAtlas(atlas);
  const float scale = fontSize / static_cast<float>(atlas->pixelHeight);  // reference units per bucket pixel
  const float lineHeight = fontSize * Text::kLineHeight * text.lineSpacing;

  // Lines: explicit breaks, and words wrapped at the rectangle's width.
  struct Line {
    size_t begin, end;
    float width;
  };
  Line lines[64];
  int lineCount = 0;
  const std::string_view s = text.text;
  const auto advanceOf = [&](unsigned code) {
    const Glyph* g = atlas->Find(code);
    return g ? g->advance * scale : (code == ' ' ? fontSize * 0.3f : 0.0f);
  };
  size_t lineStart = 0, lastBreak = std::string_view::npos;
  float width = 0.0f, widthAtBreak = 0.0f;
  for (size_t i = 0; i < s.size() && lineCount < 63;) {
    const size_t here = i;
    const unsigned code = NextCodepoint(s, i);
    if (code == '\n') {
      lines[lineCount++] = {lineStart, here, width};
      lineStart = i;
      width = 0.0f;
      lastBreak = std::string_view::npos;
      continue;
    }
    if (code == ' ') {
      lastBreak = here;
      widthAtBreak = width;
    }
    width += advanceOf(code);
    if (width > rect.width + 0.5f && lastBreak != std::string_view::npos && code != ' ') {
      lines[lineCount++] = {lineStart, lastBreak, widthAtBreak};
      lineStart = lastBreak + 1;
      i = lineStart;
      width = 0.0f;
      lastBreak = std::string_view::npos;
    }
  }
  if (lineCount < 64) lines[lineCount++] = {lineStart, s.size(), width};

  const int align = static_cast<int>(text.alignment);
  const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre, 2 right/lower
  const float blockHeight = lineHeight * static_cast<float>(lineCount);
  // Top of the text block, in reference units from the rectangle's bottom.
  float top = rect.height;
  if (row == 1) top = rect.height * 0.5f + blockHeight * 0.5f;
  if (row == 2) top = blockHeight;
  // The baseline sits at the line's centre plus half the glyphs' visible height.
  const float ascent = atlas->ascent * scale, descent = atlas->descent * scale;
  for (int li = 0; li < lineCount; ++li) {
    const Line& line = lines[li];
    float x = 0.0f;
    if (column == 1) x = (rect.width - line.width) * 0.5f;
    if (column == 2) x = rect.width - line.width;
    const float lineCentre = top - lineHeight * (static_cast<float>(li) + 0.5f);
    const float baseline = lineCentre - (ascent + descent) * 0.5f;
    for (size_t i = line.begin; i < line.end;) {
      const unsigned code = NextCodepoint(s, i);
      const Glyph* g = atlas->Find(code);
      if (!g) {
        x += advanceOf(code);
        continue;
      }
      if (g->x1 > g->x0) {
        const float gx0 = x + g->x0 * scale, gx1 = x + g->x1 * scale;
        const float gy0 = baseline - g->y1 * scale, gy1 = baseline - g->y0 * scale;  // glyph y grows downwards
        const auto place = [&](float px, float py, float* out) {
          const Vector3 p = c[0] + ux * px + uy * py;
          out[0] = p.x;
          out[1] = p.y;
        };
        float xy[8];
        place(gx0, gy0, xy);
        place(gx0, gy1, xy + 2);
        place(gx1, gy1, xy + 4);
        place(gx1, gy0, xy + 6);
        const float uv[8] = {g->u0, g->v1, g->u0, g->v0, g->u1, g->v0, g->u1, g->v1};
        AddQuad(xy, uv, colour);
      }
      x += g->advance * scale;
    }
  }
}

// ---------------------------------------------------------------- output

void RenderSystem::Present(int windowWidth, int windowHeight) {
  if (!initialized_ || !fbo_) return;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl.BlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                     targetWidth_ == windowWidth && targetHeight_ == windowHeight ? GL_NEAREST : GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

bool RenderSystem::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  if (!initialized_ || !fbo_ || framesRendered_ == 0) return false;
  width = targetWidth_;
  height = targetHeight_;
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows run bottom first; images run top first.
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = rgba.data() + row * static_cast<size_t>(y);
    std::uint8_t* b = rgba.data() + row * static_cast<size_t>(height - 1 - y);
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return true;
}

bool RenderSystem::WriteScreenshot(const std::string& path, std::string& error) const {
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  if (!ReadPixels(pixels, width, height)) {
    error = "no frame has been rendered yet";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    error = Str("could not write ", path);
    return false;
  }
  return true;
}

}  // namespace cw::render
