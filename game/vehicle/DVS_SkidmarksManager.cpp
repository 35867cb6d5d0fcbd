#include "game/vehicle/DVS_SkidmarksManager.h"

#include "engine/core/Fields.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_SkidmarksManager);

int DVS_SkidmarksManager::AddMark(const Vector3& position, const Vector3& normal, float intensity, float width,
                                  int lastIndex, int groundIndex) {
  if (groundIndex != lastGroundIndex) {
    lastGroundIndex = groundIndex;
    return -1;
  }
  const int index = AddMarkToStrip(position, normal, intensity, width, lastIndex, groundIndex);
  if (groundIndex >= 0 && groundIndex < static_cast<int>(lastMarkIndexes.size())) {
    lastMarkIndexes[static_cast<size_t>(groundIndex)] = index;
  }
  return index;
}

void DVS_SkidmarksManager::ClearAllMarks() {
  for (int& index : lastMarkIndexes) index = -1;
}

void DVS_SkidmarksManager::ClearMarks(int groundIndex) {
  if (groundIndex >= 0 && groundIndex < static_cast<int>(lastMarkIndexes.size())) {
    lastMarkIndexes[static_cast<size_t>(groundIndex)] = -1;
  }
}

void DVS_SkidmarksManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, lastMarkIndexes);
  CW_FIELD(v, lastGroundIndex);
}

}  // namespace cw
