#include "game/ai/DVS_AICarController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIDriving.h"
#include "game/ai/DVS_AIBrakeZone.h"
#include "game/ai/DVS_AIWaypointsContainer.h"
#include "game/ai/DVS_Waypoint.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_AICarController);

namespace {

// The scan's buffer, shared: all AI work runs on the main thread, one driver at a time.
std::array<Collider*, 4096>& ScanBuffer() {
  static std::array<Collider*, 4096> buffer;
  return buffer;
}

// Carries the drivers' events to the scene manager, whose handlers take the vehicle.
struct AIEventsToSceneManager {
  Ptr<DVS_SceneManager> manager;
  Event<DVS_AICarController*>::Token spawned = 0, destroyed = 0;
};
AIEventsToSceneManager& Forwarder() {
  static AIEventsToSceneManager forwarder;
  return forwarder;
}

const bool linked = [] {
  DVS_SceneManager::links().eventLinks.push_back([](DVS_SceneManager& manager, bool subscribe) {
    AIEventsToSceneManager& forwarder = Forwarder();
    if (subscribe) {
      if (forwarder.manager.get() == &manager) return;
      if (forwarder.spawned) {
        DVS_AICarController::onDVSAISpawned.Remove(forwarder.spawned);
        DVS_AICarController::onDVSAIDestroyed.Remove(forwarder.destroyed);
      }
      forwarder.manager = &manager;
      forwarder.spawned = DVS_AICarController::onDVSAISpawned.Add([](DVS_AICarController* ai) {
        DVS_SceneManager* to = Forwarder().manager.get();
        if (to && ai && ai->CarController()) to->OnAISpawned(ai->CarController());
      });
      forwarder.destroyed = DVS_AICarController::onDVSAIDestroyed.Add([](DVS_AICarController* ai) {
        DVS_SceneManager* to = Forwarder().manager.get();
        if (to && ai && ai->CarController()) to->OnAIDestroyed(ai->CarController());
      });
    } else if (forwarder.manager.get() == &manager) {
      DVS_AICarController::onDVSAISpawned.Remove(forwarder.spawned);
      DVS_AICarController::onDVSAIDestroyed.Remove(forwarder.destroyed);
      forwarder.spawned = forwarder.destroyed = 0;
      forwarder.manager.Reset();
    }
  });
  return true;
}();

float FlatDistance(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b); }

constexpr float kLongestWait = 15.0f;
constexpr float kLongestVehicle = 15.0f;  // metres: a vehicle this long ahead may reach into the gap  // seconds behind
                                          // the vehicle ahead before the back-off may start

// The object a collider belongs to as a whole: its rigid body's (a vehicle, wherever it stands
// in the hierarchy), else the top of its hierarchy.
Transform* RootOf(const Collider& collider) {
  if (Rigidbody* body = collider.attachedRigidbody()) return body->transform();
  return collider.transform()->root();
}

}  // namespace

void DVS_AICarController::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, waypointsContainer);
  CW_FIELD(v, currentWaypointIndex);
  CW_FIELD(v, targetTag);
  CW_FIELD(v, navigationMode);
  CW_FIELD(v, raycastLength);
  CW_FIELD(v, raycastAngle);
  CW_FIELD(v, obstacle);
  CW_FIELD(v, useRaycasts);
  CW_FIELD(v, rayOrigin);
  CW_FIELD(v, steerInput);
  CW_FIELD(v, throttleInput);
  CW_FIELD(v, brakeInput);
  CW_FIELD(v, handbrakeInput);
  CW_FIELD(v, limitSpeed);
  CW_FIELD(v, maximumSpeed);
  CW_FIELD(v, smoothedSteer);
  CW_FIELD(v, lap);
  CW_FIELD(v, stopAfterLap);
  CW_FIELD(v, stopLap);
  CW_FIELD(v, totalWaypointPassed);
  CW_FIELD(v, ignoreWaypointNow);
  CW_FIELD(v, detectorRadius);
  CW_FIELD(v, stopFollowDistance);
  CW_FIELD(v, keepGap);
  CW_FIELD(v, gapDistance);
  CW_FIELD(v, gapTime);
  CW_FIELD(v, yieldAtJunctions);
  CW_FIELD(v, waitingForGap);
  CW_FIELD(v, targetsInZone);
  CW_FIELD(v, brakeZones);
  CW_FIELD(v, targetChase);
  CW_FIELD(v, targetBrake);
}

// ---------------------------------------------------------------- lifecycle

void DVS_AICarController::Awake() {
  if (!waypointsContainer) waypointsContainer = FindObjectOfType<DVS_AIWaypointsContainer>();
  // A copied vehicle brings its navigator along; a fresh one makes it.
  GameObject* holder = nullptr;
  for (int i = 0; i < transform()->childCount() && !holder; ++i) {
    Transform* child = transform()->GetChild(i);
    if (child->gameObject()->name() == "Navigator" && child->gameObject()->GetComponent<NavMeshAgent>()) {
      holder = child->gameObject();
    }
  }
  if (!holder) {
    holder = GameObject::Create("Navigator", transform());
    holder->transform()->SetLocalPosition(Vector3::zero);
    holder->transform()->SetLocalRotation(Quaternion::identity);
    auto* agent = holder->AddComponent<NavMeshAgent>();
    agent->radius = 1.0f;
    agent->speed = 1.0f;
    agent->angularSpeed = 100000.0f;
    agent->acceleration = 100000.0f;
    agent->height = 1.0f;
    agent->avoidancePriority = 0;
  }
  navigatorAgent = holder->GetComponent<NavMeshAgent>();
  // The gap sphere: most of the vehicle's width, from its body's box.
  caches.gapRadius = 0.8f;
  if (DVS_CarControllerV4* vehicle = CarController()) {
    if (const auto* hull = vehicle->GetComponent<BoxCollider>()) {
      caches.gapRadius = std::max(0.4f, hull->size.x * 0.4f);
      caches.frontReach = hull->center.z + hull->size.z * 0.5f;
    }
    const DVS_WheelCollider* front = vehicle->FrontLeftWheelCollider.get();
    const DVS_WheelCollider* rear = vehicle->RearLeftWheelCollider.get();
    if (front && rear)
      caches.wheelbase = std::max(0.5f, front->transform()->localPosition().z - rear->transform()->localPosition().z);
  }
  targetsInZone.reserve(8);
  brakeZones.reserve(16);
}

void DVS_AICarController::OnEnable() {
  DVS_CarControllerV4* vehicle = CarController();
  if (vehicle) vehicle->externalController = true;
  onDVSAISpawned.Invoke(this);
}

void DVS_AICarController::OnDisable() {
  DVS_CarControllerV4* vehicle = CarController();
  if (vehicle) vehicle->externalController = false;
  onDVSAIDestroyed.Invoke(this);
  // The vehicle goes on without its driver (a player takes it back): it announces itself
  // again, so the scene keeps it in its registry.
  if (vehicle && vehicle->isActiveAndEnabled()) DVS_CarControllerV4::onDVSPlayerSpawned.Invoke(vehicle);
}

NavMeshAgent* DVS_AICarController::navigator() const { return navigatorAgent.get(); }

void DVS_AICarController::StopVehicle() {
  steerInput = 0.0f;
  throttleInput = 0.0f;
  brakeInput = 0.0f;
  handbrakeInput = 1.0f;
}

// ---------------------------------------------------------------- every frame

void DVS_AICarController::Update() {
  DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle || !vehicle->canControl) return;
  if (!limitSpeed) maximumSpeed = vehicle->maxspeed;

  // The navigator rides on the front axle.
  if (NavMeshAgent* agent = navigatorAgent.get()) {
    Transform* t = agent->transform();
    t->SetLocalPosition(Vector3::zero);
    const DVS_WheelCollider* frontLeft = vehicle->FrontLeftWheelCollider.get();
    if (frontLeft)
      t->SetLocalPosition(t->localPosition() + Vector3::forward * frontLeft->transform()->localPosition().z);
    agent->updatePosition = true;
    // A unit along the vehicle's forward axis: along the world's, as it was, the navigator
    // stood a metre aside of the axle whenever the vehicle did not head north, and the
    // vehicle drove that far off its lane.
    agent->Move(transform()->forward());
  }

  if (!scan.detectNow) {
    scan.detectTimer += Time::deltaTime();
    if (scan.detectTimer >= 1.0f) scan.detectNow = true;
  }
  if (scan.detectNow) DetectTargets();
  CheckBrakeZones();
}

void DVS_AICarController::DetectTargets() {
  scan.detectNow = false;
  scan.detectTimer = 0.0f;
  const Vector3 centre = transform()->position();
  const float radius = static_cast<float>(detectorRadius);
  auto& found = ScanBuffer();
  const int count =
      Physics::OverlapSphere(centre, radius, found, LayerMask::kEverything, QueryTriggerInteraction::Collide);
  for (int i = 0; i < count; ++i) {
    Collider* collider = found[static_cast<size_t>(i)];
    Transform* root = RootOf(*collider);
    if (root->gameObject()->CompareTag(targetTag) &&
        std::find(targetsInZone.begin(), targetsInZone.end(), root) == targetsInZone.end()) {
      targetsInZone.emplace_back(root);
    }
    // Braking zones are trigger volumes: solid colliders need no look.
    if (!collider->isTrigger) continue;
    if (DVS_AIBrakeZone* zone = collider->gameObject()->GetComponent<DVS_AIBrakeZone>()) {
      if (std::find(brakeZones.begin(), brakeZones.end(), zone) == brakeZones.end()) brakeZones.emplace_back(zone);
    }
  }
  const float keep = radius * 1.1f;
  std::erase_if(targetsInZone, [&](const Ptr<Transform>& t) {
    return !t || !t->gameObject()->activeInHierarchy() || FlatDistance(t->position(), centre) > keep;
  });
  targetChase.Reset();
  float best = std::numeric_limits<float>::infinity();
  for (const Ptr<Transform>& t : targetsInZone) {
    const float d = FlatDistance(t->position(), centre);
    if (d < best) {
      best = d;
      targetChase = t;
    }
  }
}

void DVS_AICarController::CheckBrakeZones() {
  const Vector3 centre = transform()->position();
  const float keep = static_cast<float>(detectorRadius) * 1.1f;
  std::erase_if(brakeZones, [&](const Ptr<DVS_AIBrakeZone>& zone) {
    return !zone || !zone->isActiveAndEnabled() || FlatDistance(zone->transform()->position(), centre) > keep;
  });
  targetBrake.Reset();
  float best = std::numeric_limits<float>::infinity();
  for (const Ptr<DVS_AIBrakeZone>& zone : brakeZones) {
    const float d = FlatDistance(zone->transform()->position(), centre);
    if (d < best) {
      best = d;
      targetBrake = zone;
    }
  }
}

// ---------------------------------------------------------------- every physics step

void DVS_AICarController::FixedUpdate() {
  DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle || !vehicle->canControl) return;
  if (useRaycasts) Raycasts();
  Navigation();
  CheckStuck();
  FeedVehicle();
}

bool DVS_AICarController::OnTarget(const Transform* t) const {
  const Transform* target = targetChase.get();
  if (!target) return false;
  for (; t; t = t->parent()) {
    if (t == target) return true;
  }
  return false;
}

void DVS_AICarController::Raycasts() {
  const Transform* self = transform();
  const Transform* ownRoot = CarController() ? CarController()->transform() : self;
  const Vector3 origin = self->TransformPoint(rayOrigin);
  const Vector3 up = self->up(), forward = self->forward();
  rays.obstacleSteer = 0.0f;
  bool counted = false;
  for (int angle : ai::RayAngles(raycastAngle)) {
    const Vector3 direction = Quaternion::AngleAxis(static_cast<float>(angle), up) * forward;
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, raycastLength, obstacleLayers, QueryTriggerInteraction::Ignore))
      continue;
    if (!hit.collider || hit.collider->isTrigger) continue;
    Transform* hitTransform = hit.collider->transform();
    if (RootOf(*hit.collider) == ownRoot) continue;
    if (navigationMode == NavigationMode::ChaseTarget && OnTarget(hitTransform)) {
      if (counted) {
        obstacle = hitTransform->gameObject();
      } else {
        obstacle.Reset();
      }
      continue;
    }
    rays.obstacleSteer += ai::ObstacleSteer(angle, hit.distance, raycastLength);
    obstacle = hitTransform->gameObject();
    counted = true;
  }
  rays.obstacleSteer = Mathf::Clamp(rays.obstacleSteer, -1.0f, 1.0f);
  ignoreWaypointNow = counted && std::fabs(rays.obstacleSteer) > 0.5f;
}

void DVS_AICarController::HoldStill() { StopVehicle(); }

bool DVS_AICarController::GapPedals(float& throttle, float& brake) {
  const DVS_CarControllerV4* vehicle = CarController();
  const float speedMs = std::max(0.0f, vehicle->speed / 3.6f);
  const float reach = gapDistance + gapTime * speedMs + raycastLength;
  const Transform* self = transform();
  // Along the way the path leads, so a vehicle round the next bend counts and one in the
  // other lane does not.
  Vector3 ahead = self->forward();
  const Vector3 bumper = self->TransformPoint(rayOrigin);
  if (NavMeshAgent* agent = navigatorAgent.get()) {
    Vector3 toward = agent->steeringTarget() - bumper;
    toward.y = 0.0f;
    const float length = toward.magnitude();
    // Within the rays' spread only: a corner behind (turning about) leaves the forward way.
    if (length > 4.0f && Vector3::Dot(toward * (1.0f / length), ahead) > 0.85f) ahead = toward * (1.0f / length);
  }
  // Only vehicles hold a driver back: with none of the scene's vehicles near enough ahead
  // there is nothing to cast for.
  if (const DVS_SceneManager* manager = DVS_SceneManager::Existing()) {
    const Vector3 at = self->position();
    const float around = reach + caches.frontReach + kLongestVehicle;
    bool near = false;
    for (const Ptr<DVS_CarControllerV4>& entry : manager->allVehicles) {
      const DVS_CarControllerV4* other = entry.get();
      if (!other || other == vehicle) continue;
      const Vector3 d = other->transform()->position() - at;
      if (d.x * d.x + d.z * d.z < around * around && Vector3::Dot(d, ahead) > -kLongestVehicle) {
        near = true;
        break;
      }
    }
    if (!near) return false;
  }
  // A sphere about as wide as the vehicle, from just ahead of its bumper and high enough to
  // clear the road and the kerbs: it finds a vehicle whose nose swings into the lane ahead too.
  const float radius = caches.gapRadius;
  const Vector3 origin = bumper + ahead * (radius + 0.1f) + Vector3::up * std::max(0.0f, radius + 0.25f - rayOrigin.y);
  RaycastHit hit;
  if (!Physics::SphereCast(origin, radius, ahead, hit, reach, obstacleLayers, QueryTriggerInteraction::Ignore))
    return false;
  if (!hit.collider || hit.collider->isTrigger) return false;
  const Transform* other = RootOf(*hit.collider);
  // Only vehicles hold a driver back; a wall or a kerb is for the rays and the back-off.
  if (other == vehicle->transform() || !other->gameObject()->GetComponent<DVS_CarControllerV4>()) return false;
  const float free = hit.distance + radius + 0.1f - gapDistance;
  if (free <= 0.0f) {
    throttle = 0.0f;
    brake = 1.0f;
    return true;
  }
  const float allowed = free / std::max(reach - gapDistance, 0.1f);  // 0 at the gap, 1 at the reach
  throttle = std::min(throttle, allowed);
  // Closing faster than the room left allows: brake, as hard as the shortfall.
  const float needed = speedMs * speedMs / (2.0f * std::max(free, 0.5f));  // m/s² to stop in the room left
  brake = std::max(brake, Mathf::Clamp01(needed / 4.0f));
  // Held back: braking for it, or creeping up on it.
  return needed > 1.0f || allowed < 0.5f;
}

bool DVS_AICarController::YieldsAtJunction() {
  const DVS_AIBrakeZone* zone = targetBrake.get();
  if (!zone) return false;
  const DVS_CarControllerV4* vehicle = CarController();
  const Vector3 toZone = zone->transform()->position() - transform()->position();
  const float flat = std::sqrt(toZone.x * toZone.x + toZone.z * toZone.z);
  // Only short of a zone ahead: within a few metres of its edge (the junction's half width,
  // 5 m), and not once inside it.
  const float edge = 5.0f + caches.frontReach + 3.0f;
  if (flat > edge || Vector3::Dot(transform()->forward(), toZone) <= 0.0f) return false;
  return !zone->Holds(vehicle) && zone->HoldsOtherThan(vehicle);
}

void DVS_AICarController::Navigation() {
  DVS_CarControllerV4* vehicle = CarController();
  NavMeshAgent* agent = navigatorAgent.get();
  const Transform* self = transform();
  const float speed = vehicle->speed;

  float pathSteer = 0.0f;
  if (agent) {
    // Corners are passed a turning radius early (that of the front axle at the lock for the
    // present speed), so the turn ends in the lane rather than a radius beyond it.
    const float lock = std::max(vehicle->steerAngle, 5.0f) * Mathf::Deg2Rad;
    agent->cornerReach = Mathf::Clamp(caches.wheelbase / std::sin(lock), 0.5f, 15.0f);
  }
  if (agent) pathSteer = ai::PathSteer(self->InverseTransformDirection(agent->desiredVelocity()).x);
  const float f = ai::SpeedFactor(speed, maximumSpeed);
  ai::Pedals pedals;

  switch (navigationMode) {
    case NavigationMode::FollowWaypoints: {
      DVS_AIWaypointsContainer* container = waypointsContainer.get();
      if (!container) {
        Debug::Log("Waypoints Container Couldn't Found!");
        HoldStill();
        return;
      }
      if (container->waypoints.empty()) {
        Debug::Log("Waypoints Container Doesn't Have Any Waypoints!");
        HoldStill();
        return;
      }
      if (stopAfterLap && lap >= stopLap) {
        HoldStill();
        return;
      }
      const int count = static_cast<int>(container->waypoints.size());
      if (currentWaypointIndex < 0 || currentWaypointIndex >= count) currentWaypointIndex = 0;
      DVS_Waypoint* w = container->waypoints[static_cast<size_t>(currentWaypointIndex)].get();
      if (!w) {
        HoldStill();
        return;
      }
      const Vector3 waypointPosition = w->transform()->position();
      const float d = Vector3::Distance(self->position(), waypointPosition);
      if (agent && agent->isOnNavMesh()) agent->SetDestination(waypointPosition);
      if (d != 0.0f && d < w->radius) {
        ++currentWaypointIndex;
        ++totalWaypointPassed;
        if (currentWaypointIndex >= count) {
          currentWaypointIndex = 0;
          ++lap;
        }
        DVS_Waypoint* next = container->waypoints[static_cast<size_t>(currentWaypointIndex)].get();
        if (agent && next) agent->SetDestination(next->transform()->position());
      }
      if (!stuckState.stuck) {
        DVS_Waypoint* current = container->waypoints[static_cast<size_t>(currentWaypointIndex)].get();
        const float r = current ? current->radius : w->radius;
        pedals = ai::WaypointPedals(d, r, w->targetSpeed, speed, f);
        handbrakeInput = 0.0f;
        ai::Cornering(pathSteer, speed, pedals);
      }
      break;
    }
    case NavigationMode::ChaseTarget: {
      const Transform* target = targetChase.get();
      if (!target) {
        HoldStill();
        return;
      }
      if (agent && agent->isOnNavMesh()) agent->SetDestination(target->position());
      if (!stuckState.stuck) {
        pedals = {f, 0.0f};
        handbrakeInput = 0.0f;
        ai::Cornering(pathSteer, speed, pedals);
      }
      break;
    }
    case NavigationMode::FollowTarget: {
      const Transform* target = targetChase.get();
      if (!target) {
        HoldStill();
        return;
      }
      if (agent && agent->isOnNavMesh()) agent->SetDestination(target->position());
      const float b = Vector3::Distance(self->position(), target->position());
      if (!stuckState.stuck) {
        pedals = ai::FollowPedals(b, static_cast<float>(stopFollowDistance), speed, f);
        handbrakeInput = 0.0f;
        ai::Cornering(pathSteer, speed, pedals);
        if (pedals.throttle < 0.05f) pedals.throttle = 0.0f;
        if (pedals.brake < 0.05f) pedals.brake = 0.0f;
      }
      break;
    }
  }
  if (!stuckState.stuck) {
    throttleInput = pedals.throttle;
    brakeInput = pedals.brake;
    waitingForGap = keepGap && GapPedals(throttleInput, brakeInput);
    if (yieldAtJunctions && YieldsAtJunction()) {
      throttleInput = 0.0f;
      brakeInput = 1.0f;
      waitingForGap = true;
    }
  } else {
    waitingForGap = false;
  }
  FinishMoving(pathSteer);
}

void DVS_AICarController::FinishMoving(float pathSteer) {
  const DVS_CarControllerV4* vehicle = CarController();
  const float speed = vehicle->speed;
  if (const DVS_AIBrakeZone* zone = targetBrake.get()) {
    if (Vector3::Distance(transform()->position(), zone->transform()->position()) < zone->distance &&
        speed > zone->targetSpeed) {
      throttleInput = 0.0f;
      brakeInput = 1.0f;
    }
  }
  if (brakeInput > 0.25f) throttleInput = 0.0f;
  const float steering = ignoreWaypointNow ? rays.obstacleSteer : pathSteer + rays.obstacleSteer;
  steerInput = Mathf::Clamp(steering, -1.0f, 1.0f) * static_cast<float>(vehicle->direction);
  throttleInput = Mathf::Clamp01(throttleInput);
  brakeInput = Mathf::Clamp01(brakeInput);
  handbrakeInput = Mathf::Clamp01(handbrakeInput);
  if (stuckState.stuck) {
    handbrakeInput = 0.0f;
    throttleInput = 0.0f;
    brakeInput = 1.0f;
  } else if (speed < 5.0f && brakeInput >= 0.5f) {
    brakeInput = 0.0f;
    handbrakeInput = 1.0f;
  }
}

void DVS_AICarController::CheckStuck() {
  const DVS_CarControllerV4* vehicle = CarController();
  Stuck& s = stuckState;
  if (navigationMode == NavigationMode::FollowTarget && targetChase &&
      Vector3::Distance(transform()->position(), targetChase->position()) < static_cast<float>(stopFollowDistance)) {
    s.stuck = false;
    s.stuckTimer = 0.0f;
    return;
  }
  const float dt = Time::deltaTime();
  // Standing behind the vehicle ahead is waiting, not being stuck, for a while (two that
  // hold each other up, nose to nose, back off in the end).
  s.waited = waitingForGap ? s.waited + dt : 0.0f;
  const bool waiting = waitingForGap && s.waited < kLongestWait;
  const cw::Rigidbody* body = CarController()->Rigidbody();
  const float forwardVelocity = body ? transform()->InverseTransformDirection(body->velocity()).z : 0.0f;
  if (!waiting && vehicle->speed <= 5.0f && forwardVelocity <= 1.0f) s.stuckTimer += dt;
  if (s.stuckTimer >= 2.0f && !s.stuck) {
    s.stuck = true;
    s.backingOff = 0.0f;
  }
  if (s.stuck) s.backingOff += dt;
  // A coach backs off at 15 to 19 km/h, above the slow speed that counts, so the timer alone
  // would keep one that reverses freely backing off until it hits something: two seconds
  // of it are the back-off.
  if (s.stuckTimer >= 4.0f || vehicle->speed >= 25.0f || (s.stuck && s.backingOff >= 2.0f)) {
    s.stuck = false;
    s.stuckTimer = 0.0f;
    s.backingOff = 0.0f;
  }
}

void DVS_AICarController::FeedVehicle() {
  DVS_CarControllerV4* vehicle = CarController();
  const bool noDrive = vehicle->changingGear || vehicle->cutGas;
  const bool forward = vehicle->direction == 1;
  vehicle->throttleInput = noDrive ? 0.0f : Mathf::Clamp01(forward ? throttleInput : brakeInput);
  vehicle->brakeInput = noDrive ? 0.0f : Mathf::Clamp01(forward ? brakeInput : throttleInput);
  if (smoothedSteer) {
    vehicle->steerInput += (steerInput - vehicle->steerInput) * Mathf::Clamp01(20.0f * Time::deltaTime());
  } else {
    vehicle->steerInput = steerInput;
  }
  vehicle->handbrakeInput = handbrakeInput;
}

}  // namespace cw
