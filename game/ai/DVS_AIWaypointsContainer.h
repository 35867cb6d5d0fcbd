#pragma once
// A loop of waypoints for AI drivers: the DVS_Waypoint components below it, in hierarchy
// order, driven from the first to the last and round again.

#include <vector>

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_Waypoint;

class DVS_AIWaypointsContainer final : public DVS_Core {
  CW_COMPONENT(DVS_AIWaypointsContainer)

 public:
  std::vector<Ptr<DVS_Waypoint>> waypoints;

  // Gathers every waypoint below, inactive ones included, in hierarchy order.
  void GatherWaypoints();

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
