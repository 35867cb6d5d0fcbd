#include "game/damage/DVS_Octree.h"

#include <limits>
#include <utility>

#include "engine/render/MeshFilter.h"

namespace cw {

DVS_Octree::DVS_Octree(MeshFilter* meshFilter) {
  root.meshFilter = meshFilter;
  if (meshFilter && meshFilter->sharedMesh) root.bounds = meshFilter->sharedMesh->bounds;
}

void DVS_Octree::Insert(const Vector3& point) { Insert(root, point, 0); }

void DVS_Octree::Insert(DVS_OctreeNode& node, const Vector3& point, int depth) {
  if (node.IsLeaf()) {
    node.vertices.push_back(point);
    if (static_cast<int>(node.vertices.size()) > maxVerticesPerNode_ && depth < maxDepth_) {
      node.Subdivide();
      std::vector<Vector3> points = std::move(node.vertices);
      node.vertices.clear();
      for (const Vector3& p : points) Insert(node, p, depth);
    }
    return;
  }
  for (DVS_OctreeNode& child : node.children) {
    if (child.bounds.Contains(point)) {
      Insert(child, point, depth + 1);
      return;
    }
  }
}

Vector3 DVS_Octree::FindNearest(const Vector3& point) const {
  float bestSqr = std::numeric_limits<float>::infinity();
  Vector3 best = Vector3::zero;
  bool found = false;
  FindNearest(root, point, bestSqr, best, found);
  return found ? best : Vector3::zero;
}

// Every level is searched, nearest boxes first in effect: a box farther than the best point so
// far cannot hold a nearer one. (Searching the root's children alone would miss the points of
// a child that split again, and pass over a mesh the hit does reach.)
void DVS_Octree::FindNearest(const DVS_OctreeNode& node, const Vector3& point, float& bestSqr, Vector3& best,
                             bool& found) const {
  if (node.IsLeaf()) {
    for (const Vector3& v : node.vertices) {
      const float d = (v - point).sqrMagnitude();
      if (d < bestSqr) {  // a NaN point never wins
        bestSqr = d;
        best = v;
        found = true;
      }
    }
    return;
  }
  for (const DVS_OctreeNode& child : node.children) {
    // Only leaves hold points, and points outside the root's box stay in the root leaf, so a
    // child's box bounds what it holds.
    if (child.IsLeaf() && child.vertices.empty()) continue;
    if (found && child.bounds.SqrDistance(point) > bestSqr) continue;
    FindNearest(child, point, bestSqr, best, found);
  }
}

}  // namespace cw
