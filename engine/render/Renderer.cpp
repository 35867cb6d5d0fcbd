#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace cw {

Bounds TransformBounds(const Bounds& local, const Transform& transform) {
  const Matrix4x4& m = transform.localToWorldMatrix();
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  // Each world half-extent is the sum of the absolute matrix terms times the local extents.
  const Vector3 ax = m.MultiplyVector(Vector3(local.extents.x, 0.0f, 0.0f));
  const Vector3 ay = m.MultiplyVector(Vector3(0.0f, local.extents.y, 0.0f));
  const Vector3 az = m.MultiplyVector(Vector3(0.0f, 0.0f, local.extents.z));
  const Vector3 e(std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x), std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                  std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z));
  Bounds world;
  world.center = c;
  world.extents = e;
  return world;
}

}  // namespace cw
