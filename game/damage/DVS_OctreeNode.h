#pragma once
// One box of a mesh's vertex index: a leaf holds points, an inner node holds eight children
// that split its box in half on every axis. Child i lies on the +x side when bit 0 of i is
// set, +y with bit 1, +z with bit 2.

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace cw {

class MeshFilter;

class DVS_OctreeNode {
 public:
  Ptr<MeshFilter> meshFilter;    // the filter the index was built for (root only)
  Bounds bounds;                 // in the mesh's local space
  std::vector<Vector3> vertices;  // mesh-local points; only leaves hold any
  std::vector<DVS_OctreeNode> children;  // eight, or none for a leaf

  bool IsLeaf() const { return children.empty(); }

  // Makes the eight children; the node's own points stay where they are.
  void Subdivide();
};

}  // namespace cw
