#pragma once
// The edge of a driving scene's world. Walls keep vehicles in; a vehicle that still ends up
// below the floor or outside the bounds (through a gap, over a wall, through the ground at
// speed) is put back on the nearest road lane, facing along it, with one log line. The
// vehicles watched are the scene manager's.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/RoadLane.h"

namespace cw {

class DVS_CarControllerV4;
class DVS_SceneManager;

class WorldBounds : public Component {
  CW_COMPONENT(WorldBounds)

 public:
  // ---- settings
  Vector3 boundsMin{-1000.0f, -1000.0f, -1000.0f};  // world metres; x and z are checked
  Vector3 boundsMax{1000.0f, 1000.0f, 1000.0f};
  float floorY = -20.0f;         // metres: a vehicle whose body is below this has fallen out
  float placeHeight = 0.3f;      // metres above the lane a vehicle is put back at
  std::vector<RoadLane> lanes;

  // ---- state
  int recoveries = 0;  // vehicles put back since the scene started

  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

  bool Inside(const Vector3& position) const;
  // The point of the lanes nearest to `position` (distance measured across the ground) and
  // the heading along that lane; false when there are no lanes.
  bool NearestLanePose(const Vector3& position, Vector3& point, Quaternion& rotation) const;

 private:
  void PutBack(DVS_SceneManager& manager, DVS_CarControllerV4& vehicle, const Vector3& position);
};

}  // namespace cw
