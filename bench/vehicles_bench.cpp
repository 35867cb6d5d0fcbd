// One physics step of the proving ground with 31 reference coaches (the player's and 30 more)
// driving on fixed inputs: the whole frame of the scene (controllers, wheels, physics world),
// against the same 31 bodies as Bullet raycast vehicles with the same wheels, masses and ground,
// driven by a fixed engine force, stepped side by side in the same run.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BulletWorld.h"
#include "content/scenes/SceneBuilders.h"
#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/controls/DVS_Inputs.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {
namespace {

constexpr int kCoaches = 31;
constexpr float kStep = 0.02f;
constexpr float kThrottle = 0.5f;
constexpr float kSteer = 0.05f;
// The raycast vehicles' drive: about the pull of a coach's first gear at half throttle on
// each driven wheel, up to about the speed the coaches reach on their fixed inputs.
constexpr float kPull = 6000.0f;
constexpr float kCruise = 40.0f;
// A clear stretch of the pad, away from the ramp, patches and wall.
Vector3 StartOf(int i) { return {-1400.0f + 4.5f * static_cast<float>(i), 0.0f, -1300.0f}; }

// What a raycast vehicle needs to know of one coach wheel, in the body's frame.
struct WheelMount {
  Vector3 connection;  // top of the suspension travel
  float restLength, radius;
  bool front;
};

struct CoachShape {
  float mass;
  Vector3 size, boxCentre, centreOfMass;
  float spring, damper;
  float grip;  // the tyre's peak friction, forward or sideways, whichever is less
  std::vector<WheelMount> wheels;
};

CoachShape ShapeOf(GameObject* coach) {
  CoachShape shape;
  auto* body = coach->GetComponent<Rigidbody>();
  shape.mass = body->mass();
  shape.centreOfMass = body->centerOfMass();
  auto* box = coach->GetComponent<BoxCollider>();
  shape.size = box->size;
  shape.boxCentre = box->center;
  Transform* root = coach->transform();
  for (WheelCollider* wheel : coach->GetComponentsInChildren<WheelCollider>(true)) {
    const Vector3 mount = root->InverseTransformPoint(wheel->transform()->TransformPoint(wheel->center));
    shape.spring = wheel->suspensionSpring.spring;
    shape.damper = wheel->suspensionSpring.damper;
    shape.grip = std::min(wheel->forwardFriction.extremumValue * wheel->forwardFriction.stiffness,
                          wheel->sidewaysFriction.extremumValue * wheel->sidewaysFriction.stiffness);
    shape.wheels.push_back({mount, 0.0f, wheel->radius, mount.z > 0.0f});
  }
  // The raycast vehicle's spring pushes from its rest length: make that the length at which
  // each wheel carries its share of the weight with the wheel standing where ours stands.
  float frontZ = 0.0f, rearZ = 0.0f;
  int fronts = 0, rears = 0;
  for (const WheelMount& wheel : shape.wheels) {
    (wheel.front ? frontZ : rearZ) += wheel.connection.z;
    ++(wheel.front ? fronts : rears);
  }
  frontZ /= static_cast<float>(fronts);
  rearZ /= static_cast<float>(rears);
  const float frontShare = (shape.centreOfMass.z - rearZ) / (frontZ - rearZ);
  const float weight = shape.mass * 9.81f;
  for (WheelMount& wheel : shape.wheels) {
    const float load = weight * (wheel.front ? frontShare / fronts : (1.0f - frontShare) / rears);
    wheel.restLength = wheel.connection.y - wheel.radius + load / shape.spring;
  }
  return shape;
}

// The raycast vehicles' wheels look for the ground only, as ours do (our wheels' rays skip
// their own body before any shape test). Bullet's default raycaster tests every body along
// the ray, and every ray starts inside its own coach's hull, so it would also pay for a
// narrow-phase test against that hull on every wheel, every step: work ours never does.
class GroundRaycaster : public btVehicleRaycaster {
 public:
  explicit GroundRaycaster(btDynamicsWorld* world) : world_(world) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;  // the pad, never a chassis
    world_->rayTest(from, to, hit);
    if (!hit.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(hit.m_collisionObject);
    if (body == nullptr || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = hit.m_hitPointWorld;
    result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
    result.m_distFraction = hit.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btDynamicsWorld* world_;
};

class RaycastCoaches {
 public:
  explicit RaycastCoaches(const CoachShape& shape) {
    // The pad: its top face, the plane y = 0. Not a 3 km box: Bullet's ray test against a
    // convex shape that large is off by centimetres from one step to the next, and those
    // centimetres on 220 kN/m springs shook the coaches off their wheels. Our pad's box is hit
    // exactly, so this is the same ground to the wheels.
    groundShape_ = std::make_unique<btStaticPlaneShape>(btVector3(0.0f, 1.0f, 0.0f), 0.0f);
    btTransform slab(btQuaternion::getIdentity(), {0.0f, 0.0f, 0.0f});
    groundMotion_ = std::make_unique<btDefaultMotionState>(slab);
    ground_ = std::make_unique<btRigidBody>(0.0f, groundMotion_.get(), groundShape_.get());
    world_->addRigidBody(ground_.get());

    // The hull about the centre of mass, as the engine's body has it.
    hull_ = std::make_unique<btBoxShape>(btVector3(shape.size.x, shape.size.y, shape.size.z) * 0.5f);
    compound_ = std::make_unique<btCompoundShape>();
    const Vector3 offset = shape.boxCentre - shape.centreOfMass;
    compound_->addChildShape(btTransform(btQuaternion::getIdentity(), {offset.x, offset.y, offset.z}), hull_.get());
    btVector3 inertia;
    hull_->calculateLocalInertia(shape.mass, inertia);
    raycaster_ = std::make_unique<GroundRaycaster>(world_.get());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = shape.spring / shape.mass;  // per kilogram of chassis
    tuning.m_suspensionCompression = shape.damper / shape.mass;
    tuning.m_suspensionDamping = shape.damper / shape.mass;
    tuning.m_frictionSlip = shape.grip;  // a friction coefficient: the most drive or side force per N of load
    tuning.m_maxSuspensionForce = 1e7f;  // far above a wheel's load (~41 kN on a rear wheel at rest)
    for (int i = 0; i < kCoaches; ++i) {
      const Vector3 p = StartOf(i) + shape.centreOfMass;
      motions_.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z})));
      btRigidBody::btRigidBodyConstructionInfo info(shape.mass, motions_.back().get(), compound_.get(), inertia);
      bodies_.push_back(std::make_unique<btRigidBody>(info));
      btRigidBody* body = bodies_.back().get();
      body->setActivationState(DISABLE_DEACTIVATION);
      world_->addRigidBody(body);
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get());
      vehicle->setCoordinateSystem(0, 1, 2);
      for (const WheelMount& wheel : shape.wheels) {
        const Vector3 at = wheel.connection - shape.centreOfMass;
        tuning.m_maxSuspensionTravelCm = wheel.restLength * 200.0f;
        btWheelInfo& info = vehicle->addWheel({at.x, at.y, at.z}, {0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f},
                                              wheel.restLength, wheel.radius, tuning, wheel.front);
        info.m_rollInfluence = 0.1f;  // Bullet's usual setting: side forces at the height of the centre of mass
      }
      world_->addAction(vehicle.get());
      vehicles_.push_back(std::move(vehicle));
    }
  }
  ~RaycastCoaches() {
    for (auto& vehicle : vehicles_) world_->removeAction(vehicle.get());
    for (auto& body : bodies_) world_->removeRigidBody(body.get());
    world_->removeRigidBody(ground_.get());
  }

  // A fixed drive on the driven wheels up to a cruising speed, and a touch of steering.
  void Drive(float engineForce, float cruise, float steerRadians) {
    for (auto& vehicle : vehicles_) {
      const bool pull = vehicle->getCurrentSpeedKmHour() < cruise;
      for (int w = 0; w < vehicle->getNumWheels(); ++w) {
        const bool front = vehicle->getWheelInfo(w).m_bIsFrontWheel;
        vehicle->applyEngineForce(front || !pull ? 0.0f : engineForce, w);
        vehicle->setSteeringValue(front ? steerRadians : 0.0f, w);
      }
    }
  }
  void Step() { world_->stepSimulation(kStep, 0, kStep); }
  bool AllGrounded() const {
    for (const auto& vehicle : vehicles_) {
      for (int w = 0; w < vehicle->getNumWheels(); ++w) {
        if (!vehicle->getWheelInfo(w).m_raycastInfo.m_isInContact) return false;
      }
    }
    return true;
  }

 private:
  bench::BulletWorld world_;
  std::unique_ptr<btStaticPlaneShape> groundShape_;
  std::unique_ptr<btDefaultMotionState> groundMotion_;
  std::unique_ptr<btRigidBody> ground_;
  std::unique_ptr<btBoxShape> hull_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<GroundRaycaster> raycaster_;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
};

void BM_VehiclesVsRaycastVehicle(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  Engine engine;
  content::RegisterVehicleAssets();
  SceneCatalogue::Add("ProvingGround", 8, content::BuildProvingGroundScene);
  if (!engine.LoadSceneNow("ProvingGround")) {
    state.SkipWithError("no proving ground");
    return;
  }
  Time::SetFixedDeltaTime(kStep);
  GameObject* player = engine.FindByName("ProvingCoach");
  std::vector<GameObject*> coaches{player};
  engine.Teleport(player, StartOf(0), Quaternion::identity);
  for (int i = 1; i < kCoaches; ++i) {
    GameObject* coach = Instantiate(content::GarageCoachTemplate(0), StartOf(i), Quaternion::identity);
    coach->GetComponent<DVS_CarControllerV4>()->RunEngineAtAwake = true;
    coaches.push_back(coach);
  }
  engine.Frame(kStep);  // everything awake and registered
  const DVS_Inputs fixed = DVS_Inputs::Driving(kThrottle, 0.0f, kSteer);
  for (GameObject* coach : coaches) coach->GetComponent<DVS_CarControllerV4>()->OverrideInputs(fixed);

  const CoachShape shape = ShapeOf(player);
  RaycastCoaches theirs(shape);
  // About the pull of the coaches' first gear at half throttle, on the driven wheels.
  const float steer = 0.0f;
  for (int i = 0; i < 100; ++i) {  // settle onto the springs and get rolling
    engine.Frame(kStep);
    theirs.Drive(kPull, kCruise, steer);
    theirs.Step();
  }

  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, raycast{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.Frame(kStep);  // one physics step and the frame around it
    const auto t1 = Clock::now();
    theirs.Step();
    const auto t2 = Clock::now();
    ours += t1 - t0;
    raycast += t2 - t1;
    theirs.Drive(kPull, kCruise, steer);  // the inputs, outside the timing as ours are fixed
  }
  for (GameObject* coach : coaches) {
    const auto* controller = coach->GetComponent<DVS_CarControllerV4>();
    if (!controller->isGrounded || controller->speed < 5.0f) {
      state.SkipWithError("a coach left the ground or stopped");
      return;
    }
  }
  if (!theirs.AllGrounded()) {
    state.SkipWithError("a raycast vehicle left the ground");
    return;
  }
  const double steps = static_cast<double>(state.iterations());
  const double oursUs = std::chrono::duration<double, std::micro>(ours).count() / steps;
  const double raycastUs = std::chrono::duration<double, std::micro>(raycast).count() / steps;
  state.counters["raycast_vehicles31_step_us"] = raycastUs;
  // Printed here so each figure appears once, in the NAME VALUE UNIT form.
  std::printf("vehicles31_step_us %.4g us\n", oursUs);
  std::printf("vehicles_vs_raycast_vehicle_ratio %.4g x\n", oursUs / raycastUs);
  SceneCatalogue::Clear();
  Debug::SetStderrEnabled(true);
}
// Fixed iterations: one run, so each figure is printed once; 30 s of driving stays on the pad.
BENCHMARK(BM_VehiclesVsRaycastVehicle)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
