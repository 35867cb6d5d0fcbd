/*
 * Rebuilds a mesh's derived data, its box and normals, from the vertex and index arrays, raising
 * the version each time.
 */
#include "engine/render/Mesh.h"

namespace cw {

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  tangents.clear();
  colors.clear();
  uv.clear();
  triangles.clear();
  bounds = Bounds();
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds();
  } else {
    // Starting from a vertex and not from zero keeps the origin out of the box.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
      lo = Vector3::Min(lo, v);
      hi = Vector3::Max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
  }
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero);
  const size_t count = vertices.size();
  // One or two leftover indices at the end are ignored.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const auto a = static_cast<size_t>(triangles[t]);
    const auto b = static_cast<size_t>(triangles[t + 1]);
    const auto c = static_cast<size_t>(triangles[t + 2]);
    // A negative index turns into a huge size_t, so this one test skips triangles out of range
    // either way.
    if (a >= count || b >= count || c >= count) continue;
    // The cross product's length is twice the area: bigger faces weigh more.
    const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& n : normals) n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up;
  MarkChanged();
}

}  // namespace cw
