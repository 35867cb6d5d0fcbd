// Configurable joints (motions, limits, soft limits, a connected body) and terrains (heights,
// texture weights, the heightfield collider and its material).

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace cw {
namespace {

using Motion = ConfigurableJointMotion;

class JointTest : public testing::PhysicsTest {
 protected:
  // A 10 kg ball hung from the world at its centre, free to move only up and down.
  ConfigurableJoint* Hang(const Vector3& at, Motion y, float limit, float spring = 0.0f, float damper = 0.0f) {
    Rigidbody* ball = Ball(at, 0.25f, 10.0f);
    ConfigurableJoint* joint = ball->gameObject()->AddComponent<ConfigurableJoint>();
    joint->xMotion = joint->zMotion = Motion::Locked;
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = Motion::Locked;
    joint->yMotion = y;
    joint->linearLimit.limit = limit;
    joint->linearLimitSpring = {spring, damper};
    return joint;
  }
};

TEST_F(JointTest, MotionsAndLimitsHoldTheBodyWhereTheySay) {
  struct Case {
    Motion y;
    float limit;
    float spring, damper;
    float drop;  // how far below its start the ball hangs after 1 s
  };
  const Case cases[] = {
      {Motion::Locked, 0.5f, 0.0f, 0.0f, 0.0f},
      {Motion::Limited, 0.5f, 0.0f, 0.0f, 0.5f},
      // A soft limit gives way by m·g/k past the limit: 10·9.81/2000.
      {Motion::Limited, 0.5f, 2000.0f, 400.0f, 0.5f + 10.0f * 9.81f / 2000.0f},
      {Motion::Free, 0.5f, 0.0f, 0.0f, 0.5f * 9.81f * 1.0f * 1.0f},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    const Vector3 start{4.0f * static_cast<float>(i), 10.0f, 0.0f};
    ConfigurableJoint* joint = Hang(start, c.y, c.limit, c.spring, c.damper);
    Rigidbody* ball = joint->body();
    ball->SetVelocity({0.5f, 0.0f, 0.5f});  // sideways motions are locked
    Steps(50);
    EXPECT_NEAR(start.y - ball->position().y, c.drop, 0.01f + 0.03f * c.drop);
    EXPECT_NEAR(ball->position().x, start.x, 0.01f);
    EXPECT_NEAR(ball->position().z, start.z, 0.01f);
  }
}

TEST_F(JointTest, ConnectedBodyIsHeldAtTheAnchorAndDestroyingTheJointFreesIt) {
  // A 1 m rod of two balls: the lower hangs from the upper, which hangs from the world.
  ConfigurableJoint* top = Hang({0.0f, 10.0f, 0.0f}, Motion::Locked, 0.0f);
  Rigidbody* upper = top->body();
  Rigidbody* lower = Ball({0.0f, 9.0f, 0.0f}, 0.25f, 5.0f);
  ConfigurableJoint* link = lower->gameObject()->AddComponent<ConfigurableJoint>();
  link->connectedBody = upper;
  link->anchor = {0.0f, 1.0f, 0.0f};  // at the upper ball's centre
  link->xMotion = link->yMotion = link->zMotion = Motion::Locked;
  Steps(50);
  EXPECT_NEAR(lower->position().y, 9.0f, 0.02f);
  EXPECT_NEAR(upper->position().y, 10.0f, 0.02f);
  // Angular motions are free: a push swings the lower ball round its anchor at 1 m.
  lower->AddForce({2.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_GT(lower->position().x, 0.1f);
  EXPECT_NEAR(Vector3::Distance(lower->position(), upper->position()), 1.0f, 0.02f);

  Object::Destroy(link);
  Steps(25);
  EXPECT_LT(lower->position().y, 8.5f);  // falling free
}

TEST_F(JointTest, BreaksWhenItsForceOrItsTorqueAboutTheAnchorPassesTheLimit) {
  // A 10 kg ball held by a fully locked joint: its weight is 98.1 N; held from an anchor 1 m
  // to the side, the joint also carries 98.1 N·m about that anchor.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float breakForce, breakTorque, arm;
    bool breaks;
  };
  const Case cases[] = {{kInf, kInf, 0.0f, false}, {150.0f, kInf, 0.0f, false}, {50.0f, kInf, 0.0f, true},
                        {kInf, 50.0f, 0.0f, false}, {kInf, 150.0f, 1.0f, false}, {kInf, 50.0f, 1.0f, true}};
  std::vector<ConfigurableJoint*> joints;
  for (size_t i = 0; i < std::size(cases); ++i) {
    ConfigurableJoint* joint = Hang({4.0f * static_cast<float>(i), 10.0f, 0.0f}, Motion::Locked, 0.0f);
    joint->anchor = {cases[i].arm, 0.0f, 0.0f};
    joint->breakForce = cases[i].breakForce;
    joint->breakTorque = cases[i].breakTorque;
    joints.push_back(joint);
  }
  Ptr<ConfigurableJoint> handles[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i) handles[i] = joints[i];
  Steps(10);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(handles[i] == nullptr, cases[i].breaks);  // a broken joint is destroyed
  }
}

class TerrainTest : public testing::PhysicsTest {
 protected:
  TerrainTest() {
    data->SetResolution(33);
    data->size = {64.0f, 10.0f, 32.0f};
    // A ramp rising along x to full height.
    for (int z = 0; z < 33; ++z) {
      for (int x = 0; x < 33; ++x) data->SetHeight(x, z, static_cast<float>(x) / 32.0f);
    }
    data->SetAlphamapSize(8, 4, 3);
  }
  std::unique_ptr<TerrainData> data = std::make_unique<TerrainData>();
  std::unique_ptr<PhysicMaterial> grass = std::make_unique<PhysicMaterial>();
};

TEST_F(TerrainTest, HeightsWeightsAndTheColliderAgree) {
  GameObject* object = GameObject::Create("Terrain");
  object->transform()->SetPosition({100.0f, 2.0f, -50.0f});
  Terrain* terrain = object->AddComponent<Terrain>();
  terrain->terrainData = data.get();
  TerrainCollider* collider = object->AddComponent<TerrainCollider>();
  collider->terrainData = data.get();
  collider->sharedMaterial = grass.get();
  ASSERT_EQ(Terrain::activeTerrains().size(), 1u);
  EXPECT_EQ(Terrain::activeTerrains().front(), terrain);
  EXPECT_EQ(terrain->GetPosition(), Vector3(100.0f, 2.0f, -50.0f));

  // Heights: samples 2 m apart along x, each 10/32 m higher; between samples, linear.
  EXPECT_NEAR(data->GetHeight(16, 5), 5.0f, 1e-5f);
  struct Point {
    float x, z;  // world
    float height;  // above the terrain's base
  };
  const Point points[] = {{100.0f, -50.0f, 0.0f}, {132.0f, -40.0f, 5.0f}, {133.0f, -30.0f, 5.15625f},
                          {163.5f, -18.5f, 9.921875f}, {150.5f, -49.0f, 7.890625f}};
  for (const Point& p : points) {
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.z);
    EXPECT_NEAR(terrain->SampleHeight({p.x, 0.0f, p.z}), p.height, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({p.x, 50.0f, p.z}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.collider->sharedMaterial.get(), grass.get());  // the same material, not a copy
    EXPECT_NEAR(hit.point.y, 2.0f + p.height, 1e-3f);
  }
  // Outside the terrain there is nothing to hit.
  RaycastHit miss;
  EXPECT_FALSE(Physics::Raycast({99.0f, 50.0f, -40.0f}, Vector3::down, miss));

  // Weights read back where they were written, laid out by row (z), column (x), layer.
  data->Alphamap(5, 2, 1) = 0.75f;
  data->Alphamap(2, 1, 2) = 0.25f;
  EXPECT_FLOAT_EQ(data->GetAlphamap(5, 2, 1), 0.75f);
  EXPECT_FLOAT_EQ(data->GetAlphamap(2, 1, 2), 0.25f);
  EXPECT_FLOAT_EQ(data->GetAlphamap(5, 2, 0), 0.0f);  // the other layers of that cell
  EXPECT_FLOAT_EQ(data->GetAlphamap(5, 2, 2), 0.0f);
  EXPECT_FLOAT_EQ(data->GetAlphamap(2, 5 - 4, 1), 0.0f);
  EXPECT_FLOAT_EQ(data->alphamaps[(2 * 8 + 5) * 3 + 1], 0.75f);
  EXPECT_EQ(data->alphamaps.size(), 8u * 4u * 3u);

  // A body dropped on the ramp lands on its surface.
  Rigidbody* ball = Ball({132.0f, 12.0f, -40.0f}, 0.5f);
  Steps(60);
  EXPECT_GT(ball->position().y, 2.0f + 4.0f);
}

}  // namespace
}  // namespace cw
