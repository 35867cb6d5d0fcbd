#pragma once
// Camera: where the scene is seen from. Perspective (vertical field of view in degrees) or
// orthographic (half the view's height in metres), clip planes, a viewport rectangle in
// fractions of the screen, and what it clears to: the sky (RenderSettings' sky colours), a
// solid colour, only depth, or nothing. Cameras draw in depth order, lowest first; the main
// camera is the enabled one tagged "MainCamera" (else the first enabled one that draws to the
// screen). A camera with a
// target texture draws into that texture instead of the screen (before the screen's cameras),
// its viewport a fraction of the texture. The pre- and post-render events are raised just
// before and just after each camera draws (a mirror inverts culling between them).
//
// View space: the camera at the origin looking down +z, y up, x right (left-handed, like
// the world), so the view matrix is the inverse of the camera's unscaled world placement.

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace cw {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
inline constexpr std::string_view kCameraClearFlagsNames[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
constexpr std::span<const std::string_view> EnumNames(CameraClearFlags) { return kCameraClearFlagsNames; }

class Camera final : public Component {
  CW_COMPONENT(Camera)

 public:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Viewport in fractions of the screen: x, y (lower left), width, height.
  Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  int cullingMask = -1;  // the layers this camera draws
  // Drawn into this texture instead of the screen when set.
  Ptr<RenderTexture> targetTexture;

  // Raised with each camera just before it draws and just after.
  static inline Event<Camera*> onPreRender;
  static inline Event<Camera*> onPostRender;

  // The main camera, or null.
  static Camera* main();
  // The enabled cameras in drawing order (lowest depth first).
  static std::span<Camera* const> allCameras();

  // Width over height of the viewport on the current screen (on the target texture, if any).
  float aspect() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 projectionMatrix(float aspect) const;
  // A projection of one's own (a mirrored one) in place of the one the field of view, the
  // clip planes and the aspect make; kept until reset.
  void SetProjectionMatrix(const Matrix4x4& projection);
  void ResetProjectionMatrix() { customProjection_ = false; }
  bool hasCustomProjection() const { return customProjection_; }
  // A world point to screen pixels (x, y from the lower left) and its distance along the view (z).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // Screen pixels and a distance along the view back to the world.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // The world direction from the camera through a screen point.
  Vector3 ScreenPointToDirection(const Vector3& screen) const;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Matrix4x4 projection_;
  bool customProjection_ = false;
};

}  // namespace cw
