#pragma once
// The time challenge's routes: from a start in a lane, three to six stations at the city's bus
// bays and kerbs, each route longer and with more stops than the one before. A pick-up station
// has passengers waiting on the sidewalk who walk into the coach's door; a drop-off station
// has riders who walk out of it onto the sidewalk, shown as the coach comes in.

#include <vector>

#include "content/city/CityGenerator.h"
#include "content/vehicle/Coaches.h"

namespace cw {
class GameObject;
}

namespace cw::content::challenges {

enum class StationKind { PickUp, DropOff };

struct StationPlan {
  city::CityPose bay;     // where the coach stands, heading along the road
  StationKind kind = StationKind::PickUp;
  int passengers = 0;
  bool kerb = false;      // at a plain kerb rather than in a bus bay
};

struct RoutePlan {
  city::CityPose start;
  std::vector<StationPlan> stations;
};

// The routes, by challenge.
const std::vector<RoutePlan>& TimeRoutes();

// The metres a route's coach drives from its start through its stations, straight-line legs.
float RouteLength(const RoutePlan& route);

struct BuiltRoute {
  GameObject* root = nullptr;   // "LevelsWork[i]", hidden: the manager shows the chosen one
  GameObject* start = nullptr;  // "StartWork[i]"
};

// Builds every route for a coach of `coach` (its door decides where the passengers walk):
// the stations under each route's root, the first one shown and the others hidden, each with
// its ArrivePoint, AddonCamPart view, minimap marker, passengers and counting volume.
std::vector<BuiltRoute> BuildTimeRoutes(VehicleKind coach);

}  // namespace cw::content::challenges
