#pragma once
// Terrain: a heightfield from a TerrainData asset, with its texture weights (alphamaps).
// TerrainData keeps the data; Terrain places it (its object's position is the corner at
// x = 0, z = 0); TerrainCollider gives it a heightfield shape.

#include <vector>

#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"

namespace cw {

class TerrainData final : public ScriptableObject {
 public:
  // Samples per side; heights are 0..1 of size.y, laid out [z][x].
  int heightmapResolution = 33;
  std::vector<float> heights = std::vector<float>(33 * 33, 0.0f);
  Vector3 size{100.0f, 30.0f, 100.0f};
  // Texture weights laid out [z][x][layer].
  int alphamapWidth = 0;
  int alphamapHeight = 0;
  int alphamapLayers = 0;
  std::vector<float> alphamaps;

  void SetResolution(int resolution);
  float GetHeight(int x, int z) const;      // world units above the terrain's base
  void SetHeight(int x, int z, float normalized);
  // Height in world units at normalised coordinates (0..1 across the terrain), bilinear.
  float GetInterpolatedHeight(float u, float v) const;
  void SetAlphamapSize(int width, int height, int layers);
  float GetAlphamap(int x, int z, int layer) const {
    return alphamaps[(static_cast<size_t>(z) * alphamapWidth + x) * alphamapLayers + layer];
  }
  float& Alphamap(int x, int z, int layer) {
    return alphamaps[(static_cast<size_t>(z) * alphamapWidth + x) * alphamapLayers + layer];
  }
  // Bumped by every change, so colliders rebuild.
  uint32_t version = 0;

  std::string_view className() const override { return "TerrainData"; }
  void VisitFields(FieldVisitor& v) override;
};

class Terrain final : public Component {
  CW_COMPONENT(Terrain)

 public:
  Ptr<TerrainData> terrainData;

  // Height of the surface under `worldPosition`, relative to the terrain's base (as the engine
  // reports it: add the terrain's y for a world height).
  float SampleHeight(const Vector3& worldPosition) const;
  Vector3 GetPosition() const;

  // The enabled terrains of the running scenes.
  static const std::vector<Terrain*>& activeTerrains();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

class TerrainCollider final : public Collider {
  CW_COMPONENT(TerrainCollider)

 public:
  Ptr<TerrainData> terrainData;

  void VisitFields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(ColliderState& state, const Vector3& scale) const override;
  Vector3 shapeCenter() const override;
  void WriteShapeKey(ShapeKey& key) const override;
};

}  // namespace cw
