#pragma once
// The scene-wide registry of the vehicle simulation: the active player vehicle, all vehicles,
// the terrain texture data the wheels read for ground friction, and the events raised when
// the handling preset or the player vehicle changes.

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class PhysicMaterial;
class Terrain;
class TerrainData;
class DVS_CarControllerV4;

class DVS_SceneManager final : public DVS_Singleton<DVS_SceneManager> {
  CW_COMPONENT(DVS_SceneManager)

 public:
  // One terrain's ground data, copied once so the wheels never ask the terrain at run time.
  struct TerrainRecord {
    Ptr<Terrain> terrain;
    Ptr<TerrainData> terrainData;
    Ptr<PhysicMaterial> physicMaterial;  // the shared material of the terrain's collider
    Vector3 position;                    // the terrain's corner (world), as at set-up
    Vector3 size;                        // metres, as at set-up
    int alphamapWidth = 0;
    int alphamapHeight = 0;
    float layerCount = 0.0f;
    // Texture-layer weights, [height][width][layer] flattened.
    std::vector<float> alphamaps;

    float Weight(int z, int x, int layer) const {
      const size_t layers = static_cast<size_t>(layerCount);
      return alphamaps[(static_cast<size_t>(z) * static_cast<size_t>(alphamapWidth) + static_cast<size_t>(x)) * layers +
                       static_cast<size_t>(layer)];
    }
    // The record's layers come from the weights: total / (width × height).
    void SetAlphamaps(int width, int height, std::vector<float> weights);
    void VisitFields(FieldVisitor& v);
  };

  // The handling preset changed (vehicles and wheels re-apply it); the player vehicle changed.
  static inline Event<> onBehaviorChanged;
  static inline Event<> onVehicleChanged;

  Ptr<DVS_CarControllerV4> activePlayerVehicle;
  std::vector<Ptr<DVS_CarControllerV4>> allVehicles;
  std::vector<Ptr<Terrain>> allTerrains;
  std::vector<TerrainRecord> terrains;
  bool terrainsInitialized = false;

  // Puts preset `index` in force for every vehicle that does not opt out, and says so.
  void SetBehavior(int index);

  // Copies the texture data of the active terrains into `terrains`; false (with an error in
  // the log) when a terrain has no data.
  bool InitializeTerrains();

  void Awake() override { Announce(this); }
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
