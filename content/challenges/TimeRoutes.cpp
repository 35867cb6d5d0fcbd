#include "content/challenges/TimeRoutes.h"

#include <string_view>

#include "content/scenes/Minimap.h"
#include "content/story/StoryPeople.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/challenges/AddonCamPart.h"
#include "game/challenges/ArrivePoint.h"
#include "game/challenges/PassengerAppear.h"
#include "game/challenges/PassengerHide.h"
#include "game/challenges/StationDrop.h"

namespace cw::content::challenges {
namespace {

using city::CityPose;
using city::RoadCentre;

constexpr float kLane = city::kLaneCentre;
constexpr float kBayToKerb = 1.75f;   // a bus bay's middle to its kerb
constexpr float kLaneToKerb = 3.0f;   // a lane's centre to the kerb
constexpr float kBayToLane = -4.75f;  // the lane's centre, right of a bay's middle
constexpr float kSidewalkY = 0.15f;
constexpr float kApproach = 16.0f;    // m before the bay: where the coach is taken into it

// Lane poses on road `road` at `along` metres on the crossing axis (right-hand traffic).
CityPose NorthOn(int road, float z) { return {Vector3(RoadCentre(road) + kLane, 0.0f, z), 0.0f}; }
CityPose SouthOn(int road, float z) { return {Vector3(RoadCentre(road) - kLane, 0.0f, z), 180.0f}; }
CityPose EastOn(int road, float x) { return {Vector3(x, 0.0f, RoadCentre(road) - kLane), 90.0f}; }
CityPose WestOn(int road, float x) { return {Vector3(x, 0.0f, RoadCentre(road) + kLane), -90.0f}; }

// The city plan's bus bay `i`, and a kerb stop in a lane.
StationPlan Bay(int i, StationKind kind, int passengers) {
  return {city::Plan().busStops[static_cast<size_t>(i)], kind, passengers, false};
}
StationPlan Kerb(const CityPose& lane, StationKind kind, int passengers) { return {lane, kind, passengers, true}; }

constexpr StationKind kPick = StationKind::PickUp;
constexpr StationKind kDrop = StationKind::DropOff;

std::vector<RoutePlan> MakeRoutes() {
  const std::vector<CityPose>& starts = city::Plan().roadStarts;
  // Each station is reached by going on in the lane's direction, turning where the roads cross.
  return {
      // 0: up the western avenue, across the north and up the avenue west of the park.
      {starts[0], {Kerb(NorthOn(1, 70.0f), kPick, 3), Kerb(EastOn(4, -100.0f), kDrop, 1), Bay(0, kDrop, 2)}},
      // 1: north through the middle, out east and up to the ring road.
      {starts[1],
       {Kerb(EastOn(1, 100.0f), kPick, 3), Bay(5, kDrop, 1), Kerb(NorthOn(4, 100.0f), kPick, 3), Bay(2, kDrop, 5)}},
      // 2: along the north, down the ring road to the east and along the south; four leave at
      // the last stop.
      {starts[2],
       {Kerb(EastOn(4, -100.0f), kPick, 4), Kerb(EastOn(4, 0.0f), kDrop, 2), Bay(2, kPick, 3), Bay(3, kDrop, 1), Bay(7, kDrop, 4)}},
      // 3: five board in the east, then the south-west corner, a loop to the bay by the depot
      // block and back north.
      {starts[3],
       {Kerb(WestOn(2, 100.0f), kPick, 5), Bay(6, kDrop, 3), Bay(1, kPick, 3), Kerb(NorthOn(1, 100.0f), kDrop, 2),
        Kerb(EastOn(4, -100.0f), kDrop, 1), Bay(0, kDrop, 2)}},
      // 4: the longest: south to the ring road, up the western avenue with seven aboard, round
      // the north-east and all the way back to the south-west corner.
      {starts[4],
       {Kerb(SouthOn(2, 100.0f), kPick, 3), Bay(7, kDrop, 1), Bay(1, kPick, 5), Bay(0, kDrop, 3),
        Kerb(WestOn(4, 100.0f), kDrop, 2), Bay(6, kDrop, 2)}},
  };
}

// A point in a pose's frame: x to its right, z ahead.
Vector3 At(const CityPose& pose, float right, float y, float ahead) {
  return pose.position + pose.rotation() * Vector3(right, y, ahead);
}

GameObject* Pose(std::string_view name, Transform* parent, const CityPose& pose) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetPositionAndRotation(pose.position, pose.rotation());
  return object;
}

// A trigger volume of `size` standing on the ground at `pose`.
GameObject* Volume(std::string_view name, Transform* parent, const CityPose& pose, const Vector3& size) {
  GameObject* object = Pose(name, parent, pose);
  auto* box = object->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  box->center = Vector3(0.0f, size.y * 0.5f, 0.0f);
  return object;
}

// The station's view: from the sidewalk ahead of the door, looking back at it.
GameObject* StationView(Transform* parent, const CityPose& bay, float kerb, float door) {
  GameObject* object = GameObject::Create("Cam", parent);
  object->transform()->SetPosition(At(bay, kerb + 6.5f, 3.2f, door + 7.5f));
  object->transform()->LookAt(At(bay, 0.8f, 1.2f, door - 1.5f));
  Camera* camera = object->AddComponent<Camera>();
  camera->depth = 3.0f;
  camera->farClipPlane = 1600.0f;
  object->SetActive(false);
  return object;
}

const Color kCoats[] = {{0.7f, 0.2f, 0.2f, 1.0f},  {0.2f, 0.4f, 0.7f, 1.0f},  {0.85f, 0.65f, 0.2f, 1.0f},
                        {0.3f, 0.6f, 0.3f, 1.0f},  {0.55f, 0.3f, 0.6f, 1.0f}, {0.9f, 0.5f, 0.3f, 1.0f},
                        {0.25f, 0.55f, 0.6f, 1.0f}};

// One station under `parent`, hidden or shown; its passengers walk through a door `door` m
// ahead of the coach's middle.
GameObject* BuildStation(Transform* parent, int index, const StationPlan& plan, bool last, float door) {
  GameObject* station = GameObject::Create(Str("Station[", index, "]"), parent);
  const float kerb = plan.kerb ? kLaneToKerb : kBayToKerb;
  const float laneRight = plan.kerb ? 0.0f : kBayToLane;
  // Across both lanes: a coach that comes the other way is taken into the bay as well.
  const CityPose approach{At(plan.bay, laneRight - kLane, 0.0f, -kApproach), plan.bay.yaw};
  const Vector3 arriveSize{2.0f * city::kRoadHalfWidth - 1.0f, 3.0f, 7.0f};
  GameObject* arrive = Volume("ArrivePoint", station->transform(), approach, arriveSize);
  auto* point = arrive->AddComponent<ArrivePoint>();
  point->PosManager = Pose("PosManager", arrive->transform(), plan.bay);
  point->ThePickPost = station;
  arrive->AddComponent<AddonCamPart>()->Cam = StationView(station->transform(), plan.bay, kerb, door);
  AddMinimapMarker(*arrive, last ? kGoalIcon : kStopIcon);

  const bool boarding = plan.kind == StationKind::PickUp;
  // Riders are in the coach: they show as it comes in, from a volume around the arrival's.
  Transform* people = station->transform();
  if (!boarding) {
    GameObject* riders = GameObject::Create("TheRole", station->transform());
    riders->SetActive(false);
    people = riders->transform();
    GameObject* appear = Volume("PassengerAppear", station->transform(), approach,
                                arriveSize + Vector3(4.0f, 1.0f, 8.0f));
    appear->AddComponent<PassengerAppear>()->TheRole = riders;
  }
  const Vector3 kerbside = At(plan.bay, kerb + 0.7f, kSidewalkY, door);
  const Vector3 doorway = At(plan.bay, 0.2f, kSidewalkY, door - 0.3f);
  const Vector3 away = At(plan.bay, kerb + 2.6f, kSidewalkY, door - 1.6f);
  for (int i = 0; i < plan.passengers; ++i) {
    const float fi = static_cast<float>(i);
    std::vector<Vector3> path;
    if (boarding) {
      const Vector3 waiting =
          At(plan.bay, kerb + 1.4f + 0.3f * static_cast<float>(i % 2), kSidewalkY, door - 1.6f - 1.1f * fi);
      path = {waiting, kerbside, doorway};
    } else {
      path = {At(plan.bay, -0.3f, kSidewalkY, door - 1.5f - 1.0f * fi), doorway, kerbside, away};
    }
    // One after another through the door: each starts a little further back and takes longer.
    GameObject* passenger = story::BuildPassenger(Str("Passenger[", i, "]"), people, path, 3.0f + 1.5f * fi,
                                                  kCoats[static_cast<size_t>(i) % std::size(kCoats)]);
    point->PassengerStanding.push_back(passenger);
  }
  if (boarding) {
    Volume("PassengerHide", station->transform(), {At(plan.bay, 0.3f, 0.0f, door - 0.3f), plan.bay.yaw},
           {1.3f, 2.2f, 1.6f})
        ->AddComponent<PassengerHide>();
  } else {
    auto* drop = Volume("StationDrop", station->transform(), {away, plan.bay.yaw}, {2.6f, 2.2f, 9.0f})
                     ->AddComponent<StationDrop>();
    drop->StationedPassengers = plan.passengers;
    drop->IsLastSpot = last;
  }
  return station;
}

}  // namespace

const std::vector<RoutePlan>& TimeRoutes() {
  static const std::vector<RoutePlan> routes = MakeRoutes();
  return routes;
}

float RouteLength(const RoutePlan& route) {
  float length = 0.0f;
  Vector3 from = route.start.position;
  for (const StationPlan& station : route.stations) {
    length += Vector3::Distance(from, station.bay.position);
    from = station.bay.position;
  }
  return length;
}

std::vector<BuiltRoute> BuildTimeRoutes(VehicleKind coach) {
  const float door = FiguresOf(coach).lengthM * 0.5f - 1.4f;
  GameObject* routesObject = GameObject::Create("TimeRoutes");
  std::vector<BuiltRoute> built;
  const std::vector<RoutePlan>& routes = TimeRoutes();
  for (size_t r = 0; r < routes.size(); ++r) {
    const RoutePlan& route = routes[r];
    BuiltRoute out;
    out.root = GameObject::Create(Str("LevelsWork[", r, "]"), routesObject->transform());
    out.start = Pose(Str("StartWork[", r, "]"), routesObject->transform(), route.start);
    std::vector<GameObject*> stations;
    for (size_t s = 0; s < route.stations.size(); ++s) {
      stations.push_back(BuildStation(out.root->transform(), static_cast<int>(s), route.stations[s],
                                      s + 1 == route.stations.size(), door));
    }
    // Each station leads to the next; only the first is there as the run starts.
    for (size_t s = 0; s < stations.size(); ++s) {
      if (s + 1 < stations.size()) {
        stations[s]->GetComponentInChildren<ArrivePoint>(true)->TheDesPost = stations[s + 1];
      }
      stations[s]->SetActive(s == 0);
    }
    out.root->SetActive(false);
    built.push_back(out);
  }
  return built;
}

}  // namespace cw::content::challenges
