// The physics step of a car park of wheel-test bodies (31 boxes on four wheels each, rolling on
// a triangle-mesh ground): ours (the physics world stepping its WheelColliders) against
// Bullet's own raycast vehicle with the same bodies, wheels and ground, stepped side by side.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BulletWorld.h"
#include "bench/GroundRaycaster.h"
#include "bench/SideRuns.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/WheelTestBody.h"

namespace cw {
namespace {

constexpr int kBodies = 31;
constexpr float kStep = 0.02f;
constexpr float kRollSpeed = 3.0f;  // m/s along z
constexpr float kGroundHalfWidth = 60.0f;
const std::vector<Vector2> kGroundProfile = {{-80.0f, 0.0f}, {200.0f, 0.0f}};

Vector3 StartOf(int i) { return {-kGroundHalfWidth + 3.0f + 3.7f * static_cast<float>(i), 0.0f, -60.0f}; }

// Bullet's raycast vehicle over the same ground and bodies, its rays looking for the ground
// only as ours do.
class RaycastVehicleCarPark {
 public:
  RaycastVehicleCarPark() {

    // The same triangles as the engine's ground.
    GameObject* scratch = testing::MakeGround(kGroundProfile, kGroundHalfWidth);
    const CollisionMesh& mesh = *scratch->GetComponent<MeshCollider>()->sharedMesh;
    for (const Vector3& v : mesh.vertices) vertices_.push_back({v.x, v.y, v.z});
    triangles_ = mesh.triangles;
    Object::DestroyImmediate(scratch);
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangles_.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles_.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    part.m_vertexStride = sizeof(btVector3);
    part.m_indexType = PHY_INTEGER;
    meshData_.addIndexedMesh(part, PHY_INTEGER);
    groundShape_ = std::make_unique<btBvhTriangleMeshShape>(&meshData_, true);
    ground_ = std::make_unique<btRigidBody>(0.0f, nullptr, groundShape_.get());
    world_->addRigidBody(ground_.get());

    const testing::WheelTestBodyFigures figures;
    box_ = std::make_unique<btBoxShape>(btVector3(figures.size.x, figures.size.y, figures.size.z) * 0.5f);
    btVector3 inertia;
    box_->calculateLocalInertia(figures.mass, inertia);
    raycaster_ = std::make_unique<bench::GroundRaycaster>(world_.get());
    btRaycastVehicle::btVehicleTuning tuning;
    // The raycast vehicle's spring and damper are per kilogram of chassis.
    tuning.m_suspensionStiffness = figures.spring / figures.mass;
    tuning.m_suspensionCompression = figures.damper / figures.mass;
    tuning.m_suspensionDamping = figures.damper / figures.mass;
    tuning.m_maxSuspensionTravelCm = figures.distance * 100.0f;
    tuning.m_frictionSlip = figures.grip;
    tuning.m_maxSuspensionForce = 1e6f;
    for (int i = 0; i < kBodies; ++i) {
      const Vector3 p = StartOf(i) + Vector3(0.0f, figures.restHeight(), 0.0f);
      btTransform start(btQuaternion::getIdentity(), {p.x, p.y, p.z});
      motions_.push_back(std::make_unique<btDefaultMotionState>(start));
      btRigidBody::btRigidBodyConstructionInfo info(figures.mass, motions_.back().get(), box_.get(), inertia);
      bodies_.push_back(std::make_unique<btRigidBody>(info));
      btRigidBody* body = bodies_.back().get();
      body->setActivationState(DISABLE_DEACTIVATION);
      body->setLinearVelocity({0.0f, 0.0f, kRollSpeed});
      world_->addRigidBody(body);
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get());
      vehicle->setCoordinateSystem(0, 1, 2);
      const float x[4] = {-figures.halfTrack, figures.halfTrack, -figures.halfTrack, figures.halfTrack};
      const float z[4] = {figures.halfBase, figures.halfBase, -figures.halfBase, -figures.halfBase};
      for (int w = 0; w < 4; ++w) {
        btWheelInfo& wheel = vehicle->addWheel({x[w], -figures.size.y / 2.0f, z[w]}, {0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f},
                                               figures.distance * (1.0f - figures.target), figures.radius, tuning, w < 2);
        wheel.m_rollInfluence = 1.0f;
      }
      world_->addAction(vehicle.get());
      vehicles_.push_back(std::move(vehicle));
    }
  }
  ~RaycastVehicleCarPark() {
    for (auto& vehicle : vehicles_) world_->removeAction(vehicle.get());
    for (auto& body : bodies_) world_->removeRigidBody(body.get());
    world_->removeRigidBody(ground_.get());
  }

  void Step() { world_->stepSimulation(kStep, 0, kStep); }
  // Every wheel on the ground and every body still rolling: the figures are of real work.
  bool AllRolling() const {
    for (const auto& vehicle : vehicles_) {
      if (vehicle->getRigidBody()->getLinearVelocity().z() < 0.5f * kRollSpeed) return false;
      for (int w = 0; w < vehicle->getNumWheels(); ++w) {
        if (!vehicle->getWheelInfo(w).m_raycastInfo.m_isInContact) return false;
      }
    }
    return true;
  }

 private:
  bench::BulletWorld world_;
  std::vector<btVector3> vertices_;
  std::vector<int> triangles_;
  btTriangleIndexVertexArray meshData_;
  std::unique_ptr<btBvhTriangleMeshShape> groundShape_;
  std::unique_ptr<btRigidBody> ground_;
  std::unique_ptr<btBoxShape> box_;
  std::unique_ptr<bench::GroundRaycaster> raycaster_;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
};

// Both car parks, settled onto their springs and rolling.
class CarParks {
 public:
  CarParks() {
    Debug::SetStderrEnabled(false);
    testing::MakeGround(kGroundProfile, kGroundHalfWidth);
    const testing::WheelTestBodyFigures figures;
    for (int i = 0; i < kBodies; ++i) {
      ours_.push_back(testing::MakeWheelTestBody(StartOf(i) + Vector3(0.0f, figures.restHeight(), 0.0f)));
    }
    engine_.Frame(kStep);  // everything awake and registered
    for (const auto& made : ours_) made.body->SetVelocity({0.0f, 0.0f, kRollSpeed});
    theirs_ = std::make_unique<RaycastVehicleCarPark>();
    for (int i = 0; i < 50; ++i) {  // settle both onto their springs
      StepOurs();
      StepTheirs();
    }
  }
  ~CarParks() {
    theirs_.reset();
    Debug::SetStderrEnabled(true);
  }

  void StepOurs() { PhysicsWorld::Get().FixedStep(); }
  void StepTheirs() { theirs_->Step(); }

  // Empty when every wheel of both sides is still on the ground and rolling; else what failed.
  const char* Fault() const {
    for (const auto& made : ours_) {
      bool grounded = made.body->velocity().z > 0.5f * kRollSpeed;
      for (const WheelCollider* wheel : made.wheels) grounded = grounded && wheel->isGrounded();
      if (!grounded) return "a wheel-test body left the ground or stopped";
    }
    if (!theirs_->AllRolling()) return "a raycast vehicle left the ground or stopped";
    return "";
  }

 private:
  Engine engine_;
  std::vector<testing::WheelTestBody> ours_;
  std::unique_ptr<RaycastVehicleCarPark> theirs_;
};

void BM_WheelsVsRaycastVehicle(benchmark::State& state) {
  CarParks parks;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, raycast{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    parks.StepOurs();
    const auto t1 = Clock::now();
    parks.StepTheirs();
    const auto t2 = Clock::now();
    ours += t1 - t0;
    raycast += t2 - t1;
  }
  if (const char* fault = parks.Fault(); *fault) {
    state.SkipWithError(fault);
    return;
  }
  const double steps = static_cast<double>(state.iterations());
  const double oursUs = std::chrono::duration<double, std::micro>(ours).count() / steps;
  const double raycastUs = std::chrono::duration<double, std::micro>(raycast).count() / steps;
  state.counters["wheels_step_us"] = oursUs;
  state.counters["raycast_vehicle_step_us"] = raycastUs;
  // A ratio has no unit suffix to carry, so it is printed here in the same form.
  std::printf("wheels_vs_raycast_vehicle_ratio %.4g x\n", oursUs / raycastUs);
}
// Fixed iterations: one run, so the ratio is printed once; 30 s of rolling stays on the ground.
BENCHMARK(BM_WheelsVsRaycastVehicle)->Iterations(1500)->Unit(benchmark::kMicrosecond);

const bench::SideRunRegistration kWheels{{"wheels", kBodies, [](bench::Side side, int steps) {
                                            CarParks parks;
                                            if (side == bench::Side::Ours) {
                                              bench::CountSteps(steps, [&] { parks.StepOurs(); });
                                            } else {
                                              bench::CountSteps(steps, [&] { parks.StepTheirs(); });
                                            }
                                          }}};

}  // namespace
}  // namespace cw
