#pragma once
// The city's traffic: the navigation mesh over its roads, a waypoint loop round every block
// (each lane of each road driven by exactly one loop, so the loops' vehicles meet only nose
// to tail, never across each other's way) and one round the ring road's outer lanes,
// braking zones at every junction, and AI vehicles of four kinds (small cars, vans, city
// buses and intercity coaches) driving the loops.

#include <vector>

#include "engine/math/Vector3.h"

namespace cw {
class GameObject;
class DVS_AIWaypointsContainer;
}  // namespace cw

namespace cw::content::traffic {

inline constexpr int kDefaultTrafficCount = 24;

// The navigation mesh of the paved city, read from the data folder when it was built there
// before for the city's seed ("City_NavMesh").
GameObject* AddCityNavigation();

// The loops ("TrafficRoutes/Loop[i]") and the braking zones ("AI_BrakeZones/Junction[i]").
struct TrafficRoutes {
  std::vector<DVS_AIWaypointsContainer*> loops;  // the blocks' and the ring's
  DVS_AIWaypointsContainer* ring = nullptr;
};
TrafficRoutes BuildTrafficRoutes();

// `count` AI vehicles ("TrafficSize/Traffic[i]") spread over the loops (cars and vans round
// the blocks, buses and coaches round the ring), none on the loop that drives the player's
// lane and none within 120 m of `playerStart`.
GameObject* AddTraffic(const TrafficRoutes& routes, const Vector3& playerStart, int count = kDefaultTrafficCount);

// All of it, for the gameplay scenes: returns the "TrafficSize" object. Without a count it
// places the scenes' number of vehicles: kDefaultTrafficCount, unless a benchmark asked for
// another with SetCityTrafficCount (0 goes back to the default).
GameObject* AddCityTraffic(const Vector3& playerStart, int count = -1);
void SetCityTrafficCount(int count);

}  // namespace cw::content::traffic
