/*
 * Merges meshes in two passes. The first sorts the eligible renderers into groups that can share
 * one draw; the second bakes each group of two or more into a new child of the root and switches
 * the sources off. Grouping ends before any child is created, so the new meshes are not gathered
 * in the same call.
 */
#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace cw {

int StaticBatchingUtility::Combine(GameObject* root) {
  if (!root) return 0;
  struct Key {
    const Material* material;
    bool castShadows, receiveShadows;
    int cellX, cellZ;
    auto tie() const { return std::tie(material, castShadows, receiveShadows, cellX, cellZ); }
    bool operator<(const Key& other) const { return tie() < other.tie(); }
  };
  std::map<Key, std::vector<MeshRenderer*>> groups;
  for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->enabled() || !renderer->gameObject()->activeInHierarchy()) continue;
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh || mesh->triangles.empty()) continue;
    const Vector3 centre = renderer->bounds().center;
    // Floor keeps cells equal across zero: x = -10 falls in cell -1 and x = 10 in cell 0, where a
    // bare cast would put both in 0. Renderers without a material share the null key.
    const Key key{renderer->sharedMaterial.get(), renderer->castShadows, renderer->receiveShadows,
                  static_cast<int>(std::floor(centre.x / kCellSize)), static_cast<int>(std::floor(centre.z / kCellSize))};
    groups[key].push_back(renderer);
  }

  const Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
  int merged = 0;
  for (auto& [key, renderers] : groups) {
    if (renderers.size() < 2) continue;
    GameObject* combined = GameObject::Create("Combined Mesh", root->transform());
    // An identity local transform makes the child's space the root's, which is the space the
    // vertices are baked into below.
    combined->transform()->SetLocalPosition(Vector3::zero);
    combined->transform()->SetLocalRotation(Quaternion::identity);
    combined->transform()->SetLocalScale(Vector3::one);
    combined->SetLayer(renderers.front()->gameObject()->layer());
    Mesh* out = combined->AddComponent<MeshFilter>()->mesh();
    for (MeshRenderer* renderer : renderers) {
      const Mesh& mesh = *renderer->GetComponent<MeshFilter>()->sharedMesh;
      const Matrix4x4 m = toRoot * renderer->transform()->localToWorldMatrix();
      // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1,
      // 1, 0) becomes (0.5, 1, 0) before normalizing.
      const Matrix4x4 normalMatrix = m.inverse().transpose();
      const bool flip = m.determinant() < 0.0f;  // a mirrored part keeps its faces outward
      // Indices restart at 0 in each source mesh, so they are shifted by the vertices already
      // written: with 24 there, index 2 becomes 26.
      const int first = out->vertexCount();
      const size_t n = mesh.vertices.size();
      const bool hasNormals = mesh.normals.size() == n, hasColours = mesh.colors.size() == n;
      for (size_t i = 0; i < n; ++i) {
        out->vertices.push_back(m.MultiplyPoint3x4(mesh.vertices[i]));
        // Every vertex gets a normal and a colour, real or default, so the arrays stay the same
        // length across parts.
        out->normals.push_back(hasNormals ? normalMatrix.MultiplyVector(mesh.normals[i]).normalized() : Vector3::up);
        out->colors.push_back(hasColours ? mesh.colors[i] : Color::white);
      }
      for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // An index outside this part would, once shifted, pick another part's vertex, so the whole
        // triangle is dropped.
        if (std::max({a, b, c}) >= static_cast<int>(n) || std::min({a, b, c}) < 0) continue;
        out->triangles.push_back(first + a);
        out->triangles.push_back(first + (flip ? c : b));
        out->triangles.push_back(first + (flip ? b : c));
      }
      renderer->SetEnabled(false);
      ++merged;
    }
    out->RecalculateBounds();
    out->MarkChanged();
    auto* renderer = combined->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = renderers.front()->sharedMaterial;
    renderer->castShadows = key.castShadows;
    renderer->receiveShadows = key.receiveShadows;
  }
  return merged;
}

}  // namespace cw
