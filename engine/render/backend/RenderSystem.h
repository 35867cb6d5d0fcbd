#pragma once
// RenderSystem: the OpenGL ES 3 back end. Each frame, for every enabled camera in depth order,
// it clears (sky gradient, solid colour or depth), culls the enabled mesh renderers against
// the view, draws the opaque ones sorted by material and then the transparent ones back to
// front, lit by the sun, the ambient light and up to eight spot and point lights nearest the
// camera, with fog over distance. Then it draws the UI canvases on top in sorting order:
// images (colour, fill), texts (DejaVu through stb_truetype) and the buttons' tints.
//
// Everything is drawn into an offscreen framebuffer that is then copied to the window, so the
// last frame can be read back at any time (screenshots). A headless run makes none of this.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/backend/Font.h"
#include "engine/render/backend/Gl.h"

namespace cw {
class Camera;
class Canvas;
class Graphic;
class Image;
class Material;
class Mesh;
class MeshRenderer;
class Text;
class Transform;
}  // namespace cw

namespace cw::render {

struct RenderStats {
  int drawCalls = 0;
  int meshDraws = 0;
  int uiDraws = 0;
  int triangles = 0;
  int materialSwitches = 0;
  int culled = 0;
  int meshUploads = 0;
};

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
  // Writes the last frame as a PNG; false with the reason.
  bool WriteScreenshot(const std::string& path, std::string& error) const;

  const RenderStats& stats() const { return stats_; }
  int framesRendered() const { return framesRendered_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    unsigned version = ~0u;
    int indexCount = 0;
    int vertexCount = 0;
    int lastUsedFrame = 0;
  };
  struct DrawItem {
    const MeshRenderer* renderer;
    const Material* material;
    GpuMesh* mesh;
    float distance;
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
  void RenderCamera(const Camera& camera);
  void DrawSky(const Camera& camera, const Matrix4x4& viewProjection);
  void SetCameraUniforms(const Camera& camera, const Matrix4x4& viewProjection);
  void DrawItems(std::vector<DrawItem>& items, bool transparent);

  void RenderUi();
  void CollectTints(Transform* node);
  void DrawCanvasTree(Transform* node);
  void AddImage(const Image& image, const Color& colour);
  void AddText(const Text& text, const Color& colour);
  void AddQuad(const float* xy, const float* uv, const Color& colour);
  void AddTriangle(const float* xy, const float* uv, const Color& colour);
  void FlushUi();
  void UseAtlas(const FontAtlas* atlas);

  bool initialized_ = false;
  bool es_ = true;
  unsigned meshProgram_ = 0, skyProgram_ = 0, uiProgram_ = 0;
  unsigned fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  unsigned emptyVao_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0;

  // Mesh program uniforms.
  struct {
    int model, normalMatrix, viewProjection, color, emission, unlit, cameraPos, sunDir, sunColor, ambient, ground,
        lightCount, lightPos, lightColor, lightDir, fogMode, fogParams, fogColor, vertexAlpha;
  } mu_{};
  struct {
    int inverseViewProjection, sky, horizon, ground, sunDir, sunColor;
  } su_{};
  struct {
    int screen, atlas;
  } uu_{};

  std::unordered_map<int, GpuMesh> meshes_;
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<UiVertex> uiVertices_;
  std::vector<std::pair<const Graphic*, Color>> tints_;
  const FontAtlas* uiAtlas_ = nullptr;
  FontLibrary fonts_;
  RenderStats stats_;
  int framesRendered_ = 0;
  int frameNumber_ = 0;
};

}  // namespace cw::render
