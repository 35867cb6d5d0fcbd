#pragma once
// MinimapCamera: the minimap's top-down camera. It hangs "MinimapCameraHeight" metres (a float
// of the progress store, 90 when missing) above what it follows, looking straight down and
// turned with its heading, and draws into a render texture that the map overlays show in a
// corner of the screen. What it follows is `target`, else a point a little ahead of the camera
// that fills the screen (where a chase camera's subject stands, on foot or driving).
//
// It draws only while one of its `views` (the overlays) is shown, so a hidden map costs no
// pass; and it keeps the icons' layer out of every other camera, so icons show only on the map.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace cw {

class Camera;
class GameObject;
class RenderTexture;

class MinimapCamera final : public Component {
  CW_COMPONENT(MinimapCamera)

 public:
  static constexpr std::string_view kHeightKey = "MinimapCameraHeight";
  static constexpr float kDefaultHeight = 90.0f;  // m
  static constexpr float kLowest = 30.0f, kHighest = 400.0f;

  // ---- settings ----
  Ptr<Transform> target;
  std::vector<Ptr<GameObject>> views;
  bool rotateWithTarget = true;
  int textureSize = 256;  // pixels a side

  // The height it hangs at; setting it keeps it in the store (clamped to kLowest..kHighest).
  float height() const { return height_; }
  void SetHeight(float metres);
  // Its picture, made (with the camera) on first asking: a scene builder hands it to the
  // overlays before the scene wakes.
  RenderTexture* Picture();
  Camera* view() const { return state_.camera; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void KeepIconsOff(Camera* camera);
  static Camera* ScreenCamera();
  bool AnyViewShown() const;

  // Copies start afresh, with a texture of their own.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    Camera* camera = nullptr;
    std::unique_ptr<RenderTexture> texture;  // the picture, when the camera had none
    uint64_t hook = 0;
  } state_;
  float height_ = kDefaultHeight;
};

}  // namespace cw
