/*
 * Fills the waypoint list from the child objects when the container wakes; the list is cleared
 * first, so gathering again after an edit leaves no duplicates.
 */
#include "game/ai/DVS_AIWaypointsContainer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/ai/DVS_Waypoint.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_AIWaypointsContainer);

void DVS_AIWaypointsContainer::VisitFields(FieldVisitor& v) { CW_FIELD(v, waypoints); }

void DVS_AIWaypointsContainer::GatherWaypoints() {
  waypoints.clear();
  for (DVS_Waypoint* waypoint : GetComponentsInChildren<DVS_Waypoint>(true)) waypoints.emplace_back(waypoint);
}

void DVS_AIWaypointsContainer::Awake() { GatherWaypoints(); }

}  // namespace cw
