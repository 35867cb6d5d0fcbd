#include "game/vehicle/DVS_SceneManager.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Terrain.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_SceneManager);

void DVS_SceneManager::TerrainRecord::SetAlphamaps(int width, int height, std::vector<float> weights) {
  alphamapWidth = width;
  alphamapHeight = height;
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  layerCount = cells > 0 ? static_cast<float>(weights.size() / cells) : 0.0f;
  alphamaps = std::move(weights);
}

void DVS_SceneManager::TerrainRecord::VisitFields(FieldVisitor& v) {
  v("terrain", terrain);
  v("terrainData", terrainData);
  v("physicMaterial", physicMaterial);
  v("position", position);
  v("size", size);
  v("alphamapWidth", alphamapWidth);
  v("alphamapHeight", alphamapHeight);
  v("layerCount", layerCount);
}

namespace {
// Terrains may still be loading their data when the scene starts: wait a step each side.
Coroutine TerrainSetUp(DVS_SceneManager* manager) {
  co_await WaitForFixedUpdate{};
  manager->allTerrains.assign(Terrain::activeTerrains().begin(), Terrain::activeTerrains().end());
  co_await WaitForFixedUpdate{};
  manager->InitializeTerrains();
}
}  // namespace

void DVS_SceneManager::Start() { StartCoroutine(TerrainSetUp(this)); }

bool DVS_SceneManager::InitializeTerrains() {
  terrainsInitialized = false;
  terrains.clear();
  for (const Ptr<Terrain>& terrain : allTerrains) {
    if (!terrain) continue;
    if (!terrain->terrainData) {
      Debug::LogError("Terrain data for " + terrain->name() + " is missing. Check the terrain's data reference...");
      return false;
    }
  }
  for (const Ptr<Terrain>& terrain : allTerrains) {
    if (!terrain) continue;
    TerrainData* data = terrain->terrainData.get();
    TerrainRecord& record = terrains.emplace_back();
    record.terrain = terrain.get();
    record.terrainData = data;
    if (const auto* collider = terrain->GetComponent<TerrainCollider>()) record.physicMaterial = collider->sharedMaterial;
    record.position = terrain->GetPosition();
    record.size = data->size;
    record.SetAlphamaps(data->alphamapWidth, data->alphamapHeight, data->alphamaps);
  }
  terrainsInitialized = true;
  return true;
}

void DVS_SceneManager::SetBehavior(int index) {
  DVS_Settings* settings = GetSettings();
  settings->overrideBehavior = true;
  settings->behaviorSelectedIndex = index;
  onBehaviorChanged.Invoke();
}

void DVS_SceneManager::VisitFields(FieldVisitor& v) {
  v("activePlayerVehicle", activePlayerVehicle);
  v("allVehicles", allVehicles);
  v("allTerrains", allTerrains);
  v("terrains", terrains);
  v("terrainsInitialized", terrainsInitialized);
}

void DVS_SceneManager::VisitStaticFields(FieldVisitor& v) { v("instance", instance); }

}  // namespace cw
