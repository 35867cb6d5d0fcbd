#include "content/traffic/CityTraffic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "content/city/CityGenerator.h"
#include "content/vehicle/CoachCustomization.h"
#include "content/vehicle/Coaches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/ai/DVS_AIBrakeZone.h"
#include "game/ai/DVS_AIBrakeZonesContainer.h"
#include "game/ai/DVS_AICarController.h"
#include "game/ai/DVS_AIWaypointsContainer.h"
#include "game/ai/DVS_Waypoint.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::content::traffic {
namespace {

using city::kLaneCentre;
using city::kRoadHalfWidth;
using city::kRoadsEachWay;
using city::RoadCentre;

// Where the loops place their points along a lane: past a junction's edge, and before the next.
constexpr float kClearOfJunction = 6.0f;  // metres beyond the junction's edge
constexpr float kWaypointRadius = 6.0f;
constexpr float kWaypointSpeed = 60.0f;  // km/h: the caps and the junction zones set the pace
// Junctions: every driver within this of a junction's centre keeps to the zone's speed.
constexpr float kJunctionZoneDistance = 22.0f;
constexpr float kJunctionSpeed = 20.0f;
// Spawning: away from the player's start.
constexpr float kSpawnClearance = 120.0f;

// How each kind drives: its cap and how far ahead its rays look.
struct TrafficKind {
  VehicleKind kind;
  float maximumSpeed;   // km/h
  float raycastLength;  // metres
  bool wide = false;    // keeps to the ring road
};
// The mix, repeated: six small cars, two vans, a city bus or an intercity coach in ten.
constexpr TrafficKind kCar{.kind = VehicleKind::SmallCar, .maximumSpeed = 42.0f, .raycastLength = 4.0f};
constexpr TrafficKind kVan{.kind = VehicleKind::Van, .maximumSpeed = 38.0f, .raycastLength = 4.0f};
constexpr TrafficKind kBus{.kind = VehicleKind::CityBus, .maximumSpeed = 40.0f, .raycastLength = 5.0f, .wide = true};
constexpr TrafficKind kCoach{
    .kind = VehicleKind::IntercityCoach, .maximumSpeed = 40.0f, .raycastLength = 5.0f, .wide = true};
constexpr std::array<TrafficKind, 10> kMix = {kCar, kVan, kCar, kCar, kBus, kCar, kVan, kCar, kCar, kCoach};

float Flat(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The points of one side of a loop: along the lane from `from` to `to` (corners inside the
// junctions at its ends), for every stretch between two junctions a point past the first,
// one midway and one before the next. Sides run along x or z.
void AddSide(std::vector<Vector3>& points, const Vector3& from, const Vector3& to) {
  const float length = Flat(from, to);
  const Vector3 along = (to - from) * (1.0f / length);
  const bool alongX = std::fabs(along.x) > 0.5f;
  const float sign = alongX ? (along.x > 0.0f ? 1.0f : -1.0f) : (along.z > 0.0f ? 1.0f : -1.0f);
  // Where the lane crosses the centre lines of the roads across it, in metres from `from`.
  std::vector<float> crossings;
  for (int j = 0; j < kRoadsEachWay; ++j) {
    const float t = (RoadCentre(j) - (alongX ? from.x : from.z)) * sign;
    if (t > -kRoadHalfWidth && t < length + kRoadHalfWidth) crossings.push_back(t);
  }
  std::sort(crossings.begin(), crossings.end());
  const float clear = kRoadHalfWidth + kClearOfJunction;
  for (size_t k = 0; k + 1 < crossings.size(); ++k) {
    const float exit = crossings[k] + clear, entry = crossings[k + 1] - clear;
    for (float at : {exit, (exit + entry) * 0.5f, entry}) points.push_back(from + along * at);
  }
}

DVS_AIWaypointsContainer* MakeLoop(Transform* parent, int index, const std::array<Vector3, 4>& corners) {
  std::vector<Vector3> points;
  for (size_t i = 0; i < corners.size(); ++i) AddSide(points, corners[i], corners[(i + 1) % corners.size()]);
  GameObject* loop = GameObject::Create(Str("Loop[", index, "]"), parent);
  auto* container = loop->AddComponent<DVS_AIWaypointsContainer>();
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* point = GameObject::Create(Str("Waypoint[", i, "]"), loop->transform());
    point->transform()->SetPosition(points[i]);
    auto* waypoint = point->AddComponent<DVS_Waypoint>();
    waypoint->radius = kWaypointRadius;
    waypoint->targetSpeed = kWaypointSpeed;
  }
  container->GatherWaypoints();
  return container;
}

float YawToward(const Vector3& from, const Vector3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * Mathf::Rad2Deg;
}

}  // namespace

GameObject* AddCityNavigation() {
  GameObject* object = GameObject::Create("City_NavMesh");
  auto* surface = object->AddComponent<NavMeshSurface>();
  surface->build.boundsMin = Vector3(-city::kPavedHalf, -2.0f, -city::kPavedHalf);
  surface->build.boundsMax = Vector3(city::kPavedHalf, 8.0f, city::kPavedHalf);
  surface->cacheKey = city::kCitySeed;
  surface->cacheName = "navmesh-city.bin";
  for (const RoadLane& lane : city::Plan().lanes) surface->lanes.push_back({lane.from, lane.to});
  return object;
}

TrafficRoutes BuildTrafficRoutes() {
  TrafficRoutes routes;
  GameObject* root = GameObject::Create("TrafficRoutes");
  int index = 0;
  // Round each block with the block on the right: north on its west road, east on its north
  // road, south on its east road, west on its south road, each in that road's right-hand lane.
  for (int bz = 0; bz + 1 < kRoadsEachWay; ++bz) {
    for (int bx = 0; bx + 1 < kRoadsEachWay; ++bx) {
      const float west = RoadCentre(bx) + kLaneCentre, east = RoadCentre(bx + 1) - kLaneCentre;
      const float south = RoadCentre(bz) + kLaneCentre, north = RoadCentre(bz + 1) - kLaneCentre;
      routes.loops.push_back(MakeLoop(root->transform(), index++,
                                      {Vector3(west, 0.0f, south), Vector3(west, 0.0f, north),
                                       Vector3(east, 0.0f, north), Vector3(east, 0.0f, south)}));
    }
  }
  // The ring road's outer lanes, with the city on the left.
  const float outer = RoadCentre(kRoadsEachWay - 1) + kLaneCentre;
  routes.ring = MakeLoop(root->transform(), index++,
                         {Vector3(outer, 0.0f, -outer), Vector3(outer, 0.0f, outer), Vector3(-outer, 0.0f, outer),
                          Vector3(-outer, 0.0f, -outer)});
  routes.loops.push_back(routes.ring);

  // A braking zone on every junction.
  GameObject* zones = GameObject::Create("AI_BrakeZones");
  auto* zoneList = zones->AddComponent<DVS_AIBrakeZonesContainer>();
  int junction = 0;
  for (int j = 0; j < kRoadsEachWay; ++j) {
    for (int i = 0; i < kRoadsEachWay; ++i) {
      GameObject* zone = GameObject::Create(Str("Junction[", junction++, "]"), zones->transform());
      zone->transform()->SetPosition(Vector3(RoadCentre(i), 0.0f, RoadCentre(j)));
      auto* volume = zone->AddComponent<BoxCollider>();
      volume->isTrigger = true;
      volume->center = Vector3(0.0f, 1.5f, 0.0f);
      volume->size = Vector3(kRoadHalfWidth * 2.0f, 3.0f, kRoadHalfWidth * 2.0f);
      auto* brake = zone->AddComponent<DVS_AIBrakeZone>();
      brake->targetSpeed = kJunctionSpeed;
      brake->distance = kJunctionZoneDistance;
      zoneList->brakeZones.emplace_back(zone->transform());
    }
  }
  return routes;
}

GameObject* AddTraffic(const TrafficRoutes& routes, const Vector3& playerStart, int count) {
  // Triggers answer vehicles tagged "AI" as they answer the player's.
  if (!Tags::IsDefined("AI")) Tags::Define("AI");
  GameObject* root = GameObject::Create("TrafficSize");
  // The loop whose lane the player starts in stays free of traffic.
  const DVS_AIWaypointsContainer* playerLoop = nullptr;
  float nearest = 20.0f;
  for (const DVS_AIWaypointsContainer* loop : routes.loops) {
    const auto& points = loop->waypoints;
    for (size_t i = 0; i < points.size(); ++i) {
      const Vector3 a = points[i]->transform()->position(),
                    b = points[(i + 1) % points.size()]->transform()->position();
      // Distance from the start to the lane between two points.
      const Vector3 ab = b - a;
      const float t = Mathf::Clamp01(Vector3::Dot(playerStart - a, ab) / std::max(Vector3::Dot(ab, ab), 1e-3f));
      const float d = Flat(playerStart, a + ab * t);
      if (d < nearest) {
        nearest = d;
        playerLoop = loop;
      }
    }
  }
  // Cars and vans go round the blocks; buses and coaches, whose right turns round the
  // blocks' tight corners would sweep the lane beside, keep to the ring road.
  std::vector<const DVS_AIWaypointsContainer*> blockLoops;
  for (const DVS_AIWaypointsContainer* loop : routes.loops) {
    if (loop != playerLoop && loop != routes.ring && !loop->waypoints.empty()) blockLoops.push_back(loop);
  }
  const DVS_AIWaypointsContainer* ring = routes.ring != playerLoop ? routes.ring : nullptr;
  int wide = 0;
  for (int i = 0; i < count; ++i) wide += kMix[static_cast<size_t>(i) % kMix.size()].wide ? 1 : 0;

  auto clear = [&](const Vector3& position) {
    if (Flat(position, playerStart) < kSpawnClearance) return false;
    for (int i = 0; i < root->transform()->childCount(); ++i) {
      if (Flat(root->transform()->GetChild(i)->position(), position) < 25.0f) return false;
    }
    return true;
  };
  auto place = [&](const DVS_AIWaypointsContainer* loop, int at, const TrafficKind& mix) {
    const int points = static_cast<int>(loop->waypoints.size());
    const Vector3 position = loop->waypoints[static_cast<size_t>(at)]->transform()->position();
    const Vector3 next = loop->waypoints[static_cast<size_t>((at + 1) % points)]->transform()->position();
    const VehicleFigures& figures = FiguresOf(mix.kind);
    GameObject* vehicle = Instantiate(VehicleTemplate(mix.kind), position + Vector3(0.0f, 0.05f, 0.0f),
                                      Quaternion::Euler(0.0f, YawToward(position, next), 0.0f), root->transform());
    vehicle->SetName(Str("Traffic[", root->transform()->childCount() - 1, "]"));
    vehicle->SetTag("AI");
    KeepAuthoredLooks(*vehicle);  // a traffic bus is not the player's to paint
    auto* controller = vehicle->GetComponent<DVS_CarControllerV4>();
    controller->RunEngineAtAwake = true;
    controller->canControl = true;
    auto* ai = vehicle->AddComponent<DVS_AICarController>();
    ai->waypointsContainer = const_cast<DVS_AIWaypointsContainer*>(loop);
    ai->currentWaypointIndex = (at + 1) % points;
    ai->limitSpeed = true;
    ai->maximumSpeed = mix.maximumSpeed;
    ai->raycastLength = mix.raycastLength;
    // The rays start at the front bumper, above the kerbs.
    ai->rayOrigin = Vector3(0.0f, figures.groundClearanceM + 0.5f, figures.lengthM * 0.5f + 0.2f);
    ai->detectorRadius = 40;  // wide enough to find a junction's zone a second before it holds
    ai->keepGap = true;
    ai->yieldAtJunctions = true;
  };

  int wideDone = 0, attempt = 0;
  for (int i = 0; i < count; ++i) {
    const TrafficKind& mix = kMix[static_cast<size_t>(i) % kMix.size()];
    if (mix.wide && ring) {
      // Evenly round the ring, moved on past the player's start.
      const int points = static_cast<int>(ring->waypoints.size());
      for (int shift = 0; shift < points; ++shift) {
        const int at = (wideDone * points / std::max(wide, 1) + 1 + shift) % points;
        if (!clear(ring->waypoints[static_cast<size_t>(at)]->transform()->position())) continue;
        place(ring, at, mix);
        break;
      }
      ++wideDone;
      continue;
    }
    if (blockLoops.empty()) continue;
    // Round the blocks in turn; successive vehicles of one loop start half a loop apart,
    // then a quarter further on.
    for (; attempt < count * 8; ++attempt) {
      const DVS_AIWaypointsContainer* loop = blockLoops[static_cast<size_t>(attempt) % blockLoops.size()];
      const int round = attempt / static_cast<int>(blockLoops.size());
      const int points = static_cast<int>(loop->waypoints.size());
      const int at = (round * points / 2 + (round / 2) * points / 4 + 1) % points;
      if (!clear(loop->waypoints[static_cast<size_t>(at)]->transform()->position())) continue;
      place(loop, at, mix);
      ++attempt;
      break;
    }
  }
  return root;
}

namespace {
int& CityTrafficCount() {
  static int count = kDefaultTrafficCount;
  return count;
}
}  // namespace

void SetCityTrafficCount(int count) { CityTrafficCount() = count > 0 ? count : kDefaultTrafficCount; }

GameObject* AddCityTraffic(const Vector3& playerStart, int count) {
  if (count < 0) count = CityTrafficCount();
  AddCityNavigation();
  const TrafficRoutes routes = BuildTrafficRoutes();
  return AddTraffic(routes, playerStart, count);
}

}  // namespace cw::content::traffic
