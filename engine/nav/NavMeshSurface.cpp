/*
 * Turns the scene's static colliders into a navigation mesh and makes it the active one. Bake
 * drives it: GatherGeometry puts boxes and triangles into world space, and their hash, mixed with
 * the build settings and the seed, gives the key. That key is tried first on the meshes in memory,
 * then on the file on disk, and a build runs when both fail. A mesh found in memory is shared
 * between surfaces, not copied.
 */
#include "engine/nav/NavMeshSurface.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace cw {

CW_REGISTER_COMPONENT(NavMeshSurface);

namespace {

// Meshes built in this run, by key: a scene loaded again finds its mesh here.
std::map<std::uint64_t, std::weak_ptr<NavMesh>>& Built() {
  // Weak pointers: the map doesn't keep a mesh alive. Once its last holder lets go the entry locks
  // to null, and Bake loads or builds again.
  static std::map<std::uint64_t, std::weak_ptr<NavMesh>> built;
  return built;
}

// Whether points span a box that meets the build's bounds.
template <class Points>
bool Inside(const Points& points, const NavMeshBuildSettings& s) {
  // Needs at least one point. It tests overlap, not containment: a triangle spanning x -5 to 5
  // meets bounds of 0 to 10 and is kept whole, and touching counts.
  Vector3 min = points[0], max = points[0];
  for (const Vector3& p : points) {
    min = Vector3::Min(min, p);
    max = Vector3::Max(max, p);
  }
  return max.x >= s.boundsMin.x && min.x <= s.boundsMax.x && max.y >= s.boundsMin.y && min.y <= s.boundsMax.y &&
         max.z >= s.boundsMin.z && min.z <= s.boundsMax.z;
}

// Before the physics world has placed the collider, attachedRigidbody walks up the parents, so
// this also works from Awake.
bool Static(const Collider& collider) {
  return collider.isActiveAndEnabled() && !collider.isTrigger && !collider.attachedRigidbody();
}

}  // namespace

void NavMeshSurface::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, cacheName);
  CW_FIELD(v, fromCache);
  CW_FIELD(v, buildMilliseconds);
  CW_FIELD(v, polygonCount);
}

NavMeshGeometry NavMeshSurface::GatherGeometry() const {
  NavMeshGeometry geometry;
  for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
    if (!Static(*box)) continue;
    const Transform* t = box->transform();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
      // The bits of i pick the side on x, y and z: i = 5 (binary 101) is +x, -y, +z.
      const Vector3 local(box->center.x + box->size.x * ((i & 1) ? 0.5f : -0.5f),
                          box->center.y + box->size.y * ((i & 2) ? 0.5f : -0.5f),
                          box->center.z + box->size.z * ((i & 4) ? 0.5f : -0.5f));
      corners[i] = t->TransformPoint(local);
    }
    if (Inside(corners, build)) geometry.AddBox(corners);
  }
  for (MeshCollider* meshCollider : FindObjectsOfType<MeshCollider>()) {
    if (!Static(*meshCollider) || !meshCollider->sharedMesh) continue;
    const CollisionMesh& mesh = *meshCollider->sharedMesh;
    const Transform* t = meshCollider->transform();
    // Testing i + 2 drops an incomplete last triple: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
      const Vector3 a = t->TransformPoint(mesh.vertices[static_cast<size_t>(mesh.triangles[i])]);
      const Vector3 b = t->TransformPoint(mesh.vertices[static_cast<size_t>(mesh.triangles[i + 1])]);
      const Vector3 c = t->TransformPoint(mesh.vertices[static_cast<size_t>(mesh.triangles[i + 2])]);
      const Vector3 triangle[3] = {a, b, c};
      if (!Inside(triangle, build)) continue;
      const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
      // True for triangles within about 29.5 degrees of level: a 20 degree slope has y 0.94, a 45
      // degree one 0.71. The absolute value makes winding irrelevant.
      geometry.AddTriangle(a, b, c, std::fabs(normal.y) > 0.87f);
    }
  }
  return geometry;
}

bool NavMeshSurface::Bake() {
  const auto started = std::chrono::steady_clock::now();
  const NavMeshGeometry geometry = GatherGeometry();
  // The different factors keep two equal hashes from cancelling out under the xor.
  const std::uint64_t key = cacheKey ^ (geometry.Hash() * 31u) ^ (build.Hash() * 131u);
  fromCache = false;
  std::shared_ptr<NavMesh> mesh = Built()[key].lock();
  if (!mesh) {
    mesh = std::make_shared<NavMesh>();
    std::string error;
    const std::string path =
        cacheName.empty() ? std::string() : (std::filesystem::path(Application::dataPath()) / cacheName).string();
    if (!path.empty() && std::filesystem::exists(path)) {
      fromCache = mesh->Load(path, key, error);
      if (!fromCache) Debug::LogWarning(Str("Navigation mesh cache not used, building it again: ", error));
    }
    if (!fromCache) {
      if (!mesh->Build(geometry, build, error)) {
        Debug::LogError(Str("Navigation mesh of '", gameObject()->name(), "' could not be built: ", error));
        mesh_.reset();
        polygonCount = 0;
        return false;
      }
      // A failed save only warns, as the mesh in memory is complete.
      if (!path.empty() && !Application::dataPath().empty() && !mesh->Save(path, key, error)) {
        Debug::LogWarning(Str("Navigation mesh not cached: ", error));
      }
    }
    // Stored only after success, so a failed build is tried again by the next Bake.
    Built()[key] = mesh;
  }
  // Lanes are not part of the key, so they are set on every path, also on a mesh found in memory.
  mesh->lanes = lanes;
  mesh_ = mesh;
  polygonCount = mesh->polygonCount();
  NavMesh::SetActive(mesh_);
  buildMilliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
  return true;
}

void NavMeshSurface::Awake() { Bake(); }

void NavMeshSurface::OnDestroy() {
  // If another mesh has become active since, it stays.
  if (mesh_ && NavMesh::active() == mesh_) NavMesh::SetActive(nullptr);
}

}  // namespace cw
