// A wheel-test body in the physics world against closed-form physics: spring sag, holding on
// a slope, braking distance, and climbing a kerb; a body as heavy as a city bus standing
// still on flat ground, braked or rolling free, and parked with its front wheels on a kerb.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/WheelTestBody.h"
#include "tests/support/AllocationCounter.h"

namespace cw {
namespace {

constexpr float kStep = 0.02f;

class WheelBodyTest : public ::testing::Test {
 protected:
  WheelBodyTest() { Debug::SetStderrEnabled(false); }
  ~WheelBodyTest() override { Debug::SetStderrEnabled(true); }

  // Steps the physics `seconds` long, calling `each` before every step.
  template <class Each>
  void Run(float seconds, Each each) {
    const int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
      each();
      engine.Frame(kStep);
    }
  }
  void Run(float seconds) {
    Run(seconds, [] {});
  }

  Engine engine;
  testing::WheelTestBodyFigures figures;
};

TEST_F(WheelBodyTest, SettlesAtTheSagOfItsShare) {
  testing::MakeGround({{-20.0f, 0.0f}, {20.0f, 0.0f}}, 10.0f);
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, figures.restHeight() + 0.05f, 0.0f});
  Run(4.0f);
  const float share = figures.mass / 4.0f;
  const float expected = figures.target * figures.distance + share * 9.81f / figures.spring;
  for (WheelCollider* wheel : car.wheels) {
    EXPECT_NEAR(wheel->sprungMass(), share, 1e-2f);
    Vector3 centre;
    Quaternion rotation;
    wheel->GetWorldPose(centre, rotation);
    const Vector3 mount = wheel->transform()->TransformPoint(wheel->center);
    const float compression = figures.distance - (mount.y - centre.y);
    EXPECT_NEAR(compression, expected, 2e-3f);
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, share * 9.81f, 0.02f * share * 9.81f);
    EXPECT_NEAR(centre.y - hit.point.y, figures.radius, 1e-3f);
  }
}

TEST_F(WheelBodyTest, BrakedBodyHoldsOnATenPercentSlope) {
  testing::MakeGround({{-60.0f, -6.0f}, {60.0f, 6.0f}}, 10.0f);
  const float pitch = std::atan(0.1f);
  testing::WheelTestBody car = testing::MakeWheelTestBody(
      {0.0f, figures.restHeight() / std::cos(pitch) + 0.02f, 0.0f}, Quaternion::AngleAxis(-pitch * Mathf::Rad2Deg, Vector3::right));
  car.Brake(1500.0f);
  Run(2.0f);
  const Vector3 held = car.body->position();
  float fastest = 0.0f;
  Run(60.0f, [&] { fastest = std::fmax(fastest, car.body->velocity().magnitude()); });
  EXPECT_LT(Vector3::Distance(car.body->position(), held), 0.01f);
  EXPECT_LT(fastest, 0.01f);  // no jitter either
}

TEST_F(WheelBodyTest, BrakesToAStopInTheDistanceTheGripAllows) {
  // Grip 1 at the extremum and after it: µ = extremumValue × stiffness = 1, locked or not.
  testing::MakeGround({{-20.0f, 0.0f}, {60.0f, 0.0f}}, 10.0f);
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, figures.restHeight(), 0.0f});
  Run(1.0f);
  const float speed = 15.0f;
  car.body->SetVelocity({0.0f, 0.0f, speed});
  const float start = car.body->position().z;
  car.Brake(20000.0f);
  Run(4.0f);
  const float expected = speed * speed / (2.0f * figures.grip * 9.81f);
  EXPECT_NEAR(car.body->position().z - start, expected, 0.1f * expected);
  EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
}

// Each vehicle's wheel rays test only the few shapes one broadphase query found near it: on
// a sloped mesh, with one wheel on a plate, they meet what a ray through the whole world meets.
TEST_F(WheelBodyTest, WheelsFindTheGroundARayThroughTheWorldFinds) {
  testing::MakeGround({{-20.0f, 0.0f}, {20.0f, 1.0f}}, 10.0f, 1.0f);
  // The ground rises 1 m in 40 along z; the plate stands 5 cm proud of it under the front left.
  const float plateTop = (figures.halfBase + 20.0f) / 40.0f + 0.05f;
  GameObject* plate = GameObject::Create("Plate");
  plate->AddComponent<BoxCollider>()->size = {1.0f, 0.2f, 1.0f};
  plate->transform()->SetPosition({-figures.halfTrack, plateTop - 0.1f, figures.halfBase});
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, figures.restHeight() + 0.5f, 0.0f});
  testing::MakeWheelTestBody({3.7f, figures.restHeight() + 0.5f, 0.0f});  // a neighbour, never under our rays
  for (WheelCollider* wheel : car.wheels) wheel->brakeTorque = 5000.0f;
  Run(1.5f);
  PhysicsWorld& world = PhysicsWorld::Get();
  RaycastHit expected[4];
  for (size_t i = 0; i < 4; ++i) {
    Vector3 mount, up;
    ASSERT_TRUE(car.wheels[i]->GetMount(mount, up));
    ASSERT_TRUE(world.RaycastIgnoring(mount, -up, figures.distance + 1.5f * figures.radius,
                                      LayerMask::kDefaultRaycastLayers, car.body, expected[i]));
  }
  EXPECT_EQ(expected[0].collider, plate->GetComponent<BoxCollider>());
  {
    testing::AllocationCounter counter;
    Run(0.02f);  // one step: the wheels' own rays, through their neighbours, on no new memory
    EXPECT_EQ(counter.count(), 0);
  }
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, expected[i].collider);
    EXPECT_NEAR(hit.normal.x, expected[i].normal.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, expected[i].normal.y, 1e-5f);
    EXPECT_NEAR(hit.normal.z, expected[i].normal.z, 1e-5f);
  }
}

// Boxes the wheels' rays are not to hit (a trigger, a box on the "Ignore Raycast" layer) are
// passed through to the ground below them, as a ray through the world passes them; a box
// taken onto a layer the rays hit is stood on from the next step.
TEST_F(WheelBodyTest, WheelsPassThroughTheBoxesTheirRaysDoNotHit) {
  GameObject* ground = testing::MakeGround({{-20.0f, 0.0f}, {20.0f, 0.0f}}, 10.0f, 1.0f);
  auto plateUnder = [&](float x, const char* name) {
    GameObject* plate = GameObject::Create(name);
    plate->AddComponent<BoxCollider>()->size = {1.0f, 0.2f, 1.0f};
    plate->transform()->SetPosition({x, -0.05f, figures.halfBase});  // its top 5 cm above the ground
    return plate;
  };
  GameObject* unseen = plateUnder(-figures.halfTrack, "Unseen");
  unseen->SetLayer(2);
  GameObject* sensor = plateUnder(figures.halfTrack, "Sensor");
  sensor->GetComponent<BoxCollider>()->isTrigger = true;
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, figures.restHeight() + 0.2f, 0.0f});
  for (WheelCollider* wheel : car.wheels) wheel->brakeTorque = 5000.0f;
  Run(1.5f);
  const Collider* mesh = ground->GetComponent<MeshCollider>();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  }
  unseen->SetLayer(0);
  Run(0.02f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider, unseen->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.point.y, 0.05f, 1e-4f);
}

// A vehicle's wheels work out where their rays may go with their layout; a wheel given a
// longer travel since reaches the ground its longer ray meets from the next step.
TEST_F(WheelBodyTest, AWheelGivenMoreTravelReachesTheGroundBelowItsOldReach) {
  GameObject* ground = testing::MakeGround({{-20.0f, 0.0f}, {20.0f, 0.0f}}, 10.0f, 1.0f);
  // The body sits on a block that leaves its wheels hanging 1.5 m above the ground.
  constexpr float kBlockTop = 1.5f;
  GameObject* block = GameObject::Create("Block");
  block->AddComponent<BoxCollider>()->size = {1.2f, kBlockTop, 2.0f};
  block->transform()->SetPosition({0.0f, kBlockTop / 2.0f, 0.0f});
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, kBlockTop + figures.size.y / 2.0f + 0.05f, 0.0f});
  Run(1.0f);
  for (WheelCollider* wheel : car.wheels) EXPECT_FALSE(wheel->isGrounded());
  for (WheelCollider* wheel : car.wheels) wheel->suspensionDistance = 2.0f;
  Run(0.02f);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  }
}

// The ground triangles under a vehicle are kept from step to step: rolling on, they are
// gathered again as the vehicle leaves them; a mesh moved, or put in the place of another,
// is the one the wheels stand on from the next step.
TEST_F(WheelBodyTest, WheelsKeepToTheGroundMeshAsTheyRollAndAsItMovesOrIsReplaced) {
  GameObject* ground = testing::MakeGround({{-20.0f, 0.0f}, {40.0f, 0.0f}}, 10.0f, 1.0f);
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, figures.restHeight(), -10.0f});
  Run(0.5f);
  car.body->SetVelocity({0.0f, 0.0f, 5.0f});
  auto expectOn = [&](float height, const MeshCollider* mesh) {
    for (size_t i = 0; i < car.wheels.size(); ++i) {
      SCOPED_TRACE(i);
      WheelHit hit;
      ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
      EXPECT_EQ(hit.collider, mesh);
      EXPECT_NEAR(hit.point.y, height, 1e-4f);
    }
  };
  // 5 m/s for 3 s: 15 m over 1 m cells, far past the margin the triangles are kept for, and
  // gathered again on no new memory.
  const MeshCollider* mesh = ground->GetComponent<MeshCollider>();
  int steps = 0, onMesh = 0;
  float lowest = 1.0f, highest = -1.0f;
  {
    testing::AllocationCounter counter;
    Run(3.0f, [&] {
      ++steps;
      for (const WheelCollider* wheel : car.wheels) {
        WheelHit hit;
        if (!wheel->GetGroundHit(hit) || hit.collider != mesh) continue;
        ++onMesh;
        lowest = std::min(lowest, hit.point.y);
        highest = std::max(highest, hit.point.y);
      }
    });
    EXPECT_EQ(counter.count(), 0);
  }
  EXPECT_EQ(onMesh, 4 * steps);
  EXPECT_NEAR(lowest, 0.0f, 1e-4f);
  EXPECT_NEAR(highest, 0.0f, 1e-4f);
  EXPECT_GT(car.body->position().z, 3.0f);

  ground->transform()->SetPosition({0.0f, 0.05f, 0.0f});
  Run(0.02f);
  expectOn(0.05f, ground->GetComponent<MeshCollider>());

  // A new ground where the old one was (its objects may well take the old one's memory).
  Object::DestroyImmediate(ground);
  GameObject* raised = testing::MakeGround({{-20.0f, 0.1f}, {40.0f, 0.1f}}, 10.0f, 1.0f);
  Run(0.02f);
  expectOn(0.1f, raised->GetComponent<MeshCollider>());
}

// The statics and sleeping bodies around a vehicle are kept for a box some metres larger than
// its wheels' reach: rolling across many such boxes, over plates laid along the way, and over
// a plate put down or moved by hand ahead of it and a sleeping body moved into its path, each
// wheel stands on what a ray straight down through the world meets first.
TEST_F(WheelBodyTest, WheelsMeetTheRestingShapesARayThroughTheWorldMeets) {
  testing::MakeGround({{-20.0f, 0.0f}, {60.0f, 0.0f}}, 10.0f, 1.0f);
  // Those laid by hand stand 1 cm prouder than those along the way, so none ties with another.
  auto plateAt = [](float z, float y = 0.0f) {
    GameObject* plate = GameObject::Create("Plate");
    plate->AddComponent<BoxCollider>()->size = {4.0f, 0.04f, 1.0f};
    plate->transform()->SetPosition({0.0f, y, z});
    return plate;
  };
  for (float z = -2.0f; z < 30.0f; z += 5.0f) plateAt(z);
  GameObject* moved = plateAt(-15.0f, 0.01f);  // rests behind the vehicle until moved ahead of it
  GameObject* block = GameObject::Create("Block");
  block->AddComponent<BoxCollider>()->size = {4.0f, 0.04f, 1.0f};
  block->AddComponent<Rigidbody>()->SetMass(50.0f);
  block->transform()->SetPosition({6.0f, 0.02f, 0.0f});
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, figures.restHeight(), -10.0f});
  block->GetComponent<Rigidbody>()->Sleep();
  Run(1.0f);
  ASSERT_TRUE(block->GetComponent<Rigidbody>()->IsSleeping());
  car.body->SetVelocity({0.0f, 0.0f, 5.0f});
  PhysicsWorld& world = PhysicsWorld::Get();
  const Collider* blockCollider = block->GetComponent<BoxCollider>();
  int steps = 0, onPlates = 0, onBlock = 0;
  Vector3 mounts[4], ups[4];
  Run(6.0f, [&] {
    ++steps;
    if (steps == 60) moved->transform()->SetPosition({0.0f, 0.01f, car.body->position().z + 4.0f});
    if (steps == 90) plateAt(car.body->position().z + 4.0f, 0.01f);
    if (steps == 120) block->transform()->SetPosition({0.0f, 0.02f, car.body->position().z + 4.0f});
    for (size_t i = 0; i < car.wheels.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "wheel " << i << " step " << steps);
      // The wheel's last ray went down its up axis as it stood before that step.
      const Vector3 up = ups[i], from = mounts[i];
      ASSERT_TRUE(car.wheels[i]->GetMount(mounts[i], ups[i]));
      if (steps == 1) continue;
      WheelHit hit;
      RaycastHit down;
      if (!car.wheels[i]->GetGroundHit(hit)) {  // lifted off the block: nothing in its reach either
        EXPECT_FALSE(world.RaycastIgnoring(from, -up, figures.distance + figures.radius,
                                           LayerMask::kDefaultRaycastLayers, car.body, down));
        continue;
      }
      ASSERT_TRUE(
          world.RaycastIgnoring(hit.point + up * 0.5f, -up, 1.0f, LayerMask::kDefaultRaycastLayers, car.body, down));
      // The block is pushed about as the wheels climb it: the world's ray after the step may
      // pass its edge, so here it is enough that the wheels found it.
      if (hit.collider == blockCollider || down.collider == blockCollider) {
        onBlock += hit.collider == blockCollider;
        continue;
      }
      EXPECT_EQ(hit.collider, down.collider);
      if (hit.collider && hit.collider->GetComponent<BoxCollider>()) ++onPlates;
    }
  });
  EXPECT_GT(car.body->position().z, 12.0f);
  EXPECT_GT(onPlates, 40);
  EXPECT_GT(onBlock, 4);
}

// A trigger on a body with wheels rides with it, as its wheels come and go.
TEST_F(WheelBodyTest, ATriggerOnAWheeledBodyRidesWithItAsWheelsComeAndGo) {
  testing::MakeGround({{-20.0f, 0.0f}, {60.0f, 0.0f}}, 10.0f);
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, figures.restHeight(), 0.0f});
  GameObject* sensor = GameObject::Create("Sensor", car.body->transform());
  sensor->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* trigger = sensor->AddComponent<BoxCollider>();
  trigger->size = {0.5f, 0.5f, 0.5f};
  trigger->isTrigger = true;
  Run(0.5f);
  car.body->SetVelocity({0.0f, 0.0f, 4.0f});
  auto found = [&] {
    Collider* hits[4] = {};
    const int count = Physics::OverlapSphere(sensor->transform()->position(), 0.1f, hits, LayerMask::kEverything,
                                             QueryTriggerInteraction::Collide);
    return std::find(hits, hits + count, trigger) != hits + count;
  };
  for (const bool withAllWheels : {true, false, true}) {
    car.wheels[0]->SetEnabled(withAllWheels);
    Run(0.5f);
    EXPECT_GT(car.body->position().z, 1.0f);
    EXPECT_TRUE(found()) << withAllWheels;
  }
}

TEST_F(WheelBodyTest, ClimbsAKerbInsteadOfSinkingIntoIt) {
  const float kerbZ = 6.0f, kerb = 0.15f;
  testing::MakeGround({{-20.0f, 0.0f}, {kerbZ, 0.0f}, {kerbZ, kerb}, {30.0f, kerb}}, 10.0f);
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, figures.restHeight(), 0.0f});
  Run(1.0f);
  const float speed = 10.0f / 3.6f;
  car.body->SetVelocity({0.0f, 0.0f, speed});
  float nearest = 1e9f;
  Run(6.0f, [&] {
    // Hold 10 km/h as a driver would.
    const float torque = car.body->velocity().z < speed ? 600.0f : 0.0f;
    for (WheelCollider* wheel : car.wheels) {
      wheel->motorTorque = torque;
      Vector3 centre;
      Quaternion rotation;
      wheel->GetWorldPose(centre, rotation);
      // Distance from the wheel centre to the kerb block (z >= kerbZ, y <= kerb).
      const float dz = kerbZ - centre.z, dy = centre.y - kerb;
      const float distance = dz <= 0.0f ? dy : (dy <= 0.0f ? dz : std::sqrt(dz * dz + dy * dy));
      nearest = std::fmin(nearest, distance);
    }
  });
  EXPECT_GT(car.body->position().z, kerbZ + 2.0f * figures.halfBase + 1.0f);  // all four wheels up
  EXPECT_NEAR(car.body->position().y, figures.restHeight() + kerb, 0.02f);
  EXPECT_GT(nearest, 0.9f * figures.radius);
}

// Built like the 13 t city bus: its wheels, springs and force application point, and the
// centre of mass as far above the mounts (so its roll answers a push at the tyres alike).
testing::WheelTestBodyFigures CoachLikeSpec() {
  testing::WheelTestBodyFigures coach;
  coach.mass = 13000.0f;
  coach.size = {2.55f, 1.1f, 12.0f};
  coach.radius = 0.55f;
  coach.spring = 220000.0f;
  coach.damper = 18000.0f;
  coach.distance = 0.35f;
  coach.target = 0.3f;
  coach.forceAppPoint = 0.275f;
  coach.wheelMass = 90.0f;
  coach.halfTrack = 1.05f;
  coach.halfBase = 2.925f;
  return coach;
}

// Flat ground at y = 0: a triangle mesh, or a slab as wide as the proving ground's pad.
void MakeFlatGround(bool slab) {
  if (!slab) {
    testing::MakeGround({{-40.0f, 0.0f}, {40.0f, 0.0f}}, 10.0f);
    return;
  }
  GameObject* ground = GameObject::Create("Pad");
  ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<BoxCollider>()->size = {3000.0f, 1.0f, 3000.0f};
}

enum class Brakes { None, All, Rear };
struct AtRestCase {
  bool slab;
  Brakes brakes;
};

class HeavyBodyAtRestTest : public WheelBodyTest, public ::testing::WithParamInterface<AtRestCase> {};

TEST_P(HeavyBodyAtRestTest, StandsStillOnFlatGround) {
  // Spawned at its rest height it must not jump; then for 30 s, braked on all wheels, on the
  // rear ones (a handbrake) or rolling free, it must neither creep, rise nor rock.
  const AtRestCase c = GetParam();
  const testing::WheelTestBodyFigures coach = CoachLikeSpec();
  MakeFlatGround(c.slab);
  testing::WheelTestBody car = testing::MakeWheelTestBody({0.0f, coach.restHeight(), 0.0f}, Quaternion::identity, coach);
  if (c.brakes == Brakes::All) car.Brake(20000.0f);
  if (c.brakes == Brakes::Rear) car.wheels[2]->brakeTorque = car.wheels[3]->brakeTorque = 20000.0f;
  const Vector3 start = car.body->position();
  float peakRise = 0.0f, peakVertical = 0.0f, peakSpeed = 0.0f, peakTilt = 0.0f;
  Run(30.0f, [&] {
    peakRise = std::fmax(peakRise, car.body->position().y - start.y);
    peakVertical = std::fmax(peakVertical, std::fabs(car.body->velocity().y));
    peakSpeed = std::fmax(peakSpeed, car.body->velocity().magnitude());
    peakTilt = std::fmax(peakTilt, Vector3::Angle(car.body->rotation() * Vector3::up, Vector3::up));
  });
  EXPECT_LT(peakVertical, 0.05f);
  EXPECT_LT(peakRise, 1e-3f);
  EXPECT_LT(Vector3::Distance(car.body->position(), start), 1e-3f);
  EXPECT_LT(peakSpeed, 0.01f);
  EXPECT_LT(peakTilt, 0.05f);  // degrees
}

std::string AtRestName(const ::testing::TestParamInfo<AtRestCase>& info) {
  static const char* const kBrakes[] = {"Free", "Braked", "Handbrake"};
  return std::string(info.param.slab ? "Slab" : "Mesh") + kBrakes[static_cast<int>(info.param.brakes)];
}

INSTANTIATE_TEST_SUITE_P(Grounds, HeavyBodyAtRestTest,
                         ::testing::Values(AtRestCase{false, Brakes::None}, AtRestCase{false, Brakes::All},
                                           AtRestCase{false, Brakes::Rear}, AtRestCase{true, Brakes::None},
                                           AtRestCase{true, Brakes::All}, AtRestCase{true, Brakes::Rear}),
                         AtRestName);

class KerbParkedTest : public WheelBodyTest, public ::testing::WithParamInterface<Brakes> {};

TEST_P(KerbParkedTest, StaysPutWithItsFrontWheelsUpOnAKerb) {
  // Flat ground, but the body leans back over the 15 cm kerb: the springs must push along the
  // ground's normal, not the leaning body's up axis, or it rolls off backwards.
  const testing::WheelTestBodyFigures coach = CoachLikeSpec();
  const float kerbZ = 1.5f, kerb = 0.15f;
  testing::MakeGround({{-40.0f, 0.0f}, {kerbZ, 0.0f}, {kerbZ, kerb}, {40.0f, kerb}}, 10.0f);
  const float pitch = std::atan(kerb / (2.0f * coach.halfBase));
  testing::WheelTestBody car = testing::MakeWheelTestBody(
      {0.0f, coach.restHeight() + kerb * 0.5f + 0.01f, 0.0f},
      Quaternion::AngleAxis(-pitch * Mathf::Rad2Deg, Vector3::right), coach);
  if (GetParam() == Brakes::Rear) car.wheels[2]->brakeTorque = car.wheels[3]->brakeTorque = 20000.0f;
  Run(2.0f);
  const Vector3 settled = car.body->position();
  Run(8.0f);
  EXPECT_LT(Vector3::Distance(car.body->position(), settled), 0.03f);
  EXPECT_NEAR(car.body->position().z, 0.0f, 0.05f);
  for (size_t i = 0; i < 2; ++i) {  // the front wheels are still up on the kerb
    WheelHit hit;
    ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
    EXPECT_NEAR(hit.point.y, kerb, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Brakes, KerbParkedTest, ::testing::Values(Brakes::None, Brakes::Rear),
                         [](const ::testing::TestParamInfo<Brakes>& info) {
                           return std::string(info.param == Brakes::None ? "Free" : "Handbrake");
                         });

}  // namespace
}  // namespace cw
