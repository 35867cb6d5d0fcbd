#pragma once
// RenderSystem: the OpenGL ES 3 back end. Each frame, for every enabled camera in depth order,
// it clears (sky gradient, solid colour or depth), culls the enabled mesh renderers against
// the view, draws the opaque ones sorted by material and then the transparent ones back to
// front, lit by the sun, the ambient light and up to eight spot and point lights nearest the
// camera, with fog over distance. The sun casts shadows through one shadow map fitted around
// the main camera's view out to the quality level's shadow distance. Particles, trails and
// lens flares follow as camera-facing quads built on the CPU, one draw for the alpha-blended
// ones and one for the additive ones. Then it draws the UI canvases on top in sorting order:
// images (colour, fill, sprites drawn from vector art), texts (DejaVu through stb_truetype, every size and style from one
// texture) and the buttons' tints.
//
// Cameras with a target texture draw first, each into its texture's own framebuffer (a colour
// texture that materials and raw images sample, and a depth buffer); then the screen's cameras.
// Every camera's draw sits between its pre- and post-render events, and culling turns round
// while GL::invertCulling is set. A material never samples the texture being drawn into.
//
// Everything is drawn into an offscreen framebuffer that is then copied to the window, so the
// last frame can be read back at any time (screenshots). A headless run makes none of this.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/backend/Font.h"
#include "engine/render/backend/Gl.h"
#include "engine/render/backend/SpriteSheet.h"

namespace cw {
class Camera;
class Canvas;
class Graphic;
class Image;
class Material;
class Light;
class RawImage;
class RenderTexture;
class Mesh;
class MeshRenderer;
class TrailRenderer;
class Text;
class Transform;
}  // namespace cw

namespace cw::render {

struct RenderStats {
  int drawCalls = 0;
  int meshDraws = 0;
  int shadowDraws = 0;
  int spriteDraws = 0;
  int particles = 0;  // particle quads drawn
  int uiDraws = 0;
  int triangles = 0;
  int materialSwitches = 0;
  int culled = 0;
  int meshUploads = 0;
  int textureCameras = 0;  // cameras that drew into a render texture
};

// What a quality level (QualitySettings, 0 to 5) buys: the sun's shadow map (0: no shadows)
// and how far from the camera it reaches, whether soft shadows are filtered, and how many
// particle quads are drawn per frame (the nearest systems first).
struct QualityBudget {
  int shadowMapSize;
  float shadowDistance;
  bool softShadows;
  int particleBudget;
};
QualityBudget QualityBudgetFor(int level);

class RenderSystem final : public EngineSubsystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Loads GL from the current context and builds the shaders; false with the reason.
  bool Initialize(GlLoader loader, bool es, std::string& error);
  bool initialized() const { return initialized_; }

  // Draws the frame into the offscreen target (the engine calls it after LateUpdate).
  void Render() override;
  void SceneUnloading(Scene& scene) override;
  // Copies the last frame to the window's framebuffer (0) of that size.
  void Present(int windowWidth, int windowHeight);

  // The last frame, rows top first, RGBA; false before the first frame.
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
  // What a camera last drew into `texture`, rows top first, RGBA; false while none has.
  bool ReadPixels(const RenderTexture& texture, std::vector<std::uint8_t>& rgba, int& width, int& height) const;
  // Writes the last frame as a PNG; false with the reason.
  bool WriteScreenshot(const std::string& path, std::string& error) const;

  const RenderStats& stats() const { return stats_; }
  // Puts back the figures of an earlier frame (a benchmark that draws a frame twice).
  void RestoreStats(const RenderStats& stats) { stats_ = stats; }
  // Waits until the GPU has done all the work sent so far (benchmarks keep it out of their timing).
  void WaitForGpu() const;
  // Whether the last frame drew the sun's shadow map.
  bool shadowsDrawn() const { return shadowOn_; }
  int framesRendered() const { return framesRendered_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    unsigned version = ~0u;
    int indexCount = 0;
    int vertexCount = 0;
    int lastUsedFrame = 0;
  };
  // A render texture on the GPU: its framebuffer, colour texture and depth buffer.
  struct GpuTexture {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    int lastUsedFrame = 0;
    bool drawn = false;
  };
  struct DrawItem {
    const MeshRenderer* renderer;
    const Material* material;
    GpuMesh* mesh;
    float distance;
  };
  // A mesh renderer seen this frame: its world box, made once for every camera and the shadows.
  struct SceneItem {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    Bounds bounds;
    int layerBit;
  };
  struct SpriteVertex {
    float x, y, z;
    float u, v, exponent;
    std::uint8_t r, g, b, a;
  };
  // A trail's recorded points, newest last, in a ring of fixed size.
  struct TrailState {
    static constexpr int kCapacity = 96;
    Vector3 points[kCapacity];
    float times[kCapacity];
    int first = 0, count = 0;
    unsigned clearCount = 0;
    int lastFrame = 0;
  };
  struct UiVertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };
  struct Program {
    unsigned id = 0;
  };

  bool EnsureTarget(int width, int height);
  GpuMesh* Upload(const Mesh& mesh);
  void EvictUnusedMeshes();
  void GatherScene();
  const Light* FindSun() const;
  void EnsureShadowMap(int size);
  void RenderShadowMap(const Camera& camera, const Light& sun, const QualityBudget& budget);
  void RecordTrails();
  void BuildSprites(const Camera& camera, int particleBudget);
  void AddSprite(std::vector<SpriteVertex>& out, const Vector3& centre, const Vector3& right, const Vector3& up,
                 float exponent, const Color& colour);
  void DrawSprites(const Camera& camera, const Matrix4x4& viewProjection);
  // Made or resized for the texture; null when it cannot be (no area, an incomplete framebuffer).
  GpuTexture* EnsureRenderTexture(const RenderTexture& texture);
  // The texture's GPU side when a camera has drawn into it, else null.
  const GpuTexture* DrawnTexture(const RenderTexture& texture);
  void EvictUnusedTextures();
  // Draws one camera into the bound framebuffer of `width` x `height` pixels.
  void RenderCamera(const Camera& camera, int width, int height);
  void RenderCameraWithHooks(Camera& camera, int width, int height);
  bool ReadFramebuffer(unsigned fbo, int width, int height, std::vector<std::uint8_t>& rgba) const;
  void DrawSky(const Camera& camera, const Matrix4x4& viewProjection);
  void SetCameraUniforms(const Camera& camera, const Matrix4x4& viewProjection);
  void SetLocalLightUniforms(const Camera& camera, const Matrix4x4& viewProjection);
  void DrawItems(std::vector<DrawItem>& items, bool transparent);

  void RenderUi();
  void CollectTints(Transform* node);
  void DrawCanvasTree(Transform* node);
  void AddImage(const Image& image, const Color& colour);
  void DrawRawImage(const RawImage& image, const Color& colour);
  // An image with a sprite from the sprite sheet (UiSprites.cpp); false when it has none.
  bool AddSpriteImage(const Image& image, const Color& colour);
  void AddText(const Text& text, const Color& colour);
  void AddQuad(const float* xy, const float* uv, const Color& colour);
  void AddTriangle(const float* xy, const float* uv, const Color& colour);
  void FlushUi();
  void UseAtlas(const FontAtlas* atlas);

  bool initialized_ = false;
  bool es_ = true;
  unsigned meshProgram_ = 0, skyProgram_ = 0, uiProgram_ = 0, depthProgram_ = 0, spriteProgram_ = 0;
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  bool shadowOn_ = false;
  const Light* sun_ = nullptr;  // this frame's sun, found once in Render
  int shadowMode_ = 0;  // 1 hard, 2 soft
  float shadowDistance_ = 0.0f;
  float shadowOffset_ = 0.0f;  // metres along the normal a receiver looks up the map from
  int particleBudget_ = 0;
  Matrix4x4 shadowMatrix_;
  unsigned spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
  unsigned fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  unsigned emptyVao_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0;

  // Mesh program uniforms.
  struct {
    int model, normalMatrix, viewProjection, color, emission, unlit, cameraPos, sunDir, sunColor, ambient, ground,
        lightCount, lightPos, lightColor, lightDir, fogMode, fogParams, fogColor, shadowMatrix, shadowOffset,
        shadowMap, shadowMode, shadowParams, mainTexture, textured, vertexLightCount, vertexLightPos, vertexLightColor,
        vertexLightDir;
  } mu_{};
  struct {
    int model, viewProjection;
  } du_{};
  struct {
    int viewProjection, cameraPos, fogMode, fogParams, fogColor, additive;
  } pu_{};
  struct {
    int inverseViewProjection, sky, horizon, ground, sunDir, sunColor;
  } su_{};
  struct {
    int screen, atlas, sprites, raw;
  } uu_{};

  std::unordered_map<int, GpuMesh> meshes_;
  std::unordered_map<int, GpuTexture> textures_;
  int drawingInto_ = 0;  // instance id of the render texture being drawn into; 0: the screen
  std::vector<SceneItem> scene_;
  std::vector<DrawItem> opaque_, transparent_, casters_;
  std::vector<SpriteVertex> alphaSprites_, additiveSprites_;
  std::vector<std::pair<float, const void*>> spriteOrder_;
  std::unordered_map<int, TrailState> trails_;
  std::vector<UiVertex> uiVertices_;
  std::vector<std::pair<const Graphic*, Color>> tints_;
  const FontAtlas* uiAtlas_ = nullptr;
  FontLibrary fonts_;
  SpriteSheet sprites_;
  RenderStats stats_;
  int framesRendered_ = 0;
  int frameNumber_ = 0;
};

}  // namespace cw::render
