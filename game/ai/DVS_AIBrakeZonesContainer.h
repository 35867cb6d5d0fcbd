#pragma once
// The list of a scene's braking zones. At creation it moves each zone's object to the layer
// "Ignore Raycast", so the AI's obstacle rays pass through the zone volumes.

#include <vector>

#include "game/vehicle/DVS_Core.h"

namespace cw {

class Transform;

class DVS_AIBrakeZonesContainer final : public DVS_Core {
  CW_COMPONENT(DVS_AIBrakeZonesContainer)

 public:
  std::vector<Ptr<Transform>> brakeZones;

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
