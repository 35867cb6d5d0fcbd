#include "content/vehicle/VehicleMeshes.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace cw::content {

void AppendGridBox(Mesh& mesh, const Vector3& centre, const Vector3& size, float cell, const Color& color) {
  const Vector3 h = size * 0.5f;
  // Each face: its normal and the two edge directions spanning it (clockwise seen from
  // outside, as the engine is left-handed).
  const Vector3 faces[6][3] = {
      {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},  {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
      {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},  {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
      {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)}, {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
  };
  auto scaled = [&](const Vector3& p) { return Vector3(p.x * h.x, p.y * h.y, p.z * h.z); };
  for (const auto& face : faces) {
    const float spanU = Vector3::Scale(face[1], size).magnitude();
    const float spanV = Vector3::Scale(face[2], size).magnitude();
    const int cellsU = Mathf::Max(1, static_cast<int>(std::ceil(spanU / cell)));
    const int cellsV = Mathf::Max(1, static_cast<int>(std::ceil(spanV / cell)));
    const int first = mesh.vertexCount();
    for (int j = 0; j <= cellsV; ++j) {
      for (int i = 0; i <= cellsU; ++i) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(cellsU);
        const float v = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(cellsV);
        mesh.vertices.push_back(centre + scaled(face[0] + face[1] * u + face[2] * v));
        mesh.normals.push_back(face[0]);
        mesh.colors.push_back(color);
        mesh.uv.push_back(Vector2((u + 1.0f) * 0.5f, (v + 1.0f) * 0.5f));
      }
    }
    const int row = cellsU + 1;
    for (int j = 0; j < cellsV; ++j) {
      for (int i = 0; i < cellsU; ++i) {
        const int a = first + j * row + i;
        const int b = a + row;  // one row up
        for (int k : {a, b, b + 1, a, b + 1, a + 1}) mesh.triangles.push_back(k);
      }
    }
  }
  mesh.RecalculateBounds();
}

void AppendWheel(Mesh& mesh, float radius, float width, int segments, const Color& tyre, const Color& rim) {
  const float half = width * 0.5f;
  const int ring = mesh.vertexCount();
  // The tread: two rings of vertices with outward normals.
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    const Vector3 out(0.0f, std::sin(a), std::cos(a));
    for (float x : {-half, half}) {
      mesh.vertices.push_back(Vector3(x, out.y * radius, out.z * radius));
      mesh.normals.push_back(out);
      mesh.colors.push_back(tyre);
      mesh.uv.push_back(Vector2(static_cast<float>(s) / static_cast<float>(segments), x < 0.0f ? 0.0f : 1.0f));
    }
  }
  for (int s = 0; s < segments; ++s) {
    const int a = ring + s * 2;
    for (int k : {a, a + 2, a + 3, a, a + 3, a + 1}) mesh.triangles.push_back(k);
  }
  // The two side walls: a centre vertex (the rim's colour) and a ring, each a fan.
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 normal(side, 0.0f, 0.0f);
    const int centre = mesh.vertexCount();
    mesh.vertices.push_back(Vector3(side * half, 0.0f, 0.0f));
    mesh.normals.push_back(normal);
    mesh.colors.push_back(rim);
    mesh.uv.push_back(Vector2(0.5f, 0.5f));
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      mesh.vertices.push_back(Vector3(side * half, std::sin(a) * radius, std::cos(a) * radius));
      mesh.normals.push_back(normal);
      mesh.colors.push_back(s % 2 == 0 ? rim : tyre);
      mesh.uv.push_back(Vector2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int s = 0; s < segments; ++s) {
      const int a = centre + 1 + s;
      if (side > 0.0f) {
        for (int k : {centre, a, a + 1}) mesh.triangles.push_back(k);
      } else {
        for (int k : {centre, a + 1, a}) mesh.triangles.push_back(k);
      }
    }
  }
  mesh.RecalculateBounds();
}

}  // namespace cw::content
