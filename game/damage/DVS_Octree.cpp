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

// Every level is searched, the nearest boxes first: a box farther than the best point so far
// cannot hold a nearer one. (Searching the root's children alone would miss the points of a
// child that split again, and pass over a mesh the hit does reach.)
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
  // Only leaves hold points, and points outside the root's box stay in the root leaf, so a
  // child's box bounds what it holds. The children in order of their distance, ties in index
  // order.
  int order[8];
  float distance[8];
  int count = 0;
  for (int i = 0; i < static_cast<int>(node.children.size()) && i < 8; ++i) {
    const DVS_OctreeNode& child = node.children[static_cast<size_t>(i)];
    if (child.IsLeaf() && child.vertices.empty()) continue;
    const float d = child.bounds.SqrDistance(point);
    int at = count++;
    while (at > 0 && distance[at - 1] > d) {
      order[at] = order[at - 1];
      distance[at] = distance[at - 1];
      --at;
    }
    order[at] = i;
    distance[at] = d;
  }
  for (int k = 0; k < count; ++k) {
    if (found && distance[k] > bestSqr) break;
    FindNearest(node.children[static_cast<size_t>(order[k])], point, bestSqr, best, found);
  }
}

}  // namespace cw
