#pragma once
// The city: generated from a fixed seed, the same on every run. A 5 x 5 grid of blocks
// between two-lane roads (right-hand traffic) with kerbed sidewalks; blocks of buildings,
// a park, a bus depot with its yard and hall, a fuel station with a canopy over two pump
// lanes, bus bays with shelters cut into the sidewalks, trees; east of the ring road a paved
// pad with the parking courses (cones and barriers); all around, a terrain of grass, dirt and
// sand rising into hills.
//
// The static geometry shares one vertex-coloured material and is merged into one mesh per
// 400 m chunk, so the whole city costs a few dozen draw calls. Colliders: boxes for the
// ground, kerbs, buildings, trunks and props, a heightfield for the terrain, each with its
// ground's physics material.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/RoadLane.h"

namespace cw {
class GameObject;
class TerrainData;
}  // namespace cw

namespace cw::content::city {

inline constexpr std::uint32_t kCitySeed = 0x5EA50Bu;

// A place in the city: a point on the ground and the heading (degrees about y, 0 = +z).
struct CityPose {
  Vector3 position;
  float yaw = 0.0f;
  Quaternion rotation() const { return Quaternion::Euler(0.0f, yaw, 0.0f); }
};

struct ParkingCourse {
  CityPose start;
  CityPose target;        // the middle of the target volume, facing in
  Vector3 targetSize;     // the target volume: width, height, length (along the heading)
  CityPose bay;           // the painted bay around the target, facing in
  Vector3 baySize;        // width, length
  std::vector<CityPose> parkedCoaches;  // vehicles the scene parks on the course, obstacles too
  std::vector<CityPose> parkedCars;
};

// Where things are, for the scenes and the game modes that place coaches and triggers.
struct CityPlan {
  std::vector<CityPose> busStops;     // in the bay, facing the traffic
  CityPose fuelBay;                   // at the pumps, facing the lane's way out
  std::vector<CityPose> depotSlots;   // the depot's parking slots, facing the gate
  CityPose depotGate;                 // on the road outside the depot, in the lane
  CityPose repairBay;                 // the repair bay beside the fuel station's pumps, facing in
  CityPose depotRepairBay;            // the repair bay in the depot's driveway, facing the hall
  std::vector<CityPose> roadStarts;   // in a lane, with a long straight road ahead
  std::vector<ParkingCourse> parkingCourses;
  std::vector<RoadLane> lanes;        // every lane of every road, crossing to crossing
};

// The road grid: six roads each way, their centre lines at RoadCentre(i) (x of the roads
// running north, z of those running east), 10 m wide with a lane each way whose centre lies
// kLaneCentre off the line; right-hand traffic.
inline constexpr int kRoadsEachWay = 6;
inline constexpr float kRoadHalfWidth = 5.0f;
inline constexpr float kLaneCentre = 2.0f;
constexpr float RoadCentre(int i) { return -250.0f + 100.0f * static_cast<float>(i); }
// The paved city, outer sidewalks included: x and z within ±kPavedHalf.
inline constexpr float kPavedHalf = 262.0f;

// The world's edge: the walls along the terrain's border stand inside these bounds.
inline constexpr float kWorldHalf = 1000.0f;

// The plan of the city (made once; the same for every scene).
const CityPlan& Plan();

// Builds the city into the scene being built, under a root object "City". Place markers are
// made under "City/City_Places" (BusStop[i], FuelBay, DepotSlot[i], RoadStart[i]); the repair bays
// are "City/RepairBay" and "City/DepotRepairBay"; the parking
// courses become "City/ParkingCourses/ParkingCourse[i]", each with an "Obstacles" object
// holding one object a cone or barrier ("Obstacle[j]", a loose prop each: asleep until
// touched, gone a few seconds after a hard hit), a "ParkTarget"
// trigger volume and a "Start" marker. Walls that follow the
// ground stand along the terrain's border ("City/City_Boundary").
struct CityObjects {
  GameObject* root = nullptr;
  std::vector<GameObject*> parkingCourses;  // the course objects, by index
  std::vector<GameObject*> courseStarts;    // each course's "Start" marker
  std::vector<GameObject*> courseTargets;   // each course's "ParkTarget"
  std::vector<std::vector<GameObject*>> courseObstacles;  // each course's cones and barriers
};
CityObjects BuildCity();

// The terrain data around the city (made once, kept as an asset).
TerrainData* CityTerrainData();

}  // namespace cw::content::city
