/*
 * Loads the asset path, demo material and demo vehicle tables on demand, each through its own
 * static handle, and lists the fields of the latter two for a visitor.
 */
#include "engine/core/Fields.h"
#include "game/vehicle/DVS_AssetPaths.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_DemoMaterials.h"
#include "game/vehicle/DVS_DemoVehicles.h"
#include "game/vehicle/DVS_SettingsAsset.h"

namespace cw {

// The handle and the path both belong to the class, so each asset type is cached separately from
// the others.
DVS_AssetPaths* DVS_AssetPaths::Instance() { return LoadSettingsAsset(instance, kPath); }

// Passes this class's own handle and path to the shared loader, so all callers go through the same
// cached handle.
DVS_DemoMaterials* DVS_DemoMaterials::Instance() { return LoadSettingsAsset(instance, kPath); }

// A field is seen by visitors only when it is listed here, so a new member of the class needs its
// own line.
void DVS_DemoMaterials::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, demoMaterials);
  CW_FIELD(v, demoVehicleMaterials);
  CW_FIELD(v, builtInShaderNameForCarBody);
  CW_FIELD(v, urpShaderNameForCarBody);
}

// Same loader as the two above, with the handle and path of the vehicle list.
DVS_DemoVehicles* DVS_DemoVehicles::Instance() { return LoadSettingsAsset(instance, kPath); }

// The list of templates is the single field of this asset that visitors see.
void DVS_DemoVehicles::VisitFields(FieldVisitor& v) { CW_FIELD(v, vehicles); }

}  // namespace cw
