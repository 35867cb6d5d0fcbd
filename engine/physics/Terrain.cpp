/*
 * Stores terrain heights as 0..1 samples, reads them back in world units and turns them into a
 * Bullet heightfield. Terrain and TerrainCollider each hold their own reference to a TerrainData,
 * so sampling and collision agree only when both point at the same one. Edits through
 * SetResolution and SetHeight raise the version, which WriteShapeKey puts in the collider's key
 * beside the dimensions. BuildShape then copies the scaled samples into the collider's state.
 * Enabled terrains also sit in one shared list of non-owning pointers.
 */
#include "engine/physics/Terrain.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"

namespace cw {

CW_REGISTER_COMPONENT(Terrain);
CW_REGISTER_COMPONENT(TerrainCollider);

// ---------------------------------------------------------------- TerrainData

void TerrainData::SetResolution(int resolution) {
  // Two samples a side is the least that makes one cell; interpolation and the spacing in
  // BuildShape divide the terrain into resolution - 1 cells. Earlier heights are discarded, not
  // resampled.
  heightmapResolution = std::max(resolution, 2);
  heights.assign(static_cast<size_t>(heightmapResolution) * heightmapResolution, 0.0f);
  ++version;
}

float TerrainData::GetHeight(int x, int z) const {
  const int r = heightmapResolution;
  // Reads past the border repeat the edge sample, whereas SetHeight ignores such writes.
  x = std::clamp(x, 0, r - 1);
  z = std::clamp(z, 0, r - 1);
  return heights[static_cast<size_t>(z) * r + x] * size.y;
}

void TerrainData::SetHeight(int x, int z, float normalized) {
  const int r = heightmapResolution;
  if (x < 0 || z < 0 || x >= r || z >= r) return;
  heights[static_cast<size_t>(z) * r + x] = std::clamp(normalized, 0.0f, 1.0f);
  ++version;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
  const int r = heightmapResolution;
  const float fx = std::clamp(u, 0.0f, 1.0f) * (r - 1);
  const float fz = std::clamp(v, 0.0f, 1.0f) * (r - 1);
  // Capping the cell at r - 2 keeps its far corner on the grid. With 33 samples, u = 1 gives fx =
  // 32, x0 = 31 and tx = 1, which is exactly the last sample.
  const int x0 = std::min(static_cast<int>(fx), r - 2);
  const int z0 = std::min(static_cast<int>(fz), r - 2);
  const float tx = fx - x0, tz = fz - z0;
  const float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0);
  const float h01 = GetHeight(x0, z0 + 1), h11 = GetHeight(x0 + 1, z0 + 1);
  return (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
}

void TerrainData::SetAlphamapSize(int width, int height, int layers) {
  alphamapWidth = std::max(width, 0);
  alphamapHeight = std::max(height, 0);
  alphamapLayers = std::max(layers, 0);
  // Old weights are dropped and all start at zero. The version stays the same, as the collision
  // shape does not use them.
  alphamaps.assign(static_cast<size_t>(alphamapWidth) * alphamapHeight * alphamapLayers, 0.0f);
}

void TerrainData::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, heightmapResolution);
  CW_FIELD(v, size);
  CW_FIELD(v, alphamapWidth);
  CW_FIELD(v, alphamapHeight);
  CW_FIELD(v, alphamapLayers);
}

// ---------------------------------------------------------------- Terrain

namespace {
std::vector<Terrain*>& Active() {
  static std::vector<Terrain*> terrains;
  return terrains;
}
}  // namespace

const std::vector<Terrain*>& Terrain::activeTerrains() { return Active(); }

void Terrain::OnEnable() {
  auto& list = Active();
  // The search keeps a terrain from being listed twice if it is enabled again.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Terrain::OnDisable() { std::erase(Active(), this); }

Vector3 Terrain::GetPosition() const { return transform()->position(); }

float Terrain::SampleHeight(const Vector3& worldPosition) const {
  const TerrainData* data = terrainData.get();
  if (!data || data->size.x <= 0.0f || data->size.z <= 0.0f) return 0.0f;
  // Only the position is taken off, so the object's rotation and scale have no effect. Points
  // outside the terrain get the height of the nearest edge, because the interpolation clamps its
  // coordinates.
  const Vector3 local = worldPosition - GetPosition();
  return data->GetInterpolatedHeight(local.x / data->size.x, local.z / data->size.z);
}

void Terrain::VisitFields(FieldVisitor& v) { CW_FIELD(v, terrainData); }

// ---------------------------------------------------------------- TerrainCollider

void TerrainCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  CW_FIELD(v, terrainData);
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(ColliderState& state, const Vector3&) const {
  const TerrainData* data = terrainData.get();
  if (!data) return nullptr;
  const int r = data->heightmapResolution;
  // The resolution is a public field and can be changed without resizing the samples, so the count
  // is checked before the copy reads them.
  if (r < 2 || data->heights.size() < static_cast<size_t>(r) * r) return nullptr;
  // Both the data and Bullet lay samples out row by row along z, x within a row.
  state.heights.resize(static_cast<size_t>(r) * r);
  // Bullet keeps a pointer to these samples instead of copying them, so they live in the
  // collider's state, which has to outlast the shape.
  for (size_t i = 0; i < state.heights.size(); ++i) state.heights[i] = data->heights[i] * data->size.y;
  auto shape = std::make_unique<btHeightfieldTerrainShape>(r, r, state.heights.data(), 0.0f,
                                                           std::max(data->size.y, 1e-3f), 1, false);
  // Bullet spaces samples one unit apart. A 100 m side with 33 samples has 32 cells, giving a
  // scale of 3.125; y stays at 1 because the heights are already in world units.
  shape->setLocalScaling(btVector3(data->size.x / (r - 1), 1.0f, data->size.z / (r - 1)));
  auto edges = std::make_shared<GroundEdges>();
  btGenerateInternalEdgeInfo(shape.get(), &edges->map);
  // The shape refers to the edge map without owning it, so the state holds on to it after this
  // function returns.
  state.keepAlive = std::move(edges);
  return shape;
}

// Bullet centres the heightfield on its bounds; the terrain's origin is its corner.
Vector3 TerrainCollider::shapeCenter() const {
  const TerrainData* data = terrainData.get();
  if (!data) return Vector3::zero;
  // The 1e-3 floor must match the one in BuildShape, or a flat terrain would sit off its origin. A
  // size of (100, 30, 100) gives (50, 15, 50).
  return {data->size.x * 0.5f, std::max(data->size.y, 1e-3f) * 0.5f, data->size.z * 0.5f};
}

void TerrainCollider::WriteShapeKey(ShapeKey& key) const {
  const TerrainData* data = terrainData.get();
  key.data = data;
  if (!data) return;
  // The version covers edits to the samples; size and resolution can be assigned directly without
  // raising it, so they go into the key as values.
  key.version = data->version;
  key.values[0] = data->size.x;
  key.values[1] = data->size.y;
  key.values[2] = data->size.z;
  key.values[3] = static_cast<float>(data->heightmapResolution);
}

}  // namespace cw
