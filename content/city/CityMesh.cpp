/*
 * Appends flat-shaded pieces to a mesh the caller provides. The box faces and frustum walls pass
 * through AddQuad, which gives each face four vertices of its own and picks the triangle order
 * from the given normal, so callers need not track winding. Nothing here clears the mesh, so
 * pieces simply add up in it.
 */
#include "content/city/CityMesh.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace cw::content::city {

void AddQuad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal,
             const Color& color) {
  // Read before the vertices go in, since the indices count from here: a second quad on an empty
  // mesh gets first = 4 and, wound forward, the triangles 4-5-6 and 4-6-7.
  const int first = mesh.vertexCount();
  for (const Vector3& p : {a, b, c, d}) {
    mesh.vertices.push_back(p);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
  }
  mesh.uv.push_back(Vector2(0, 0));
  mesh.uv.push_back(Vector2(0, 1));
  mesh.uv.push_back(Vector2(1, 1));
  mesh.uv.push_back(Vector2(1, 0));
  // The engine draws clockwise faces as front faces (left-handed): a-b-c is clockwise seen
  // from the side its cross product points to.
  const bool forward = Vector3::Dot(Vector3::Cross(b - a, c - a), normal) >= 0.0f;
  // A zero dot product counts as forward, which cones rely on: with a topRadius of 0, b and c
  // coincide and the cross product vanishes. Triangle 0-1-2 is then empty and 0-2-3 is the outward
  // face.
  const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
  for (int i : order[forward ? 0 : 1]) mesh.triangles.push_back(first + i);
}

namespace {
// n is the lowest corner and x the highest. The normals are fixed per side, so corners swapped on
// an axis would turn the faces across it inward.
void Box(Mesh& mesh, const Vector3& n, const Vector3& x, const Color& color, const Color& top, bool bottom) {
  // Top, then the four sides, then the bottom.
  AddQuad(mesh, {n.x, x.y, n.z}, {n.x, x.y, x.z}, {x.x, x.y, x.z}, {x.x, x.y, n.z}, Vector3::up, top);
  AddQuad(mesh, {n.x, n.y, n.z}, {n.x, x.y, n.z}, {x.x, x.y, n.z}, {x.x, n.y, n.z}, Vector3::back, color);
  AddQuad(mesh, {x.x, n.y, x.z}, {x.x, x.y, x.z}, {n.x, x.y, x.z}, {n.x, n.y, x.z}, Vector3::forward, color);
  AddQuad(mesh, {n.x, n.y, x.z}, {n.x, x.y, x.z}, {n.x, x.y, n.z}, {n.x, n.y, n.z}, Vector3::left, color);
  AddQuad(mesh, {x.x, n.y, n.z}, {x.x, x.y, n.z}, {x.x, x.y, x.z}, {x.x, n.y, x.z}, Vector3::right, color);
  if (bottom) AddQuad(mesh, {n.x, n.y, n.z}, {x.x, n.y, n.z}, {x.x, n.y, x.z}, {n.x, n.y, x.z}, Vector3::down, color);
}
}  // namespace

void AddBox(Mesh& mesh, const Vector3& min, const Vector3& max, const Color& color, bool bottom) {
  Box(mesh, min, max, color, color, bottom);
}

void AddBox(Mesh& mesh, const Vector3& min, const Vector3& max, const Color& sides, const Color& top) {
  Box(mesh, min, max, sides, top, false);
}

// Corners are half the size times signs of ±1, turned, then moved to the centre. The normals turn
// with them, as AddQuad winds by the normal. A size of (4, 1, 2) at 90 degrees spans 2 along x and
// 4 along z. No bottom face is made.
void AddTurnedBox(Mesh& mesh, const Vector3& centre, const Vector3& size, float yaw, const Color& color) {
  const Quaternion turn = Quaternion::Euler(0.0f, yaw, 0.0f);
  const Vector3 h = size * 0.5f;
  auto at = [&](float sx, float sy, float sz) { return centre + turn * Vector3(sx * h.x, sy * h.y, sz * h.z); };
  const Vector3 r = turn * Vector3::right, f = turn * Vector3::forward;
  AddQuad(mesh, at(-1, 1, -1), at(-1, 1, 1), at(1, 1, 1), at(1, 1, -1), Vector3::up, color);
  AddQuad(mesh, at(-1, -1, -1), at(-1, 1, -1), at(1, 1, -1), at(1, -1, -1), -f, color);
  AddQuad(mesh, at(1, -1, 1), at(1, 1, 1), at(-1, 1, 1), at(-1, -1, 1), f, color);
  AddQuad(mesh, at(-1, -1, 1), at(-1, 1, 1), at(-1, 1, -1), at(-1, -1, -1), -r, color);
  AddQuad(mesh, at(1, -1, -1), at(1, 1, -1), at(1, 1, 1), at(1, -1, 1), r, color);
}

void AddFrustum(Mesh& mesh, const Vector3& base, float bottomRadius, float topRadius, float height, int sides,
                const Color& color) {
  const Vector3 top = base + Vector3(0.0f, height, 0.0f);
  for (int s = 0; s < sides; ++s) {
    const float a0 = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(sides);
    const float a1 = 2.0f * Mathf::PI * static_cast<float>(s + 1) / static_cast<float>(sides);
    const Vector3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
    const float am = (a0 + a1) * 0.5f;
    // The radius lost per unit of height tilts the normal upward: 0.22 to 0.12 over 0.3 gives
    // about 0.33, equal radii give 0. The height must not be zero.
    const float slope = (bottomRadius - topRadius) / height;
    const Vector3 normal = Vector3(std::cos(am), slope, std::sin(am)).normalized();
    AddQuad(mesh, base + d0 * bottomRadius, top + d0 * topRadius, top + d1 * topRadius, base + d1 * bottomRadius, normal,
            color);
    // The cap needs separate vertices because its normal points up, unlike the wall's; a pointed
    // cone has no cap area.
    if (topRadius > 0.0f) {
      // The cap: a fan piece from the top's middle.
      const int first = mesh.vertexCount();
      for (const Vector3& p : {top, top + d1 * topRadius, top + d0 * topRadius}) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(Vector3::up);
        mesh.colors.push_back(color);
        mesh.uv.push_back(Vector2(0.5f, 0.5f));
      }
      const Vector3 n = Vector3::Cross(mesh.vertices[first + 1] - top, mesh.vertices[first + 2] - top);
      if (n.y >= 0.0f) {
        for (int i : {0, 1, 2}) mesh.triangles.push_back(first + i);
      } else {
        for (int i : {0, 2, 1}) mesh.triangles.push_back(first + i);
      }
    }
  }
}

}  // namespace cw::content::city
