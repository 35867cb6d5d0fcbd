#pragma once
// The vertex index of one deformable mesh: answers which of its vertices lies nearest to a
// point, so a hit can pass over every mesh whose nearest vertex is out of reach before any
// vertex loop runs. Built once from the mesh as it is and kept; later dents do not update it.

#include "game/damage/DVS_OctreeNode.h"

namespace cw {

class DVS_Octree {
 public:
  DVS_Octree() = default;
  // A root whose box is the mesh's local bounds; no points yet.
  explicit DVS_Octree(MeshFilter* meshFilter);

  DVS_OctreeNode root;

  // A mesh-local point. A leaf splits once it holds more than maxVerticesPerNode points,
  // down to maxDepth; a point outside every child of an inner node is dropped.
  void Insert(const Vector3& point);
  // The stored point nearest to `point` (the first met on ties); zero when none is stored.
  Vector3 FindNearest(const Vector3& point) const;

  int maxDepth() const { return maxDepth_; }
  int maxVerticesPerNode() const { return maxVerticesPerNode_; }

 private:
  void Insert(DVS_OctreeNode& node, const Vector3& point, int depth);
  void FindNearest(const DVS_OctreeNode& node, const Vector3& point, float& bestSqr, Vector3& best,
                   bool& found) const;

  int maxDepth_ = 20;
  int maxVerticesPerNode_ = 5000;
};

}  // namespace cw
