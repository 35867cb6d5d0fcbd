#pragma once
// Mesh: triangle geometry kept on the CPU (readable and writable, so damage can dent it and
// skid strips can grow). The renderer uploads it when it draws; nothing here touches GL.

#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace cw {

class Mesh final : public ScriptableObject {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<Color> colors;
  std::vector<Vector2> uv;
  std::vector<int> triangles;  // three vertex indices per triangle
  Bounds bounds;               // local space; RecalculateBounds after editing vertices

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  // Empties every array and the bounds; capacity stays, so rebuilding each frame does not allocate.
  void Clear();
  // The box around the vertices (an empty box at the origin without any).
  void RecalculateBounds();
  // Area-weighted vertex normals from the triangles; vertices no triangle uses get up.
  void RecalculateNormals();
  // Bumped on every Recalculate and Clear, so a renderer knows to upload again.
  unsigned version() const { return version_; }
  void MarkChanged() { ++version_; }

  std::string_view className() const override { return "Mesh"; }

 private:
  unsigned version_ = 0;
};

}  // namespace cw
