#pragma once
// Whether something may show in a camera's view this frame: the enabled cameras' views are read
// once a frame (where each looks from, how wide, how far), and a bounding sphere is tested
// against each frustum. Parts that only change what a player sees (a wheel model's pose) skip
// their work for what no camera can show.

#include "engine/math/Vector3.h"

namespace cw::camera_views {

// Whether a sphere (centre in world space, radius in m) lies at least partly inside an enabled
// camera's frustum, out to its far plane. Without cameras nothing shows; with more cameras
// than the frame's record holds, everything may.
bool SphereMayShow(const Vector3& centre, float radius);

}  // namespace cw::camera_views
