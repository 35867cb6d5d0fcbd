#pragma once
// Distance detail of a vehicle: three groups of its costly parts switched on and off by the
// vehicle's distance to the scene's main camera. Group 0 (its lamps, and the wheels' model
// alignment and skid marks) goes only with the vehicle itself; group 1 (its sound sources, the
// hood and wheel camera anchors, its running particle systems) is on within 100 m x lodBias;
// group 2 is for parts that only matter up close (none yet). Past the farthest threshold the
// level stays as it was.

#include <array>
#include <vector>

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_WheelCollider;

class DVS_LOD final : public DVS_Core {
  CW_COMPONENT(DVS_LOD)

 public:
  static constexpr int kGroupCount = 3;
  static constexpr float kNearDistance = 25.0f;  // level 2 below this x lodBias
  static constexpr float kMidDistance = 50.0f;   // level 1 below this x lodBias
  static constexpr float kFarDistance = 100.0f;  // level 0 below this x lodBias

  // One group of parts, switched as a whole.
  class LODGroup {
   public:
    std::vector<Ptr<GameObject>> group;
    bool active = false;

    // Adds an object unless it is in the group already.
    void Add(GameObject* object);
    // Switches the objects (and the wheels' alignment and skid marks) on / off; each only
    // when the group is not so already.
    void Activate();
    void Deactivate();

    void VisitFields(FieldVisitor& v);

   private:
    friend class DVS_LOD;
    std::vector<Ptr<DVS_WheelCollider>> wheels;  // group 0 only
  };

  // ================================================================ settings
  float lodBias = 2.0f;  // scales the thresholds: with 2 they are 50, 100 and 200 m

  // Switches the groups of the current level and below on, those above off.
  void ApplyLevel();

  int level() const { return level_; }
  const LODGroup& Group(int index) const { return lodGroups[static_cast<size_t>(index)]; }

  // Fills the groups from the vehicle's parts; run once, a physics step after start, when
  // the vehicle's sounds and particles exist.
  void SetUpGroups();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float distanceToCamera = 0.0f;  // m, last measured
  std::array<LODGroup, kGroupCount> lodGroups;
  int level_ = 0;  // 2 nearest
  int lastLevel = -1;
};

}  // namespace cw
