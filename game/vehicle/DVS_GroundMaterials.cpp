/*
 * Loads the ground friction table on demand and describes its nested layout to a field visitor.
 * The table holds two lists, one of grounds and one of terrains; a terrain's layer entries lead
 * back by index into the list of grounds.
 */
#include "game/vehicle/DVS_GroundMaterials.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

// The static handle passed in is shared by all callers, so they see one table and a change made
// through one of them shows for the others.
DVS_GroundMaterials* DVS_GroundMaterials::Instance() { return LoadSettingsAsset(instance, kPath); }

// Lists every member of a ground entry. A member added to the struct but not here would keep its
// default value as far as visitors are concerned.
void DVS_GroundMaterials::GroundMaterialFrictions::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, groundMaterial);
  CW_FIELD(v, forwardStiffness);
  CW_FIELD(v, sidewaysStiffness);
  CW_FIELD(v, slip);
  CW_FIELD(v, damp);
  CW_FIELD(v, volume);
  CW_FIELD(v, groundParticles);
  CW_FIELD(v, groundSound);
  CW_FIELD(v, skidmark);
  CW_FIELD(v, deflate);
}

// The index points into `frictions` by position, so inserting, removing or reordering grounds
// there changes what the existing terrain layers refer to.
void DVS_GroundMaterials::SplatmapIndexes::VisitFields(FieldVisitor& v) { CW_FIELD(v, index); }

// The layer entries are positional too: their place in the list is the number of the texture
// layer, so their order carries meaning.
void DVS_GroundMaterials::TerrainFrictions::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, groundMaterial);
  CW_FIELD(v, splatmapIndexes);
}

// Top level of the table; the nested structs have a VisitFields of their own to cover their
// members.
void DVS_GroundMaterials::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, frictions);
  CW_FIELD(v, terrainFrictions);
}

}  // namespace cw
