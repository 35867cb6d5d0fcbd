#include "game/vehicle/DVS_GroundMaterials.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

DVS_GroundMaterials* DVS_GroundMaterials::Instance() { return LoadSettingsAsset(instance, kPath); }

void DVS_GroundMaterials::GroundMaterialFrictions::VisitFields(FieldVisitor& v) {
  v("groundMaterial", groundMaterial);
  v("forwardStiffness", forwardStiffness);
  v("sidewaysStiffness", sidewaysStiffness);
  v("slip", slip);
  v("damp", damp);
  v("volume", volume);
  v("groundParticles", groundParticles);
  v("groundSound", groundSound);
  v("skidmark", skidmark);
  v("deflate", deflate);
}

void DVS_GroundMaterials::SplatmapIndexes::VisitFields(FieldVisitor& v) { v("index", index); }

void DVS_GroundMaterials::TerrainFrictions::VisitFields(FieldVisitor& v) {
  v("groundMaterial", groundMaterial);
  v("splatmapIndexes", splatmapIndexes);
}

void DVS_GroundMaterials::VisitFields(FieldVisitor& v) {
  v("frictions", frictions);
  v("terrainFrictions", terrainFrictions);
}

}  // namespace cw
