/*
 * Narrows one interval of distances along the ray, enter to exit, against each axis's pair of
 * faces; once it is empty the box is missed.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

namespace cw {

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
  distance = 0.0f;
  const Vector3 d = direction.normalized();
  const Vector3 lo = min(), hi = max();
  // Starting at 0 makes an origin inside report 0 and rejects a box behind, whose exit is
  // negative.
  float enter = 0.0f;
  float exit = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis];
    if (Mathf::Abs(d[axis]) < 1e-8f) {
      // Parallel to this slab: inside it or never.
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    const float inv = 1.0f / d[axis];
    float t0 = (lo[axis] - o) * inv;
    float t1 = (hi[axis] - o) * inv;
    if (t0 > t1) {
      const float t = t0;
      t0 = t1;
      t1 = t;
    }
    enter = Mathf::Max(enter, t0);
    exit = Mathf::Min(exit, t1);
    if (enter > exit) return false;
  }
  distance = enter;
  return true;
}

}  // namespace cw
