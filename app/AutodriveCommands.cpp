// The automation's autopilot: an AI driver takes the player's vehicle over the navigation
// mesh to a named object and stops there.
//
//   autodrive NAME [KMH]     drive to NAME at up to KMH (40); fails, naming it, when NAME is
//                            off the mesh or no path leads there from the vehicle
//   autodrive off            the player's controls drive the vehicle again
//   expect-arrived NAME TOL  the vehicle stands (below 1 km/h) within TOL metres of NAME
//
// The driver follows a route of one waypoint at the target, stops after reaching it, and
// brakes in a zone round it to arrive slowly; on the way it keeps to the right-hand lane,
// slows for the city's junctions, waits for one that another vehicle is crossing, and keeps
// its gap to the traffic ahead.

#include <cmath>
#include <memory>
#include <string>

#include "app/CommandWords.h"
#include "app/ScriptRunner.h"
#include "app/Telemetry.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/ai/DVS_AIBrakeZone.h"
#include "game/ai/DVS_AICarController.h"
#include "game/ai/DVS_AIWaypointsContainer.h"
#include "game/ai/DVS_Waypoint.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::app {
namespace {

constexpr const char* kRouteName = "AutodriveRoute";
constexpr float kArrivalRadius = 2.5f;  // metres: the waypoint counts as reached
constexpr float kArrivalSpeed = 8.0f;   // km/h inside the braking zone round the target
constexpr float kReach = 4.0f;          // metres a target may stand off the mesh
constexpr float kComfortBrake = 2.5f;   // m/s² the zone is sized for

std::string Place(const Vector3& p) {
  return Str("(", std::round(p.x * 10.0f) / 10.0f, ", ", std::round(p.y * 10.0f) / 10.0f, ", ",
             std::round(p.z * 10.0f) / 10.0f, ")");
}

// The route object: a container with one waypoint and a braking zone at the target.
DVS_AIWaypointsContainer* RouteTo(const Vector3& target, float kmh) {
  GameObject* route = nullptr;
  for (DVS_AIWaypointsContainer* container : FindObjectsOfType<DVS_AIWaypointsContainer>(true)) {
    if (container->gameObject()->name() == kRouteName) route = container->gameObject();
  }
  if (!route) {
    route = GameObject::Create(kRouteName);
    route->AddComponent<DVS_AIWaypointsContainer>();
    GameObject* point = GameObject::Create("AutodriveTarget", route->transform());
    point->AddComponent<DVS_Waypoint>();
    GameObject* zone = GameObject::Create("AutodriveArrival", route->transform());
    auto* volume = zone->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 0.5f;
    zone->AddComponent<DVS_AIBrakeZone>();
  }
  Transform* t = route->transform();
  auto* waypoint = t->GetChild(0)->gameObject()->GetComponent<DVS_Waypoint>();
  auto* zone = t->GetChild(1)->gameObject()->GetComponent<DVS_AIBrakeZone>();
  waypoint->transform()->SetPosition(target);
  waypoint->radius = kArrivalRadius;
  waypoint->targetSpeed = kArrivalSpeed;
  zone->transform()->SetPosition(target);
  zone->targetSpeed = kArrivalSpeed;
  const float v = kmh / 3.6f;
  zone->distance = v * v / (2.0f * kComfortBrake) + 12.0f;
  auto* container = route->GetComponent<DVS_AIWaypointsContainer>();
  container->GatherWaypoints();
  return container;
}

bool Autodrive(ScriptContext& context, const ScriptLine& line, std::string& seen) {
  constexpr const char* kUsage = "autodrive NAME [KMH] | autodrive off";
  if (!Arguments(line, 1, 2, kUsage, seen)) return false;
  DVS_CarControllerV4* vehicle = FindPlayerVehicle();
  if (!vehicle) {
    seen = "no player vehicle in the scene";
    return false;
  }
  if (line.words[1] == "off" && line.words.size() == 2) {
    if (auto* ai = vehicle->GetComponent<DVS_AICarController>()) ai->SetEnabled(false);
    return true;
  }
  double kmh = 40.0;
  if (line.words.size() == 3) {
    if (!Number(line.words[2], kmh, seen)) return false;
    if (kmh < 5.0 || kmh > 200.0) {
      seen = Str("speed ", line.words[2], " is outside 5..200 km/h");
      return false;
    }
  }
  GameObject* target = Named(context, line.words[1], seen);
  if (!target) return false;
  std::shared_ptr<NavMesh> mesh = NavMesh::active();
  if (!mesh) {
    seen = "no navigation mesh in this scene";
    return false;
  }
  const Vector3 to = target->transform()->position();
  Vector3 onMesh;
  if (!mesh->SamplePosition(to, kReach, onMesh)) {
    seen = Str("'", line.words[1], "' at ", Place(to), " is off the navigation mesh");
    return false;
  }
  NavMeshPath path;
  const Vector3 from = vehicle->transform()->position();
  if (!mesh->CalculatePath(from, to, kReach, path)) {
    seen = Str("'", line.words[1], "' at ", Place(to), " cannot be reached from the vehicle at ", Place(from));
    return false;
  }

  DVS_AICarController* ai = vehicle->GetComponent<DVS_AICarController>();
  const bool fresh = !ai;
  if (fresh) {
    ai = vehicle->gameObject()->AddComponent<DVS_AICarController>();
  }
  ai->SetEnabled(false);
  ai->navigationMode = DVS_AICarController::NavigationMode::FollowWaypoints;
  ai->waypointsContainer = RouteTo(onMesh, static_cast<float>(kmh));
  ai->currentWaypointIndex = 0;
  ai->lap = 0;
  ai->stopAfterLap = true;
  ai->stopLap = 1;
  ai->limitSpeed = true;
  ai->maximumSpeed = static_cast<float>(kmh);
  ai->keepGap = true;
  ai->yieldAtJunctions = true;
  ai->brakeZones.clear();
  ai->targetBrake.Reset();
  if (fresh) {
    // The rays start at the front bumper, above the kerbs.
    if (const auto* hull = vehicle->GetComponent<BoxCollider>()) {
      ai->rayOrigin = Vector3(0.0f, hull->center.y, hull->center.z + hull->size.z * 0.5f + 0.2f);
    }
  }
  ai->SetEnabled(true);
  ai->DetectTargets();
  ai->CheckBrakeZones();
  if (NavMeshAgent* agent = ai->navigator()) agent->ResetPath();
  if (!vehicle->engineRunning) vehicle->StartEngine(true);
  return true;
}

bool ExpectArrived(ScriptContext& context, const ScriptLine& line, std::string& seen) {
  if (!Arguments(line, 2, "expect-arrived NAME TOL", seen)) return false;
  double tolerance = 0.0;
  if (!Number(line.words[2], tolerance, seen)) return false;
  DVS_CarControllerV4* vehicle = FindPlayerVehicle();
  if (!vehicle) {
    seen = "no player vehicle in the scene";
    return false;
  }
  GameObject* target = Named(context, line.words[1], seen);
  if (!target) return false;
  const Vector3 at = vehicle->transform()->position(), to = target->transform()->position();
  const float dx = at.x - to.x, dz = at.z - to.z;
  const float distance = std::sqrt(dx * dx + dz * dz);
  const bool standing = std::fabs(vehicle->speed) < 1.0f;
  if (distance <= tolerance && standing) return true;
  seen = Str("the vehicle ", standing ? "stands" : "moves", " at ", Place(at), ", ",
             std::round(distance * 10.0f) / 10.0f, " m from '", line.words[1], "' at ", Place(to),
             standing ? "" : Str(", at ", std::round(vehicle->speed), " km/h"));
  return false;
}

void RegisterAutodriveCommands() {
  ScriptCommands::Register("autodrive", Autodrive);
  ScriptCommands::Register("expect-arrived", ExpectArrived);
}

const bool autodriveCommandsRegistered = (RegisterAutodriveCommands(), true);

}  // namespace
}  // namespace cw::app
