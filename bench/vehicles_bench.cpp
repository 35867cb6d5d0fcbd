// One physics step of the proving ground with 31 reference coaches (the player's and 30 more)
// driving on fixed inputs: the whole frame of the scene (controllers, wheels, physics world),
// against the same 31 bodies as Bullet raycast vehicles with the same wheels, masses and ground,
// driven by a fixed engine force, stepped side by side in the same run. The proving ground's
// crash machines (a swinging hammer, a press and a shredder, each a body on a joint, far from
// the pad) are switched off: they are no vehicle's work, and the raycast vehicles' world has none.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BulletWorld.h"
#include "bench/GroundRaycaster.h"
#include "bench/SideRuns.h"
#include "content/scenes/SceneBuilders.h"
#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/controls/DVS_Inputs.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {
namespace {

constexpr float kStep = 0.02f;
constexpr float kThrottle = 0.5f;
// The slalom every coach drives on both sides, in step so the lanes stay apart: the steering
// input swings ±kSlalomSteer with a period of kSlalomPeriod seconds, starting at full lock so
// the heading swings about straight ahead rather than drifting to one side.
constexpr float kSlalomSteer = 0.08f;
constexpr float kSlalomPeriod = 4.0f;
constexpr int kSettleSteps = 100;
float SlalomSteer(int step) {
  return kSlalomSteer * std::cos(6.2831853f * static_cast<float>(step) * kStep / kSlalomPeriod);
}
// The raycast vehicles' drive: about the pull of a coach's first gear at half throttle on
// each driven wheel, up to about the speed the coaches reach on their fixed inputs.
constexpr float kPull = 6000.0f;
constexpr float kCruise = 40.0f;
// A lane each on a clear stretch of the pad, away from the ramp, patches and wall.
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

class RaycastCoaches {
 public:
  RaycastCoaches(const CoachShape& shape, int count) {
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
    raycaster_ = std::make_unique<bench::GroundRaycaster>(world_.get());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = shape.spring / shape.mass;  // per kilogram of chassis
    tuning.m_suspensionCompression = shape.damper / shape.mass;
    tuning.m_suspensionDamping = shape.damper / shape.mass;
    tuning.m_frictionSlip = shape.grip;  // a friction coefficient: the most drive or side force per N of load
    tuning.m_maxSuspensionForce = 1e7f;  // far above a wheel's load (~41 kN on a rear wheel at rest)
    for (int i = 0; i < count; ++i) {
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

  // A fixed drive on the driven wheels up to a cruising speed; vehicle i's front wheels steer
  // `steerRadians[i]`.
  void Drive(float engineForce, float cruise, const std::vector<float>& steerRadians) {
    for (size_t i = 0; i < vehicles_.size(); ++i) {
      btRaycastVehicle& vehicle = *vehicles_[i];
      const bool pull = vehicle.getCurrentSpeedKmHour() < cruise;
      for (int w = 0; w < vehicle.getNumWheels(); ++w) {
        const bool front = vehicle.getWheelInfo(w).m_bIsFrontWheel;
        vehicle.applyEngineForce(front || !pull ? 0.0f : engineForce, w);
        vehicle.setSteeringValue(front ? steerRadians[i] : 0.0f, w);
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
  std::unique_ptr<bench::GroundRaycaster> raycaster_;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
};

// Our coaches on the proving ground and as many raycast vehicles in their own world, driven
// the same way: our coaches' inputs follow the slalom, and each raycast vehicle's front wheels
// are set to the steering angle its twin's front wheels have, so both sides take the same path.
class CoachField {
 public:
  explicit CoachField(int count) : count_(count) {
    Debug::SetStderrEnabled(false);
    content::RegisterVehicleAssets();
    SceneCatalogue::Add("ProvingGround", 8, content::BuildProvingGroundScene);
    if (!engine_.LoadSceneNow("ProvingGround")) return;
    Time::SetFixedDeltaTime(kStep);
    for (const char* machine : {"CrashHammer", "CrashPress", "CrashShredder"}) {
      if (GameObject* object = engine_.FindByName(machine)) object->SetActive(false);
    }
    GameObject* player = engine_.FindByName("ProvingCoach");
    coaches_.push_back(player);
    engine_.Teleport(player, StartOf(0), Quaternion::identity);
    for (int i = 1; i < count; ++i) {
      GameObject* coach = Instantiate(content::GarageCoachTemplate(0), StartOf(i), Quaternion::identity);
      coach->GetComponent<DVS_CarControllerV4>()->RunEngineAtAwake = true;
      coaches_.push_back(coach);
    }
    engine_.Frame(kStep);  // everything awake and registered
    for (GameObject* coach : coaches_) {
      controllers_.push_back(coach->GetComponent<DVS_CarControllerV4>());
      for (WheelCollider* wheel : coach->GetComponentsInChildren<WheelCollider>(true)) {
        if (coach->transform()->InverseTransformPoint(wheel->transform()->position()).z > 0.0f) {
          steeredWheels_.push_back(wheel);
          break;
        }
      }
    }
    steerRadians_.assign(coaches_.size(), 0.0f);
    theirs_ = std::make_unique<RaycastCoaches>(ShapeOf(player), count);
    for (int i = 0; i < kSettleSteps; ++i) {  // settle onto the springs and get rolling
      StepOurs();
      StepTheirs();
    }
  }
  ~CoachField() {
    theirs_.reset();
    SceneCatalogue::Clear();
    Debug::SetStderrEnabled(true);
  }

  bool ready() const { return theirs_ != nullptr && steeredWheels_.size() == coaches_.size(); }
  int count() const { return count_; }

  // One frame of ours (a physics step and the frame around it) on this step's slalom input.
  void StepOurs() {
    const DVS_Inputs inputs = DVS_Inputs::Driving(kThrottle, 0.0f, SlalomSteer(step_));
    for (DVS_CarControllerV4* controller : controllers_) controller->OverrideInputs(inputs);
    engine_.Frame(kStep);
    ++step_;
  }
  // One step of theirs, steered as our coaches' wheels are now.
  void StepTheirs() {
    for (size_t i = 0; i < steeredWheels_.size(); ++i) steerRadians_[i] = steeredWheels_[i]->steerAngle * Mathf::Deg2Rad;
    theirs_->Drive(kPull, kCruise, steerRadians_);
    theirs_->Step();
  }

  // Empty when both sides still drive on all their wheels; else what went wrong.
  const char* Fault() const {
    for (const DVS_CarControllerV4* controller : controllers_) {
      if (!controller->isGrounded || controller->speed < 5.0f) return "a coach left the ground or stopped";
    }
    if (!theirs_->AllGrounded()) return "a raycast vehicle left the ground";
    return "";
  }

 private:
  Engine engine_;
  int count_;
  int step_ = 0;
  std::vector<GameObject*> coaches_;
  std::vector<DVS_CarControllerV4*> controllers_;
  std::vector<WheelCollider*> steeredWheels_;  // a front wheel of each coach
  std::vector<float> steerRadians_;
  std::unique_ptr<RaycastCoaches> theirs_;
};

void BM_VehiclesVsRaycastVehicle(benchmark::State& state) {
  CoachField field(static_cast<int>(state.range(0)));
  if (!field.ready()) {
    state.SkipWithError("no proving ground");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, raycast{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    field.StepOurs();
    const auto t1 = Clock::now();
    field.StepTheirs();
    const auto t2 = Clock::now();
    ours += t1 - t0;
    raycast += t2 - t1;
  }
  if (const char* fault = field.Fault(); *fault) {
    state.SkipWithError(fault);
    return;
  }
  const double steps = static_cast<double>(state.iterations());
  const double oursUs = std::chrono::duration<double, std::micro>(ours).count() / steps;
  const double raycastUs = std::chrono::duration<double, std::micro>(raycast).count() / steps;
  // Printed here so each figure appears once, in the NAME VALUE UNIT form.
  const int n = field.count();
  std::printf("vehicles%d_step_us %.4g us\n", n, oursUs);
  std::printf("raycast_vehicles%d_step_us %.4g us\n", n, raycastUs);
  if (n == 31) {
    std::printf("vehicles_vs_raycast_vehicle_ratio %.4g x\n", oursUs / raycastUs);
  } else {
    std::printf("vehicles%d_vs_raycast_vehicle_ratio %.4g x\n", n, oursUs / raycastUs);
  }
}
// Fixed iterations: one run, so each figure is printed once; 30 s of driving stays on the pad.
BENCHMARK(BM_VehiclesVsRaycastVehicle)->Arg(31)->Arg(100)->Iterations(1500)->Unit(benchmark::kMicrosecond);

void RunVehiclesSide(int count, bench::Side side, int steps) {
  CoachField field(count);
  if (!field.ready()) return;
  if (side == bench::Side::Ours) {
    bench::CountSteps(steps, [&] { field.StepOurs(); });
  } else {
    bench::CountSteps(steps, [&] { field.StepTheirs(); });
  }
}
const bench::SideRunRegistration kVehicles31{{"vehicles31", 31, [](bench::Side side, int steps) { RunVehiclesSide(31, side, steps); }}};
const bench::SideRunRegistration kVehicles100{{"vehicles100", 100, [](bench::Side side, int steps) { RunVehiclesSide(100, side, steps); }}};

}  // namespace
}  // namespace cw
