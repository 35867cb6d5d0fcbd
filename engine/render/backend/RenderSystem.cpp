/*
 * Draws a frame into an offscreen target, which can then be copied to the window or read back as
 * pixels. Initialize loads GL, builds the shader programs and fixed buffers, and must succeed
 * first; until then Render, Present and the pixel reads do nothing. Render gathers the scene,
 * makes the sun's shadow map, runs the cameras that draw into textures, then the screen's cameras
 * and the UI. GPU objects for render textures are made on demand, stamped with the frame that last
 * used them and dropped after a long idle spell. All GL work needs the context current.
 */
#include "engine/render/backend/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/GL.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/backend/RenderSystemDetail.h"
#include "engine/render/backend/Shaders.h"
#include "engine/ui/Screen.h"

namespace cw::render {

using detail::kMaxSpriteQuads;

namespace {

// The position of a row is its quality level. The zero in row 0 makes Render skip the shadow pass,
// and a row added at the end becomes the new top level, because the lookup takes its limit from
// the table's size.
constexpr QualityBudget kQualityBudgets[] = {
    {0, 0.0f, false, 256},       // 0: no shadows
    {512, 25.0f, false, 512},    // 1
    {1024, 40.0f, false, 1024},  // 2
    {1024, 60.0f, true, 2048},   // 3
    {2048, 80.0f, true, 4096},   // 4
    {2048, 120.0f, true, 8192},  // 5
};

// Returns 0 and fills `error` when the source does not compile, leaving no shader object behind.
// The same source serves ES and desktop GL, with the version line chosen here.
unsigned Compile(unsigned kind, const char* source, bool es, std::string& error) {
  const char* header = es ? "#version 300 es\n" : "#version 330 core\n";
  const char* parts[2] = {header, source};
  const unsigned shader = gl.CreateShader(kind);
  // GL joins the two strings in order. The version directive has to come first in a shader, so
  // `source` must not carry one of its own. Null lengths mean both strings end at their
  // terminator.
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  int ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    // GL cuts the message to fit, terminator included, so at most 2047 characters are kept.
    gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = Str(kind == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader: ", log);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns 0 with `error` set if either stage or the link fails, and releases what it had made by
// then. No attribute locations are bound here, so the indices 0 to 2 that Initialize sets up must
// agree with the shader sources.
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
  // Deleting an attached shader just marks it; GL frees it together with the program. One
  // DeleteProgram later releases all three objects.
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

}  // namespace

// Levels outside the table use the nearest end: -1 gives row 0 and 9 gives row 5.
QualityBudget QualityBudgetFor(int level) {
  return kQualityBudgets[std::clamp(level, 0, static_cast<int>(std::size(kQualityBudgets)) - 1)];
}

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
  // Without a finished Initialize the pointers in `gl` may still be null, so no GL call may be
  // made.
  if (!initialized_) return;
  for (auto& [id, mesh] : meshes_) {
    gl.DeleteVertexArrays(1, &mesh.vao);
    gl.DeleteBuffers(1, &mesh.vbo);
    gl.DeleteBuffers(1, &mesh.ibo);
  }
  for (auto& [id, texture] : textures_) {
    gl.DeleteFramebuffers(1, &texture.fbo);
    gl.DeleteTextures(1, &texture.color);
    gl.DeleteRenderbuffers(1, &texture.depth);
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
  // EnsureTarget makes these on the first rendered frame, so they can still be 0 here.
  if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
  if (colorBuffer_) gl.DeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) gl.DeleteRenderbuffers(1, &depthBuffer_);
}

// Stops at the first failure and returns false with the reason in `error`. The order matters: the
// entry points come before any GL call, and the programs before their uniform locations are looked
// up.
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
  // The locations fill the struct by position, so this order must follow its fields. A name the
  // linked shader does not use yields -1, and GL ignores writes to that location.
  mu_ = {m("uModel"),     m("uNormalMatrix"), m("uViewProjection"), m("uColor"),      m("uEmission"),
         m("uUnlit"),     m("uCameraPos"),    m("uSunDir"),         m("uSunColor"),   m("uAmbient"),
         m("uGround"),    m("uLightCount"),   m("uLightPos"),       m("uLightColor"), m("uLightDir"),
         m("uFogMode"),   m("uFogParams"),    m("uFogColor"),       m("uShadowMatrix"), m("uShadowOffset"),
         m("uShadowMap"), m("uShadowMode"),   m("uShadowParams"), m("uMainTexture"), m("uTextured"),
         m("uVertexLightCount"), m("uVertexLightPos"), m("uVertexLightColor"), m("uVertexLightDir")};
  du_ = {gl.GetUniformLocation(depthProgram_, "uModel"), gl.GetUniformLocation(depthProgram_, "uViewProjection")};
  const auto p = [&](const char* name) { return gl.GetUniformLocation(spriteProgram_, name); };
  pu_ = {p("uViewProjection"), p("uCameraPos"), p("uFogMode"), p("uFogParams"), p("uFogColor"), p("uAdditive")};
  // Uniform calls act on the program in use, so it has to be bound first. Sampler units are kept
  // by the program: the shadow map is read from unit 1 and the main texture from unit 2.
  gl.UseProgram(meshProgram_);
  gl.Uniform1i(mu_.shadowMap, 1);
  gl.Uniform1i(mu_.mainTexture, 2);
  gl.UseProgram(0);
  const auto s = [&](const char* name) { return gl.GetUniformLocation(skyProgram_, name); };
  su_ = {s("uInverseViewProjection"), s("uSky"), s("uHorizon"), s("uGround"), s("uSunDir"), s("uSunColor")};
  uu_ = {gl.GetUniformLocation(uiProgram_, "uScreen"), gl.GetUniformLocation(uiProgram_, "uAtlas"),
         gl.GetUniformLocation(uiProgram_, "uSprites"), gl.GetUniformLocation(uiProgram_, "uRaw")};

  // Desktop core GL refuses to draw with no vertex array bound, even when a draw reads no
  // attributes. This one is given none.
  gl.GenVertexArrays(1, &emptyVao_);
  gl.GenVertexArrays(1, &uiVao_);
  gl.GenBuffers(1, &uiVbo_);
  gl.BindVertexArray(uiVao_);
  // VertexAttribPointer records the array buffer bound at that moment, so the buffer must be bound
  // before the layout is described.
  gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
  gl.EnableVertexAttribArray(2);
  // The four bytes from r on are normalised, so 0 to 255 reaches the shader as 0.0 to 1.0.
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
  // Sprites: positions, shape and colour, drawn as quads through a fixed index pattern.
  gl.GenVertexArrays(1, &spriteVao_);
  gl.GenBuffers(1, &spriteVbo_);
  gl.GenBuffers(1, &spriteIbo_);
  gl.BindVertexArray(spriteVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  // Reserves room for kMaxSpriteQuads quads of four vertices without filling it.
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
      // Each quad is two triangles sharing the corners 0 and 2. Quad 2 fills slots 12 to 17 with
      // 8, 9, 10, 8, 10, 11. The indices are 32 bits wide, so draws must pass GL_UNSIGNED_INT.
      for (int k = 0; k < 6; ++k) indices[q * 6 + static_cast<unsigned>(k)] = q * 4 + pattern[k];
    }
    // The index buffer binding belongs to the bound vertex array, so spriteVao_ must still be
    // bound here.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                  GL_STATIC_DRAW);
  }
  // Unbound so that a later index buffer binding cannot change the sprite setup.
  gl.BindVertexArray(0);

  // The shadow map: a depth texture compared on lookup, sized by the quality level.
  gl.GenFramebuffers(1, &shadowFbo_);
  gl.GenTextures(1, &shadowTexture_);
  gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  SetLinearClampSampling();
  // A lookup now returns the result of a comparison instead of the depth: with LEQUAL, a reference
  // of 0.4 against a stored 0.5 gives 1, and against 0.3 gives 0.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  EnsureShadowMap(1);
  gl.BindTexture(GL_TEXTURE_2D, 0);

  // These are starting capacities, not limits.
  uiVertices_.reserve(4096);
  scene_.reserve(2048);
  casters_.reserve(1024);
  alphaSprites_.reserve(4096);
  additiveSprites_.reserve(1024);
  spriteOrder_.reserve(64);
  opaque_.reserve(1024);
  transparent_.reserve(256);
  tints_.reserve(64);
  // Set last, since the other methods take it as proof that all of the above exists.
  initialized_ = true;
  return true;
}

void RenderSystem::SceneUnloading(Scene&) { RenderSettings::Reset(); }

// Makes or resizes the offscreen target. The GL names are made once, and a new size replaces just
// the storage behind them. A size of zero or less fails before any GL call, and Render then skips
// the frame.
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

// Draws one frame. frameNumber_ advances even when the target cannot be made, while
// framesRendered_ counts completed frames, which is what ReadPixels checks.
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
  // A null main camera or sun only skips the shadows; the cameras below still draw.
  if (main && sun && sun->shadows != LightShadows::None && sun->intensity > 0.0f && budget.shadowMapSize > 0) {
    RenderShadowMap(*main, *sun, budget);
  }

  // Cameras drawing into textures first, so the screen's cameras and the UI show this frame's
  // pictures. The list may change under a hook (a camera switched off), so walk it by index.
  for (size_t i = 0; i < Camera::allCameras().size(); ++i) {
    Camera* camera = Camera::allCameras()[i];
    const RenderTexture* target = camera->targetTexture.get();
    if (!target) continue;
    GpuTexture* texture = EnsureRenderTexture(*target);
    // A texture that cannot be made skips its camera for this frame, hooks included.
    if (!texture) continue;
    gl.BindFramebuffer(GL_FRAMEBUFFER, texture->fbo);
    // Until the reset below, this names the texture being drawn into. GL leaves sampling a texture
    // undefined while it is the colour target of the same draw.
    drawingInto_ = target->GetInstanceID();
    RenderCameraWithHooks(*camera, texture->width, texture->height);
    drawingInto_ = 0;
    // Stays true on later frames, so a camera that shows a texture drawn further down the list
    // gets the previous frame's picture.
    texture->drawn = true;
    ++stats_.textureCameras;
  }

  // Shadow and texture passes leave other framebuffers bound, so the screen's target is bound
  // again.
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.Viewport(0, 0, targetWidth_, targetHeight_);
  // Clear obeys the depth mask, so a pass that left depth writes off would otherwise keep the old
  // depth.
  gl.DepthMask(GL_TRUE);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (size_t i = 0; i < Camera::allCameras().size(); ++i) {
    Camera* camera = Camera::allCameras()[i];
    // Checked after the texture pass, so a camera's target is read afresh here.
    if (!camera->targetTexture) RenderCameraWithHooks(*camera, targetWidth_, targetHeight_);
  }
  RenderUi();
  if (frameNumber_ % 120 == 0) {
    EvictUnusedMeshes();
    EvictUnusedTextures();
    // The sweep runs on each 120th frame, so an idle trail goes 121 to 240 frames after its last
    // use.
    std::erase_if(trails_, [&](const auto& entry) { return frameNumber_ - entry.second.lastFrame > 120; });
  }
  ++framesRendered_;
}

void RenderSystem::RenderCameraWithHooks(Camera& camera, int width, int height) {
  Camera::onPreRender.Invoke(&camera);
  // A hook may have switched the camera off: it then draws nothing this frame.
  if (camera.isActiveAndEnabled()) RenderCamera(camera, width, height);
  // Invoked even when the camera was switched off, so hooks always come in pairs.
  Camera::onPostRender.Invoke(&camera);
}

// ---------------------------------------------------------------- render textures

RenderSystem::GpuTexture* RenderSystem::EnsureRenderTexture(const RenderTexture& target) {
  if (target.width <= 0 || target.height <= 0) return nullptr;
  // The first request adds an empty entry, whose missing framebuffer leads into the creation
  // below.
  GpuTexture& texture = textures_[target.GetInstanceID()];
  texture.lastUsedFrame = frameNumber_;
  // A size change falls through and replaces the storage but keeps the names.
  if (texture.fbo && texture.width == target.width && texture.height == target.height) return &texture;
  if (!texture.fbo) {
    gl.GenFramebuffers(1, &texture.fbo);
    gl.GenTextures(1, &texture.color);
    gl.GenRenderbuffers(1, &texture.depth);
  }
  gl.BindTexture(GL_TEXTURE_2D, texture.color);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetLinearClampSampling();
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.BindRenderbuffer(GL_RENDERBUFFER, texture.depth);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width, target.height);
  gl.BindFramebuffer(GL_FRAMEBUFFER, texture.fbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.color, 0);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, texture.depth);
  texture.width = target.width;
  texture.height = target.height;
  // New storage holds no picture yet, so DrawnTexture and ReadPixels refuse it until a camera has
  // drawn.
  texture.drawn = false;
  if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Debug::LogError(Str("The render texture ", target.name(), " of ", target.width, " x ", target.height,
                        " could not be made"));
    // A zero size never matches a valid target, so the next request tries again.
    texture.width = texture.height = 0;
    return nullptr;
  }
  // A fresh texture reads black until a camera draws into it.
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  return &texture;
}

// Returns null for a texture that was never drawn or whose size has changed since. Asking also
// counts as use, which keeps a texture that is shown but no longer drawn from being evicted.
const RenderSystem::GpuTexture* RenderSystem::DrawnTexture(const RenderTexture& target) {
  const auto found = textures_.find(target.GetInstanceID());
  if (found == textures_.end() || !found->second.drawn || found->second.width != target.width ||
      found->second.height != target.height) {
    return nullptr;
  }
  found->second.lastUsedFrame = frameNumber_;
  return &found->second;
}

void RenderSystem::EvictUnusedTextures() {
  // A texture no camera drew into and no material showed for ten seconds (or one destroyed).
  constexpr int kTextureKeepFrames = 600;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Render calls this on multiples of 120, so a texture last used at frame 100 survives frame
    // 600 (500 idle) and goes at 720 (620 idle). If needed again, EnsureRenderTexture makes it
    // anew.
    if (frameNumber_ - it->second.lastUsedFrame > kTextureKeepFrames) {
      gl.DeleteFramebuffers(1, &it->second.fbo);
      gl.DeleteTextures(1, &it->second.color);
      gl.DeleteRenderbuffers(1, &it->second.depth);
      // Erasing returns the next entry, which is why the loop header does not advance.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderSystem::WaitForGpu() const {
  if (initialized_) gl.Finish();
}

// ---------------------------------------------------------------- output

void RenderSystem::Present(int windowWidth, int windowHeight) {
  if (!initialized_ || !fbo_) return;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy texel for texel; otherwise the picture is stretched to the window with
  // smoothing, whatever its proportions. Linear blits are valid for colour alone, not depth or
  // stencil.
  gl.BlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                     targetWidth_ == windowWidth && targetHeight_ == windowHeight ? GL_NEAREST : GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

bool RenderSystem::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  // The target can exist before a frame has been completed, so the frame count is checked too.
  if (!initialized_ || !fbo_ || framesRendered_ == 0) return false;
  width = targetWidth_;
  height = targetHeight_;
  return ReadFramebuffer(fbo_, width, height, rgba);
}

bool RenderSystem::ReadPixels(const RenderTexture& texture, std::vector<std::uint8_t>& rgba, int& width,
                              int& height) const {
  if (!initialized_) return false;
  const auto found = textures_.find(texture.GetInstanceID());
  if (found == textures_.end() || !found->second.drawn) return false;
  // Uses the size of the stored picture, not the one now set on `texture`, which may have changed
  // since.
  width = found->second.width;
  height = found->second.height;
  const bool ok = ReadFramebuffer(found->second.fbo, width, height, rgba);
  // Reading left the texture's framebuffer bound for reading, so the screen's target is put back.
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return ok;
}

bool RenderSystem::ReadFramebuffer(unsigned fbo, int width, int height, std::vector<std::uint8_t>& rgba) const {
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Rows are packed without padding to match the buffer. With an alignment of 8, a 3 pixel row of
  // 12 bytes would take 16 and run past the end.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows run bottom first; images run top first.
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from both ends inward. With a height of 5, rows 0 and 4 then 1 and 3 change places,
  // and row 2 stays.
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

// Saves the last completed frame as a PNG, at the target's size and not the window's. On failure
// `error` tells whether there was no frame or the file could not be written.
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
