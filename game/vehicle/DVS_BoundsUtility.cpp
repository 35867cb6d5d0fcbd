/*
 * Measures a hierarchy by walking its renderers or mesh filters, and keeps a running union or a
 * running best.
 */
#include "game/vehicle/DVS_BoundsUtility.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace cw {

Bounds DVS_BoundsUtility::GetBounds(const Transform* transform) {
  Bounds total;
  bool any = false;
  for (const Renderer* renderer : transform->gameObject()->GetComponentsInChildren<Renderer>()) {
    if (dynamic_cast<const TrailRenderer*>(renderer) || dynamic_cast<const ParticleSystemRenderer*>(renderer)) continue;
    const Bounds b = renderer->bounds();
    if (any) {
      total.Encapsulate(b);
    } else {
      // The first box replaces the default one. Merging it instead would stretch the result to the
      // origin, so a lone part at x = 10 would seem to reach back to 0.
      total = b;
      any = true;
    }
  }
  return total;
}

float DVS_BoundsUtility::GetMaxBoundsExtent(const Transform* transform) {
  const Vector3 e = GetBounds(transform).extents;
  return Mathf::Max({e.x, e.y, e.z});
}

MeshFilter* DVS_BoundsUtility::GetBiggestMesh(const Transform* transform) {
  MeshFilter* biggest = nullptr;
  // Below any real size, so even a mesh of size 0 can be chosen.
  float biggestSize = -1.0f;
  for (MeshFilter* filter : transform->gameObject()->GetComponentsInChildren<MeshFilter>()) {
    if (!filter->sharedMesh) continue;
    // The diagonal of the mesh's own box, so the object's scale does not count: 3 by 4 by 0
    // measures 5.
    const float size = filter->sharedMesh->bounds.size().magnitude();
    if (size > biggestSize) {
      biggest = filter;
      biggestSize = size;
    }
  }
  return biggest;
}

}  // namespace cw
