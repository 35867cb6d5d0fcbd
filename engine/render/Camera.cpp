/*
 * Keeps the enabled cameras in drawing order and converts points between world, view and screen.
 * Enabling and disabling edit one static list; allCameras sorts it in place at each call, and main
 * searches it in that order. WorldToScreenPoint goes through the view and projection matrices,
 * while ScreenToWorldPoint works back from the camera's fields without inverting a matrix.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"

namespace cw {

CW_REGISTER_COMPONENT(Camera);

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

// Also covers a camera destroyed while still enabled; erasing one that is not listed does nothing.
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() {
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : allCameras()) {
    // A tagged camera wins whatever its depth, and of several the lowest depth wins. The fallback
    // is the lowest camera without a target texture, or null.
    if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    if (!first && !camera->targetTexture) first = camera;
  }
  return first;
}

std::span<Camera* const> Camera::allCameras() {
  // The returned span looks into this list, so enabling or disabling a camera during a walk can
  // invalidate it.
  auto& list = Enabled();
  // Stable, so cameras of equal depth keep the order they were enabled in; an insertion sort,
  // as the list is short and mostly in order, and it needs no scratch buffer every frame.
  for (size_t i = 1; i < list.size(); ++i) {
    Camera* camera = list[i];
    size_t j = i;
    // With depths 0, 2, 1 the last camera is lifted out, 2 moves right, 0 stops the loop, and the
    // result is 0, 1, 2.
    for (; j > 0 && camera->depth < list[j - 1]->depth; --j) list[j] = list[j - 1];
    list[j] = camera;
  }
  return list;
}

float Camera::aspect() const {
  const RenderTexture* target = targetTexture.get();
  const float w = static_cast<float>(target ? target->width : Screen::width()) * rect.z;
  const float h = static_cast<float>(target ? target->height : Screen::height()) * rect.w;
  // A viewport without height gets 1 instead of a division by zero. Half the width of a 1920 by
  // 1080 screen gives 960 / 1080, about 0.89.
  return h > 0.0f ? w / h : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
  projection_ = projection;
  customProjection_ = true;
}

Matrix4x4 Camera::projectionMatrix(float viewAspect) const {
  if (customProjection_) return projection_;
  if (orthographic) {
    // A size of 5 at aspect 1.6 spans -8 to 8 across and -5 to 5 up.
    const float h = orthographicSize, w = orthographicSize * viewAspect;
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, viewAspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
  // Keeps the division finite for a point in the camera's own plane, where a perspective w is 0.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const float sx = static_cast<float>(Screen::width()), sy = static_cast<float>(Screen::height());
  // Maps -1..1 to 0..1, then into the viewport, then to pixels: 0 lands on 960 of 1920 with a full
  // viewport. The view depth is negative behind the camera.
  return {(rect.x + (clip.x / w * 0.5f + 0.5f) * rect.z) * sx, (rect.y + (clip.y / w * 0.5f + 0.5f) * rect.w) * sy,
          view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const float sx = static_cast<float>(Screen::width()), sy = static_cast<float>(Screen::height());
  const float nx = ((screen.x / sx - rect.x) / rect.z) * 2.0f - 1.0f;
  const float ny = ((screen.y / sy - rect.y) / rect.w) * 2.0f - 1.0f;
  Vector3 view;
  if (orthographic) {
    view = Vector3(nx * orthographicSize * aspect(), ny * orthographicSize, screen.z);
  } else {
    // Half the view's height at distance 1: 60 degrees gives about 0.577, so at distance 10 the
    // top edge is 5.77 above the axis.
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::PI / 180.0f);
    view = Vector3(nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
  }
  const Transform* t = transform();
  return t->position() + t->rotation() * view;
}

Vector3 Camera::ScreenPointToDirection(const Vector3& screen) const {
  if (orthographic) return transform()->forward();
  // Distance 1 is arbitrary, as the result is normalised; it only must not be 0, where each pixel
  // would fall on the camera itself.
  return (ScreenToWorldPoint(Vector3(screen.x, screen.y, 1.0f)) - transform()->position()).normalized();
}

void Camera::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, fieldOfView);
  CW_FIELD(v, nearClipPlane);
  CW_FIELD(v, farClipPlane);
  CW_FIELD(v, orthographic);
  CW_FIELD(v, orthographicSize);
  CW_FIELD(v, depth);
  CW_FIELD(v, clearFlags);
  CW_FIELD(v, backgroundColor);
  CW_FIELD(v, cullingMask);
  CW_FIELD(v, targetTexture);
}

}  // namespace cw
