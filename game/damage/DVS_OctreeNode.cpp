/*
 * Splits a box into eight half-size children.
 */
#include "game/damage/DVS_OctreeNode.h"

namespace cw {

void DVS_OctreeNode::Subdivide() {
  // Extents reach from centre to face: 4 gives children of extents 2, centred 2 either side of the
  // parent's centre.
  const Vector3 quarter = bounds.extents * 0.5f;
  children.resize(8);
  for (int i = 0; i < 8; ++i) {
    const Vector3 offset((i & 1) ? quarter.x : -quarter.x, (i & 2) ? quarter.y : -quarter.y,
                         (i & 4) ? quarter.z : -quarter.z);
    DVS_OctreeNode& child = children[static_cast<size_t>(i)];
    child.bounds.center = bounds.center + offset;
    child.bounds.extents = quarter;
  }
}

}  // namespace cw
