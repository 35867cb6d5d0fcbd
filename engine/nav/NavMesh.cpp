/*
 * Builds, stores, loads and queries a mesh of walkable ground with Recast and Detour. Build takes
 * collected triangles through Recast's stages to one Detour tile, and Load reads such a tile back
 * from a file with a matching key. Both end in Adopt, which keeps the bytes in savedData_ and
 * opens mesh_ and query_ over them, so the bytes must outlive both. SamplePosition and
 * CalculatePath need that query, while KeepToLanes works from the lanes alone. One mesh at a time
 * is shared as the active one behind a lock.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/StringUtil.h"

namespace cw {
namespace {

// The first eight bytes of a saved file. There is no terminating zero, so compare with memcmp and
// the array's size.
constexpr char kMagic[8] = {'C', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this when FileHeader or what follows it changes, so that Load refuses files in the old
// layout.
constexpr std::uint32_t kFormatVersion = 1;
// Size of the node pool for Detour's searches. A search that uses it up ends with a partial path.
constexpr int kQueryNodes = 8192;
// The most polygons a path may cross. A longer one is cut off before its goal and so reported as
// not complete.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;

// Written and read as raw memory in the machine's byte order; the fields fill 24 bytes without
// padding in the usual layouts. The tile bytes follow it, then a 64-bit checksum of them.
struct FileHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t size;
  std::uint64_t key;
};

// FNV-1a over bytes.
std::uint64_t Mix(std::uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The hash so far comes in as a parameter, so several blocks can be chained into one value.
  // Changing these steps would make the checksums of already saved files fail.
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001B3ull;
  }
  return hash;
}
// Starting value for a new hash; Save and Load must begin from the same one for their checksums to
// agree.
constexpr std::uint64_t kHashStart = 0xCBF29CE484222325ull;

// Recast's walls and drops in cells, from metres.
int Cells(float metres, float cell) { return static_cast<int>(std::ceil(metres / cell)); }

// A function-local static is made on first use, so it is ready even for calls during static
// initialisation.
std::mutex& ActiveLock() {
  static std::mutex lock;
  return lock;
}
// Use the returned reference only while holding ActiveLock.
std::shared_ptr<NavMesh>& ActiveMesh() {
  static std::shared_ptr<NavMesh> mesh;
  return mesh;
}

// Whether a tile's header and its size agree, laid out as dtCreateNavMeshData lays it out:
// Detour trusts the counts, so a file whose counts run past its end is refused first.
bool TileLayoutFits(const unsigned char* data, std::uint32_t size) {
  // The header must be there in full before it is copied out below.
  if (size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  // Copied instead of cast, so the bytes need no particular alignment.
  std::memcpy(&h, data, sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  for (int count : counts) {
    // The cap, together with 64-bit arithmetic below, keeps the sum of sizes from overflowing.
    if (count < 0 || count > (1 << 24)) return false;
  }
  // Rounds up to a multiple of four, as Detour pads each section: 5 becomes 8 and 8 stays 8.
  auto align = [](std::uint64_t bytes) { return (bytes + 3u) & ~std::uint64_t{3}; };
  const std::uint64_t expected =
      align(sizeof(dtMeshHeader)) + align(sizeof(float) * 3 * std::uint64_t(h.vertCount)) +
      align(sizeof(dtPoly) * std::uint64_t(h.polyCount)) + align(sizeof(dtLink) * std::uint64_t(h.maxLinkCount)) +
      align(sizeof(dtPolyDetail) * std::uint64_t(h.detailMeshCount)) +
      align(sizeof(float) * 3 * std::uint64_t(h.detailVertCount)) + align(4 * std::uint64_t(h.detailTriCount)) +
      align(sizeof(dtBVNode) * std::uint64_t(h.bvNodeCount)) +
      align(sizeof(dtOffMeshConnection) * std::uint64_t(h.offMeshConCount));
  // Must match exactly; surplus bytes are refused as well as missing ones.
  return expected == size;
}

// Owns Recast's intermediate results of one build.
struct RecastBuild {
  // False switches off Recast's logging and timers.
  rcContext context{false};
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  // Runs on each early return of Build. The free functions accept null, so stages never reached do
  // no harm.
  ~RecastBuild() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

}  // namespace

// ---------------------------------------------------------------- geometry

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool canWalk) {
  // vertices holds plain x, y, z floats, so the index of the next vertex is a third of its size:
  // after one triangle there are 9 floats and the next starts at 3.
  const int first = static_cast<int>(vertices.size() / 3);
  for (const Vector3* v : {&a, &b, &c}) {
    vertices.push_back(v->x);
    vertices.push_back(v->y);
    vertices.push_back(v->z);
  }
  triangles.push_back(first);
  triangles.push_back(first + 1);
  triangles.push_back(first + 2);
  // One flag per triangle, in step with triangles; Build looks it up by triangle number.
  walkable.push_back(canWalk ? 1 : 0);
}

// The three bits of a corner's index say which side it takes along each box axis, so c[0] and c[7]
// are opposite. The box may be turned any way, since the upward faces are found from the actual
// corners.
void NavMeshGeometry::AddBox(const Vector3 (&c)[8]) {
  // Faces by their corner bits: the face where a bit is fixed at 0 or 1.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  Vector3 centre = Vector3::zero;
  for (const Vector3& corner : c) centre += corner * 0.125f;
  for (const auto& face : kFaces) {
    Vector3 middle = Vector3::zero;
    for (int i : face) middle += c[i] * 0.25f;
    // A face whose outward side points up is ground to stand on (a box on its side has none).
    const Vector3 outward = (middle - centre).normalized();
    // y is the cosine of the tilt, so 0.7 admits faces leaning up to about 45 degrees.
    const bool up = outward.y > 0.7f;
    // Splits the face along its first diagonal. Faces that are not walkable are added too, because
    // they still block the way.
    AddTriangle(c[face[0]], c[face[1]], c[face[2]], up);
    AddTriangle(c[face[0]], c[face[2]], c[face[3]], up);
  }
}

// Covers the raw bits in the order they were added, so the same triangles in another order give
// another hash.
std::uint64_t NavMeshGeometry::Hash() const {
  std::uint64_t hash = kHashStart;
  hash = Mix(hash, vertices.data(), vertices.size() * sizeof(float));
  hash = Mix(hash, triangles.data(), triangles.size() * sizeof(int));
  hash = Mix(hash, walkable.data(), walkable.size());
  return hash;
}

std::uint64_t NavMeshBuildSettings::Hash() const {
  // Gathers the settings into a plain float array so that no padding is hashed. A new setting must
  // be added here, or changing it would leave the hash the same.
  const float values[] = {boundsMin.x,   boundsMin.y,   boundsMin.z,   boundsMax.x,   boundsMax.y,
                          boundsMax.z,   cellSize,      cellHeight,    agentHeight,   agentRadius,
                          agentMaxClimb, agentMaxSlope, regionMinSize, edgeMaxLength, edgeMaxError};
  return Mix(kHashStart, values, sizeof(values));
}

// ---------------------------------------------------------------- the mesh

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

NavMesh::~NavMesh() { Release(); }

// Frees the query before the mesh it refers to. Both calls accept null and the pointers are
// cleared, so releasing twice is harmless.
void NavMesh::Release() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
}

const dtQueryFilter& NavMesh::filter() const { return *filter_; }

int NavMesh::polygonCount() const {
  if (!mesh_) return 0;
  // Through a const pointer, as Detour makes only the const getTile public. The whole mesh is a
  // single tile at index 0.
  const dtNavMesh* mesh = mesh_;
  const dtMeshTile* tile = mesh->getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

// Drops the old mesh first, so a failed build leaves none. Each stage consumes the result of the
// one before, and each failure returns false with error set.
bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s, std::string& error) {
  Release();
  if (geometry.triangles.empty()) {
    error = "no geometry to build the navigation mesh from";
    return false;
  }
  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up to whole cells and climb rounds down, so rounding errs on the
  // strict side: with cells 0.3 high, a height of 2 becomes 7 cells and a climb of 0.4 becomes 1.
  config.walkableHeight = Cells(s.agentHeight, s.cellHeight);
  config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  config.walkableRadius = Cells(s.agentRadius, s.cellSize);
  // From here on, mind the units: edge length is turned into cells, while the detail sampling
  // values below stay in world units.
  config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  config.maxSimplificationError = s.edgeMaxError;
  // regionMinSize is a side length in cells and Recast wants an area: 8 becomes 64 cells. Smaller
  // isolated regions are dropped.
  config.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  config.mergeRegionArea = 400;
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.detailSampleDist = s.cellSize * 6.0f;
  config.detailSampleMaxError = s.cellHeight * 1.0f;
  rcVcopy(config.bmin, &s.boundsMin.x);
  rcVcopy(config.bmax, &s.boundsMax.x);
  // The grid follows the bounds in the settings, not the geometry, so triangles outside them are
  // clipped away.
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  RecastBuild b;
  b.solid = rcAllocHeightfield();
  if (!b.solid || !rcCreateHeightfield(&b.context, *b.solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch)) {
    error = Str("the navigation grid of ", config.width, " x ", config.height, " cells could not be made");
    return false;
  }
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount));
  // Triangles that are not walkable are still rasterised, with the null area: they take up space
  // as obstacles but offer no ground.
  for (int i = 0; i < triangleCount; ++i)
    areas[static_cast<size_t>(i)] = geometry.walkable[static_cast<size_t>(i)] ? RC_WALKABLE_AREA : RC_NULL_AREA;
  if (!rcRasterizeTriangles(&b.context, geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                            geometry.triangles.data(), areas.data(), triangleCount, *b.solid, config.walkableClimb)) {
    error = "the geometry could not be rasterised";
    return false;
  }
  // The filters must run before compaction, which takes over the marks they leave. The first makes
  // low obstacles within climbing height walkable; the other two then unmark ledges and places
  // with too little headroom.
  rcFilterLowHangingWalkableObstacles(&b.context, config.walkableClimb, *b.solid);
  rcFilterLedgeSpans(&b.context, config.walkableHeight, config.walkableClimb, *b.solid);
  rcFilterWalkableLowHeightSpans(&b.context, config.walkableHeight, *b.solid);

  b.compact = rcAllocCompactHeightfield();
  if (!b.compact ||
      !rcBuildCompactHeightfield(&b.context, config.walkableHeight, config.walkableClimb, *b.solid, *b.compact)) {
    error = "the compact height field could not be built";
    return false;
  }
  // No longer needed once compacted, so its memory is given back early. The null keeps the
  // destructor from freeing it again.
  rcFreeHeightField(b.solid);
  b.solid = nullptr;
  // Pulls the walkable area in from walls and edges by the agent's radius, so that paths can later
  // treat the agent as a point.
  if (!rcErodeWalkableArea(&b.context, config.walkableRadius, *b.compact)) {
    error = "the walkable area could not be eroded";
    return false;
  }
  // Monotone regions: the fastest partition, and the long straight roads suit it.
  if (!rcBuildRegionsMonotone(&b.context, *b.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
    error = "the walkable regions could not be built";
    return false;
  }
  // Traces the regions' outlines and simplifies them; the polygons below are made from these
  // outlines.
  b.contours = rcAllocContourSet();
  if (!b.contours ||
      !rcBuildContours(&b.context, *b.compact, config.maxSimplificationError, config.maxEdgeLen, *b.contours)) {
    error = "the region contours could not be built";
    return false;
  }
  b.polys = rcAllocPolyMesh();
  if (!b.polys || !rcBuildPolyMesh(&b.context, *b.contours, config.maxVertsPerPoly, *b.polys)) {
    error = "the polygon mesh could not be built";
    return false;
  }
  // Adds height samples within the polygons, so the surface follows the ground more closely than
  // the flat polygons do.
  b.detail = rcAllocPolyMeshDetail();
  if (!b.detail || !rcBuildPolyMeshDetail(&b.context, *b.polys, *b.compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *b.detail)) {
    error = "the detail mesh could not be built";
    return false;
  }
  // Caught here to give a clear reason, since Detour would just refuse to make data from an empty
  // mesh.
  if (b.polys->npolys == 0) {
    error = "the geometry has no walkable surface";
    return false;
  }
  for (int i = 0; i < b.polys->npolys; ++i) {
    // The default query filter accepts a polygon only if it has at least one flag set, so without
    // this no search would find any ground.
    if (b.polys->areas[i] == RC_WALKABLE_AREA) b.polys->flags[i] = 1;
  }

  dtNavMeshCreateParams params{};
  params.verts = b.polys->verts;
  params.vertCount = b.polys->nverts;
  params.polys = b.polys->polys;
  params.polyAreas = b.polys->areas;
  params.polyFlags = b.polys->flags;
  params.polyCount = b.polys->npolys;
  params.nvp = b.polys->nvp;
  params.detailMeshes = b.detail->meshes;
  params.detailVerts = b.detail->verts;
  params.detailVertsCount = b.detail->nverts;
  params.detailTris = b.detail->tris;
  params.detailTriCount = b.detail->ntris;
  // These three are in world units, unlike their counterparts in config, which are in cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, b.polys->bmin);
  rcVcopy(params.bmax, b.polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The bounding volume tree lets nearest-polygon queries skip most polygons instead of testing
  // the whole tile.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error =
        Str("the navigation data could not be made (", b.polys->nverts, " vertices, ", b.polys->npolys, " polygons)");
    return false;
  }
  // Detour allocated data, and Adopt takes over ownership whether or not it succeeds.
  return Adopt(data, size, error);
}

// Takes Detour's tile data (freed here) and opens the mesh and its query on a copy we keep.
bool NavMesh::Adopt(unsigned char* data, int size, std::string& error) {
  // Detour works inside this buffer, so savedData_ must not be resized or reassigned while mesh_
  // is open.
  savedData_.assign(data, data + size);
  dtFree(data);
  mesh_ = dtAllocNavMesh();
  // Flag 0 leaves the buffer's ownership with savedData_; Detour would otherwise free it along
  // with the tile.
  if (!mesh_ || dtStatusFailed(mesh_->init(savedData_.data(), size, 0))) {
    Release();
    error = "the navigation data is not a Detour mesh of this version";
    return false;
  }
  query_ = dtAllocNavMeshQuery();
  // The query keeps a pointer to mesh_, so it is opened second and released first.
  if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
    Release();
    error = "the navigation query could not be made";
    return false;
  }
  return true;
}

// Writes the header, the tile and its checksum. The key is stored as given, and Load must be
// called with the same one.
bool NavMesh::Save(const std::string& path, std::uint64_t key, std::string& error) const {
  if (!mesh_) {
    error = "no navigation mesh to save";
    return false;
  }
  const std::string temporary = path + ".part";
  {
    // The stream lives in this inner block so that the file is closed before it is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version = kFormatVersion;
    header.size = static_cast<std::uint32_t>(savedData_.size());
    header.key = key;
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(savedData_.data()), static_cast<std::streamsize>(savedData_.size()));
    // Covers the tile bytes only; the header has its own checks in Load.
    const std::uint64_t check = Mix(kHashStart, savedData_.data(), savedData_.size());
    out.write(reinterpret_cast<const char*>(&check), sizeof(check));
    if (!out) {
      error = Str("'", temporary, "' could not be written");
      std::remove(temporary.c_str());
      return false;
    }
  }
  // Renamed into place whole, so a reader never sees half a file.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Str("'", path, "' could not be replaced");
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Like Build, lets go of the current mesh first, so after a failure the object is empty.
bool NavMesh::Load(const std::string& path, std::uint64_t key, std::string& error) {
  Release();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = Str("'", path, "' cannot be read");
    return false;
  }
  FileHeader header{};
  in.read(reinterpret_cast<char*>(&header), sizeof(header));
  if (!in || std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.version != kFormatVersion) {
    error = Str("'", path, "' is not a navigation mesh of this game");
    return false;
  }
  // A sound file with another key is out of date, which gets its own message, apart from damage.
  if (header.key != key) {
    error = Str("'", path, "' was built from other geometry");
    return false;
  }
  // Checked before allocating, so a damaged size cannot ask for more than 256 MiB. The limit also
  // keeps the size within the int that Adopt takes.
  if (header.size == 0 || header.size > (256u << 20)) {
    error = Str("'", path, "' is damaged (a tile of ", header.size, " bytes)");
    return false;
  }
  // Allocated with dtAlloc because Adopt frees it with dtFree.
  auto* data = static_cast<unsigned char*>(dtAlloc(header.size, DT_ALLOC_PERM));
  in.read(reinterpret_cast<char*>(data), header.size);
  std::uint64_t check = 0;
  in.read(reinterpret_cast<char*>(&check), sizeof(check));
  // The order matters: the bytes are hashed only if they were all read, and the tile header is
  // interpreted only if the checksum agrees.
  if (!in || check != Mix(kHashStart, data, header.size) || !TileLayoutFits(data, header.size)) {
    // Adopt is not reached on this path, so the buffer is freed here.
    dtFree(data);
    error = Str("'", path, "' is damaged (cut short or changed)");
    return false;
  }
  return Adopt(data, static_cast<int>(header.size), error);
}

// ---------------------------------------------------------------- queries

bool NavMesh::SamplePosition(const Vector3& position, float reach, Vector3& onMesh) const {
  if (!query_) return false;
  // Half sizes of the search box, twice as tall as wide so that a height difference matters less
  // than a sideways one.
  const float extents[3] = {reach, reach * 2.0f, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  // A search that finds nothing still succeeds but leaves ref at 0, so both are tested.
  if (dtStatusFailed(query_->findNearestPoly(&position.x, extents, filter_.get(), &ref, nearest)) || !ref) return false;
  onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
  const float dx = onMesh.x - position.x, dz = onMesh.z - position.z;
  // The box reaches further at its corners: with reach 1, a point off by 0.9 in both x and z is
  // about 1.27 away and is refused. Height is not counted.
  return dx * dx + dz * dz <= reach * reach;
}

// True only when the path gets all the way. With false the corners may still lead part of the way,
// or be empty if no path was found.
bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, float reach, NavMeshPath& path) const {
  // Cleared before anything can fail, so no corners of an earlier path remain.
  path.corners.clear();
  path.complete = false;
  if (!query_) return false;
  const float extents[3] = {reach, reach * 2.0f, reach};
  dtPolyRef start = 0, end = 0;
  float startPoint[3], endPoint[3];
  query_->findNearestPoly(&from.x, extents, filter_.get(), &start, startPoint);
  query_->findNearestPoly(&to.x, extents, filter_.get(), &end, endPoint);
  // A reference of 0 means no ground near that end, whatever the reason, so the statuses need no
  // test of their own.
  if (!start || !end) return false;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  if (dtStatusFailed(
          query_->findPath(start, end, startPoint, endPoint, filter_.get(), polys, &polyCount, kMaxPathPolys)) ||
      polyCount == 0) {
    return false;
  }
  float target[3] = {endPoint[0], endPoint[1], endPoint[2]};
  // Detour returns the polygons towards the closest one it could reach; the goal was reached only
  // if the last of them is the end polygon.
  path.complete = polys[polyCount - 1] == end;
  // For a partial path the goal is moved to the nearest point on the last polygon, so that the
  // straight path ends within the polygons it is given.
  if (!path.complete) query_->closestPointOnPoly(polys[polyCount - 1], endPoint, target, nullptr);
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  // Pulls the path tight through the row of polygons, leaving only the start, the turning points
  // and the end.
  query_->findStraightPath(startPoint, target, polys, polyCount, corners, nullptr, nullptr, &cornerCount, kMaxCorners);
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return path.complete && cornerCount > 0;
}

// ---------------------------------------------------------------- lanes

namespace {

// Lanes are compared seen from above, so height is dropped.
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

// Zero for parallel vectors. With a of unit length, the size is the distance of b from the line
// along a.
float Cross2(const Vector3& a, const Vector3& b) { return a.x * b.z - a.z * b.x; }

}  // namespace

// Picks the lane nearest to point among those running the way of the leg. The result points into
// lanes and is valid only until that list changes; null means no lane fits.
const NavMesh::Lane* NavMesh::LaneAlong(const Vector3& legFrom, const Vector3& legTo, const Vector3& point) const {
  const Vector3 leg = Flat(legTo - legFrom);
  const float legLength = leg.magnitude();
  // Too short a leg has no direction to compare.
  if (legLength < 1e-3f) return nullptr;
  const Lane* best = nullptr;
  // Starting at laneReach makes it the limit: a lane at that distance or further is never chosen.
  float bestAcross = laneReach;
  for (const Lane& lane : lanes) {
    const Vector3 along = Flat(lane.to - lane.from);
    const float length = along.magnitude();
    if (length < 1e-3f) continue;
    const Vector3 unit = along * (1.0f / length);
    // The dot is the leg's length times the cosine of the angle between them, so 0.82 admits about
    // 35 degrees. Lanes running the opposite way give a negative value and drop out.
    if (Vector3::Dot(unit, leg) < 0.82f * legLength) continue;
    const Vector3 offset = Flat(point - lane.from);
    const float t = Vector3::Dot(offset, unit);
    // t is the distance along the lane; point may lie up to laneReach beyond either end.
    if (t < -laneReach || t > length + laneReach) continue;
    const float across = std::fabs(Cross2(unit, offset));
    if (across < bestAcross) {
      bestAcross = across;
      best = &lane;
    }
  }
  return best;
}

// Moves a path corner onto the lanes of its incoming leg, before to point, and its outgoing leg,
// point to after. after is null at the end of a path. onLanes is written only when the result is
// true.
bool NavMesh::KeepToLanes(const Vector3& before, const Vector3& point, const Vector3* after, Vector3& onLanes) const {
  if (lanes.empty()) return false;
  const Lane* in = LaneAlong(before, point, point);
  const Lane* out = after ? LaneAlong(point, *after, point) : nullptr;
  // Projects on the endless line through the lane, so the result can lie beyond the lane's ends.
  // The height of point is kept.
  auto project = [&](const Lane& lane) {
    const Vector3 unit = Flat(lane.to - lane.from).normalized();
    const float t = Vector3::Dot(Flat(point - lane.from), unit);
    return Vector3(lane.from.x + unit.x * t, point.y, lane.from.z + unit.z * t);
  };
  if (in && out && in != out) {
    // The crossing of the two lane lines.
    const Vector3 a = Flat(in->to - in->from).normalized(), b = Flat(out->to - out->from).normalized();
    const float denominator = Cross2(a, b);
    // For unit vectors the denominator is the sine of the angle between the lanes. Below 0.2,
    // about 11.5 degrees, the lines would cross far from the corner, so the code falls through to
    // a single lane.
    if (std::fabs(denominator) > 0.2f) {
      const Vector3 between = Flat(out->from - in->from);
      // Distance along the incoming lane to the crossing. From (0, 0) along x, with the other lane
      // through x = 5, z = -3 along z, the denominator is 1 and t is 5, so they cross at x = 5, z
      // = 0.
      const float t = Cross2(between, b) / denominator;
      onLanes = Vector3(in->from.x + a.x * t, point.y, in->from.z + a.z * t);
      return true;
    }
  }
  // Also reached when two lanes are nearly parallel; the incoming one then takes precedence.
  if (in) {
    onLanes = project(*in);
    return true;
  }
  if (out) {
    onLanes = project(*out);
    return true;
  }
  return false;
}

// Returns a copy of the shared pointer, so the caller's mesh stays alive even if another is made
// active meanwhile.
std::shared_ptr<NavMesh> NavMesh::active() {
  std::lock_guard hold(ActiveLock());
  return ActiveMesh();
}

void NavMesh::SetActive(std::shared_ptr<NavMesh> mesh) {
  std::lock_guard hold(ActiveLock());
  // Replaces the pointer under the lock. The former mesh is destroyed here if no one else still
  // holds it.
  ActiveMesh() = std::move(mesh);
}

}  // namespace cw
