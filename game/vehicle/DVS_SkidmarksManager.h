#pragma once
// The scene-wide keeper of tyre marks, fed by every wheel that skids. At creation it makes
// one strip (a copy of the ground table's skid-mark template) per ground entry; a wheel
// passes back the index it got last time to continue its strip, and -1 starts a new one.

#include <vector>

#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class DVS_Skidmarks;

class DVS_SkidmarksManager : public DVS_Singleton<DVS_SkidmarksManager> {
  CW_COMPONENT(DVS_SkidmarksManager)

 public:
  std::vector<Ptr<DVS_Skidmarks>> skidmarkInstances;  // one per ground entry (null without a template)
  std::vector<int> lastMarkIndexes;                   // one per ground entry
  int lastGroundIndex = 0;

  // Adds a mark and returns its index. A change of ground (by any wheel) breaks the strip:
  // the call only records the new ground and returns -1.
  virtual int AddMark(const Vector3& position, const Vector3& normal, float intensity, float width, int lastIndex,
                      int groundIndex);
  // Forget the marks of every ground, or of one.
  virtual void ClearAllMarks();
  virtual void ClearMarks(int groundIndex);

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void CreateStrips();
};

}  // namespace cw
