/*
 * Routes each skid mark to the strip of the ground it lies on. Awake announces the manager, and
 * CreateStrips builds two arrays parallel to the ground table, so one ground index serves all
 * three. AddMark and ClearMarks check that index before using it. lastGroundIndex is shared by all
 * callers, so the order of their calls decides when a strip breaks.
 */
#include "game/vehicle/DVS_SkidmarksManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/vehicle/DVS_GroundMaterials.h"
#include "game/vehicle/DVS_Skidmarks.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_SkidmarksManager);

void DVS_SkidmarksManager::Awake() {
  Announce(this);
  CreateStrips();
}

void DVS_SkidmarksManager::CreateStrips() {
  const DVS_GroundMaterials* grounds = GetGroundMaterials();
  const size_t count = grounds ? grounds->frictions.size() : 0;
  skidmarkInstances.assign(count, Ptr<DVS_Skidmarks>());
  lastMarkIndexes.assign(count, -1);
  for (size_t i = 0; i < count; ++i) {
    const DVS_GroundMaterials::GroundMaterialFrictions& entry = grounds->frictions[i];
    const DVS_Skidmarks* original = entry.skidmark.get();
    // An entry without a template keeps its null slot, so later entries stay at their own index.
    if (!original) continue;
    GameObject* copy = Instantiate(original->gameObject(), Vector3::zero, Quaternion::identity);
    const PhysicMaterial* ground = entry.groundMaterial.get();
    copy->SetName(Str(copy->name(), "_", ground ? ground->name() : std::string("None")));
    copy->transform()->SetParent(transform(), true);
    skidmarkInstances[i] = copy->GetComponent<DVS_Skidmarks>();
  }
}

int DVS_SkidmarksManager::AddMark(const Vector3& position, const Vector3& normal, float intensity, float width,
                                  int lastIndex, int groundIndex) {
  // A mark number means something only within one strip. Going from ground 0 to 2, the first call
  // returns -1; the caller's next call passes that -1 back and starts fresh on ground 2.
  if (groundIndex != lastGroundIndex) {
    lastGroundIndex = groundIndex;
    return -1;
  }
  if (groundIndex < 0 || groundIndex >= static_cast<int>(skidmarkInstances.size())) return -1;
  DVS_Skidmarks* strip = skidmarkInstances[static_cast<size_t>(groundIndex)].get();
  if (!strip) return -1;
  const int index = strip->AddMark(position, normal, intensity, width, lastIndex);
  // A refused mark is stored as -1 too.
  lastMarkIndexes[static_cast<size_t>(groundIndex)] = index;
  return index;
}

void DVS_SkidmarksManager::ClearAllMarks() {
  for (size_t i = 0; i < skidmarkInstances.size(); ++i) ClearMarks(static_cast<int>(i));
}

void DVS_SkidmarksManager::ClearMarks(int groundIndex) {
  if (groundIndex < 0 || groundIndex >= static_cast<int>(skidmarkInstances.size())) return;
  if (DVS_Skidmarks* strip = skidmarkInstances[static_cast<size_t>(groundIndex)].get()) strip->ClearMarks();
  lastMarkIndexes[static_cast<size_t>(groundIndex)] = -1;
}

void DVS_SkidmarksManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, skidmarkInstances);
  CW_FIELD(v, lastMarkIndexes);
  CW_FIELD(v, lastGroundIndex);
}

}  // namespace cw
