#pragma once
// The AI driver: sits on a vehicle, takes it over (its `externalController` flag) while
// enabled, and every physics step writes its throttle, brake, steering and handbrake. It
// follows a loop of waypoints, chases the nearest object with a tag, or follows one at a
// distance; a path-finding agent on the navigation mesh gives the way, five obstacle rays
// correct it, per-waypoint target speeds, a speed cap and braking zones give the pace, and a
// vehicle stuck for two seconds backs off.
//
// Beyond that, a driver in traffic may keep a gap to the vehicle ahead (`keepGap`, off by
// default): a ray along its lane finds it, and the driver eases off and stops behind it
// rather than running into it; waiting there is not being stuck. It may also take junctions
// one vehicle at a time (`yieldAtJunctions`): short of a braking zone that holds another
// vehicle it waits, as it waits behind one.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class GameObject;
class NavMeshAgent;
class Transform;
class DVS_AIBrakeZone;
class DVS_AIWaypointsContainer;
class DVS_CarControllerV4;

class DVS_AICarController final : public DVS_Core {
  CW_COMPONENT(DVS_AICarController)

 public:
  enum class NavigationMode { FollowWaypoints = 0, ChaseTarget = 1, FollowTarget = 2 };

  // ================================================================ settings

  Ptr<DVS_AIWaypointsContainer> waypointsContainer;  // the first in the scene when not set
  std::string targetTag = "Player";                  // objects to chase or follow
  NavigationMode navigationMode = NavigationMode::FollowWaypoints;

  // Obstacle rays.
  float raycastLength = 3.0f;  // metres
  float raycastAngle = 30.0f;  // degrees: the outer side rays; the inner ones at a third
  uint32_t obstacleLayers = LayerMask::kEverything;
  bool useRaycasts = true;
  Vector3 rayOrigin{0.0f, 0.1f, 2.0f};  // in the vehicle's axes (and scale)

  // Pace.
  bool limitSpeed = false;      // keep maximumSpeed as set; otherwise it follows the vehicle's maxspeed
  float maximumSpeed = 100.0f;  // km/h
  bool smoothedSteer = true;    // ease the vehicle's steering toward steerInput
  bool stopAfterLap = false;
  int stopLap = 10;
  int detectorRadius = 200;     // metres: the target and braking-zone scan
  int stopFollowDistance = 30;  // metres kept in FollowTarget

  // Gap to the vehicle ahead (traffic).
  bool keepGap = false;
  float gapDistance = 6.0f;  // metres, bumper to bumper, at which it stands
  float gapTime = 1.5f;      // seconds of the present speed it keeps on top of that
  // Wait short of a braking zone's volume while another vehicle is inside it (a junction
  // taken one vehicle at a time).
  bool yieldAtJunctions = false;

  // ================================================================ state

  int currentWaypointIndex = 0;
  Ptr<GameObject> obstacle;     // the object of the last counted ray hit
  float steerInput = 0.0f;      // -1..1
  float throttleInput = 0.0f;   // 0..1
  float brakeInput = 0.0f;      // 0..1
  float handbrakeInput = 0.0f;  // 0..1
  int lap = 0;
  int totalWaypointPassed = 0;
  bool ignoreWaypointNow = false;  // the rays steer alone this step
  std::vector<Ptr<Transform>> targetsInZone;
  std::vector<Ptr<DVS_AIBrakeZone>> brakeZones;
  Ptr<Transform> targetChase;
  Ptr<DVS_AIBrakeZone> targetBrake;
  bool waitingForGap = false;  // held behind the vehicle ahead this step

  // An AI was enabled / disabled, with the driver.
  static inline Event<DVS_AICarController*> onDVSAISpawned;
  static inline Event<DVS_AICarController*> onDVSAIDestroyed;

  // Holds the vehicle: no steering, no pedals, the handbrake on.
  void StopVehicle();
  // The path-finding agent on the "Navigator" child.
  NavMeshAgent* navigator() const;

  // Each step's pieces, public so tests can run one alone.
  void Raycasts();
  void Navigation();
  void CheckStuck();
  void FeedVehicle();
  void DetectTargets();
  void CheckBrakeZones();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  // Read-only views of private state, for tests and scripts.
  float obstacleSteer() const { return rays.obstacleSteer; }
  bool stuck() const { return stuckState.stuck; }
  float stuckTimer() const { return stuckState.stuckTimer; }

 private:
  void HoldStill();
  // Throttle and brake for keeping the gap; true when the vehicle ahead holds it back.
  bool GapPedals(float& throttle, float& brake);
  // Whether the junction ahead holds another vehicle that this one waits for.
  bool YieldsAtJunction();
  // The common part of every moving case: braking zones, steering, clamps, stuck and stop.
  void FinishMoving(float pathSteer);
  // Whether `t` is the target or below it.
  bool OnTarget(const Transform* t) const;

  struct Rays {
    float obstacleSteer = 0.0f;
  };
  struct Stuck {
    float stuckTimer = 0.0f;  // seconds spent slow and not moving forward
    bool stuck = false;       // backing off
    float backingOff = 0.0f;  // seconds since the back-off began
    float waited = 0.0f;      // seconds held behind the vehicle ahead
  };
  struct Scan {
    bool detectNow = false;
    float detectTimer = 0.0f;
  };
  struct Caches {
    float gapRadius = 0.8f;   // metres: the sphere that finds the vehicle ahead
    float wheelbase = 2.5f;   // metres, front axle to rear
    float frontReach = 2.0f;  // metres from the vehicle's origin to its front
  };
  Rays rays;
  Stuck stuckState;
  Caches caches;
  Scan scan;
  Ptr<NavMeshAgent> navigatorAgent;
};

inline constexpr std::string_view kNavigationModeNames[] = {"FollowWaypoints", "ChaseTarget", "FollowTarget"};
constexpr std::span<const std::string_view> EnumNames(DVS_AICarController::NavigationMode) {
  return kNavigationModeNames;
}

}  // namespace cw
