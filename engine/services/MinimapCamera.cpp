/*
 * Places a downward-looking camera over a followed transform and renders it to a texture. Picture
 * adopts or creates the camera and texture on demand, so it may run before Awake, which then
 * configures the view and loads the stored height. LateUpdate decides each frame whether to draw
 * and where to stand, while a pre-render hook held from OnEnable to OnDisable strips the icon
 * layer from other cameras.
 */
#include "engine/services/MinimapCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/MinimapMarker.h"
#include "engine/storage/PlayerPrefs.h"

namespace cw {

CW_REGISTER_COMPONENT(MinimapCamera);

namespace {
constexpr float kFieldOfView = 50.0f;
constexpr uint32_t kIconsBit = 1u << kMinimapLayer;
constexpr float kAheadOfCamera = 9.0f;  // m
}  // namespace

RenderTexture* MinimapCamera::Picture() {
  if (!state_.camera) {
    state_.camera = GetComponent<Camera>();
    if (!state_.camera) state_.camera = gameObject()->AddComponent<Camera>();
  }
  Camera* camera = state_.camera;
  // A texture already set on the camera is kept, and textureSize then has no effect.
  if (!camera->targetTexture) {
    state_.texture = std::make_unique<RenderTexture>(textureSize, textureSize, "MinimapTexture");
    camera->targetTexture = state_.texture.get();
  }
  return camera->targetTexture.get();
}

void MinimapCamera::Awake() {
  LayerMask::Define(kMinimapLayer, kMinimapLayerName);
  Picture();
  Camera* camera = state_.camera;
  camera->fieldOfView = kFieldOfView;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0.24f, 0.30f, 0.24f, 1.0f);
  // All 32 bits set, the icon layer included.
  camera->cullingMask = -1;
  const float stored = PlayerPrefs::GetFloat(kHeightKey, kDefaultHeight);
  // std::clamp would let NaN through, so a non-finite value is replaced by the default first.
  height_ = std::isfinite(stored) ? std::clamp(stored, kLowest, kHighest) : kDefaultHeight;
}

void MinimapCamera::SetHeight(float metres) {
  if (!std::isfinite(metres)) return;
  height_ = std::clamp(metres, kLowest, kHighest);
  PlayerPrefs::SetFloat(kHeightKey, height_);
}

void MinimapCamera::OnEnable() {
  state_.hook = Camera::onPreRender.Add([this](Camera* camera) { KeepIconsOff(camera); });
}

void MinimapCamera::OnDisable() {
  Camera::onPreRender.Remove(state_.hook);
  state_.hook = 0;
}

void MinimapCamera::OnDestroy() {
  // OnDisable zeroes the hook, so one already removed there is not removed again.
  if (state_.hook) Camera::onPreRender.Remove(state_.hook);
  state_.hook = 0;
}

void MinimapCamera::KeepIconsOff(Camera* camera) {
  if (camera != state_.camera && (static_cast<uint32_t>(camera->cullingMask) & kIconsBit)) {
    camera->cullingMask = static_cast<int>(static_cast<uint32_t>(camera->cullingMask) & ~kIconsBit);
  }
}

// The camera whose picture fills the screen: of those drawing to it over most of it, the one
// drawn last (the walking player's over the coach's, say).
Camera* MinimapCamera::ScreenCamera() {
  Camera* seen = nullptr;
  for (Camera* camera : Camera::allCameras()) {
    // A full-width, half-height view counts (1 x 0.5 = 0.5), while one of 0.7 by 0.7 (0.49) does
    // not. A camera with a target texture, like the map's own, is passed over.
    if (!camera->targetTexture && camera->rect.z * camera->rect.w >= 0.5f) seen = camera;
  }
  return seen;
}

bool MinimapCamera::AnyViewShown() const {
  // An empty list counts as shown; a list whose objects are all gone or inactive does not.
  if (views.empty()) return true;
  for (const Ptr<GameObject>& shown : views) {
    if (shown && shown->activeInHierarchy()) return true;
  }
  return false;
}

void MinimapCamera::LateUpdate() {
  Camera* camera_ = state_.camera;
  if (!camera_) return;
  const bool draw = AnyViewShown();
  if (camera_->enabled() != draw) camera_->SetEnabled(draw);
  if (!draw) return;
  Transform* followed = target.get();
  if (!followed) {
    Camera* seen = ScreenCamera();
    followed = seen ? seen->transform() : nullptr;
  }
  if (!followed) return;
  Vector3 at = followed->position();
  if (!target) {
    // A chase camera's subject stands some way ahead of it.
    Vector3 ahead = followed->forward();
    ahead.y = 0.0f;
    if (ahead.sqrMagnitude() > 1e-6f) at += ahead.normalized() * kAheadOfCamera;
  }
  float heading = 0.0f;
  if (rotateWithTarget) {
    const Vector3 forward = followed->forward();
    // The heading is measured from +z toward +x: forward (1, 0, 0) gives atan2(1, 0), or 90
    // degrees. A target facing straight up or down has no heading, so 0 stays.
    if (forward.x * forward.x + forward.z * forward.z > 1e-6f) heading = std::atan2(forward.x, forward.z) * 57.2957795f;
  }
  // Looking down (+90 about x) with the map's up along the heading.
  transform()->SetPositionAndRotation(at + Vector3(0.0f, height_, 0.0f), Quaternion::Euler(90.0f, heading, 0.0f));
  // The far plane moves with the height: at 90 m it is 290 m, reaching 200 m below the followed
  // point.
  camera_->farClipPlane = height_ + 200.0f;
}

void MinimapCamera::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, target);
  CW_FIELD(v, views);
  CW_FIELD(v, rotateWithTarget);
  CW_FIELD(v, textureSize);
  v("height", height_);
}

}  // namespace cw
