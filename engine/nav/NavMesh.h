#pragma once
// The navigation mesh: the walkable surface of a scene as convex polygons (Recast builds it
// from triangles, Detour searches it). Built from static geometry once, or read back from a
// file written by an earlier build of the same geometry. One query object serves every agent:
// all path work runs on the main thread, one query at a time.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace cw {

// Triangles in world metres, for the build.
struct NavMeshGeometry {
  std::vector<float> vertices;          // x, y, z per vertex
  std::vector<int> triangles;           // three vertex indexes per triangle
  std::vector<unsigned char> walkable;  // per triangle: 1 where an agent may stand on it

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool canWalk);
  // An oriented box by its eight corners (the order of Bounds corners: bit 0 x, bit 1 y, bit 2 z);
  // its upward face is walkable.
  void AddBox(const Vector3 (&corners)[8]);
  // A hash of the vertices, triangles and walkable flags: a cached mesh is for this geometry.
  std::uint64_t Hash() const;
};

// How the surface is sampled and how big an agent is. Lengths in metres, slope in degrees.
struct NavMeshBuildSettings {
  Vector3 boundsMin{-100.0f, -5.0f, -100.0f};  // only geometry inside is built
  Vector3 boundsMax{100.0f, 20.0f, 100.0f};
  float cellSize = 0.5f;       // horizontal sampling
  float cellHeight = 0.05f;    // vertical sampling: fine enough to tell a 0.15 m kerb
  float agentHeight = 2.0f;    // clearance an agent needs above the surface
  float agentRadius = 1.5f;    // the surface keeps this far from walls and drops
  float agentMaxClimb = 0.1f;  // steps up to this are walked over (a kerb is not)
  float agentMaxSlope = 30.0f;
  float regionMinSize = 8.0f;  // in cells squared: smaller islands are dropped
  float edgeMaxLength = 24.0f;
  float edgeMaxError = 1.3f;
  std::uint64_t Hash() const;
};

// A straight path: the corners from the start to the end, both included.
struct NavMeshPath {
  std::vector<Vector3> corners;
  bool complete = false;  // reaches the end (otherwise it stops at the nearest reachable point)
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from the geometry; false with the reason in `error`.
  bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, std::string& error);
  // Writes the built mesh to `path` under `key` (what it was built from); reads one back,
  // false with the reason when the file is missing, damaged or for another key.
  bool Save(const std::string& path, std::uint64_t key, std::string& error) const;
  bool Load(const std::string& path, std::uint64_t key, std::string& error);

  bool built() const { return mesh_ != nullptr; }

  // The lanes of the mesh's roads, each driven from `from` to `to`. Where a path runs along
  // a road that has them, an agent's corners move onto the lane going its way (and where it
  // turns, onto the crossing of the lanes in and out), so it keeps to its own side.
  struct Lane {
    Vector3 from, to;
  };
  std::vector<Lane> lanes;
  float laneReach = 6.0f;  // metres across from a lane that a corner may lie and still take it
  // The lane a leg from `legFrom` to `legTo` runs along at `point`: its direction within
  // about 35 degrees of the leg's, `point` within laneReach across and along its length.
  const Lane* LaneAlong(const Vector3& legFrom, const Vector3& legTo, const Vector3& point) const;
  // Where `point` lies on the corner of the lanes a path takes in and out of it.
  bool KeepToLanes(const Vector3& before, const Vector3& point, const Vector3* after, Vector3& onLanes) const;
  int polygonCount() const;

  // The point of the mesh nearest to `position`, within `reach` metres across and twice
  // that up and down; false when none is that near.
  bool SamplePosition(const Vector3& position, float reach, Vector3& onMesh) const;
  // The straight path between two points (each first moved onto the mesh within `reach`);
  // false when either is off the mesh or no path joins them.
  bool CalculatePath(const Vector3& from, const Vector3& to, float reach, NavMeshPath& path) const;

  // For agents (NavMeshAgent.cpp), which keep Detour corridors of their own.
  dtNavMesh* detourMesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter& filter() const;

  // The mesh agents use: the one the scene's surface built last (none at first).
  static std::shared_ptr<NavMesh> active();
  static void SetActive(std::shared_ptr<NavMesh> mesh);

 private:
  bool Adopt(unsigned char* data, int size, std::string& error);
  void Release();

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<unsigned char> savedData_;  // the tile as built, for Save
};

}  // namespace cw
