#pragma once
// The scene's walkable surface: when it wakes it gathers the static colliders inside its
// bounds (boxes and triangle meshes; no triggers, nothing on a rigid body), builds the
// navigation mesh from them and makes it the one agents use. A build is kept in the data
// folder under `cacheName`, keyed by `cacheKey` (the seed the scene was generated from)
// and the geometry itself, and read back next time; a cache for other geometry, or one
// that cannot be read, is built again and replaced. Within one run the mesh is also kept in
// memory, so reloading the scene costs nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace cw {

class NavMeshSurface final : public Component {
  CW_COMPONENT(NavMeshSurface)

 public:
  // ---- settings
  NavMeshBuildSettings build;
  std::uint64_t cacheKey = 0;
  std::string cacheName;             // a file name in the data folder; empty: never cached on disk
  std::vector<NavMesh::Lane> lanes;  // the roads' lanes, for agents to keep to (see NavMesh)

  // ---- state, after waking
  bool fromCache = false;          // read from the data folder rather than built
  float buildMilliseconds = 0.0f;  // the build or the read
  int polygonCount = 0;

  std::shared_ptr<NavMesh> mesh() const { return mesh_; }
  // Gathers, builds (or reads) and activates now; Awake calls it.
  bool Bake();
  // The static geometry inside the bounds, as the build sees it.
  NavMeshGeometry GatherGeometry() const;

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  std::shared_ptr<NavMesh> mesh_;
};

}  // namespace cw
