#include "game/vehicle/CameraViews.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace cw::camera_views {

namespace {
// One camera's view, in the form the sphere test wants: the eye, its axes in the world, and the
// frustum's half-extents (the tangents of the half angles, or the half sizes when orthographic)
// with the secants that widen a side plane by a sphere's radius.
struct CameraView {
  Vector3 eye, right, up, forward;
  float nearClip, farClip;
  bool orthographic;
  float halfWide, halfHigh;
  float secWide, secHigh;  // 1 / cos of the half angles; 1 when orthographic
};
struct Views {
  static constexpr int kMax = 8;
  // What the record was read for: a frame, and the first camera it read. An engine made
  // afresh counts its frames from 0 again, but the last one's cameras are gone with it.
  // (Within a frame a record of cameras stands: one switched on or off later counts from the
  // next frame.)
  int frame = -1;
  int count = 0;
  Ptr<Camera> first;
  bool overflow = false;  // more cameras than fit: every sphere counts as seen
  CameraView views[kMax];

  bool Current() const {
    if (frame != Time::frameCount()) return false;
    return count == 0 ? Camera::allCameras().empty() : static_cast<bool>(first);
  }
};

const Views& ViewsThisFrame() {
  static Views views;
  if (views.Current()) return views;
  views.frame = Time::frameCount();
  views.count = 0;
  views.overflow = false;
  for (Camera* camera : Camera::allCameras()) {
    if (views.count == Views::kMax) {
      views.overflow = true;
      break;
    }
    if (views.count == 0) views.first = camera;
    const Transform* eye = camera->transform();
    const Quaternion turn = eye->rotation();
    CameraView& c = views.views[views.count++];
    c.eye = eye->position();
    c.right = turn * Vector3::right;
    c.up = turn * Vector3::up;
    c.forward = turn * Vector3::forward;
    c.nearClip = camera->nearClipPlane;
    c.farClip = camera->farClipPlane;
    c.orthographic = camera->orthographic;
    c.halfHigh =
        camera->orthographic ? camera->orthographicSize : std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    c.halfWide = c.halfHigh * camera->aspect();
    c.secWide = c.orthographic ? 1.0f : std::sqrt(1.0f + c.halfWide * c.halfWide);
    c.secHigh = c.orthographic ? 1.0f : std::sqrt(1.0f + c.halfHigh * c.halfHigh);
  }
  return views;
}
}  // namespace

bool SphereMayShow(const Vector3& centre, float radius) {
  const Views& views = ViewsThisFrame();
  if (views.overflow) return true;
  for (int i = 0; i < views.count; ++i) {
    const CameraView& c = views.views[i];
    const Vector3 d = centre - c.eye;
    const float z = Vector3::Dot(d, c.forward);
    if (z < c.nearClip - radius || z > c.farClip + radius) continue;
    // A sphere meets a side plane when its centre lies within radius / cos of it.
    const float depth = c.orthographic ? 1.0f : z;
    if (std::fabs(Vector3::Dot(d, c.right)) <= c.halfWide * depth + radius * c.secWide &&
        std::fabs(Vector3::Dot(d, c.up)) <= c.halfHigh * depth + radius * c.secHigh) {
      return true;
    }
  }
  return false;
}

}  // namespace cw::camera_views
