#pragma once
// Render-bounds helpers over a hierarchy. Trails and particle systems are left out: they
// trail behind or spray around an object and say nothing of its shape.

#include "engine/math/Bounds.h"

namespace cw {

class MeshFilter;
class Transform;

struct DVS_BoundsUtility {
  // The world box around every renderer on the transform and below it; an empty box at the
  // origin without any.
  static Bounds GetBounds(const Transform* transform);
  static Vector3 GetBoundsCenter(const Transform* transform) { return GetBounds(transform).center; }
  // The largest half-size of GetBounds.
  static float GetMaxBoundsExtent(const Transform* transform);
  // The mesh filter on or below the transform whose mesh is largest (the first on ties).
  static MeshFilter* GetBiggestMesh(const Transform* transform);
};

}  // namespace cw
