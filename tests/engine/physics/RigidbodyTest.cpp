// Rigid bodies in the world: drag, force modes, the spin limit, kinematic pushing, fast bodies,
// compounds of child colliders, teleports and interpolated poses.

#include <cmath>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/WheelTestBody.h"

namespace cw {
namespace {

using testing::kPhysicsStep;

class RigidbodyTest : public testing::PhysicsTest {};

TEST_F(RigidbodyTest, DragScalesVelocityByOneOverOnePlusDragTimesStep) {
  struct Case {
    float drag;
    float angularDrag;
  };
  const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.05f}, {5.0f, 3.0f}, {60.0f, 20.0f}};
  constexpr int kSteps = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    Rigidbody* body = testing::PhysicsTest::Ball({0.0f, 50.0f, 0.0f});
    body->SetUseGravity(false);
    body->SetDrag(c.drag);
    body->SetAngularDrag(c.angularDrag);
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    body->SetAngularVelocity({0.0f, 5.0f, 0.0f});
    Steps(kSteps);
    const float linear = 10.0f / std::pow(1.0f + c.drag * kPhysicsStep, static_cast<float>(kSteps));
    const float angular = 5.0f / std::pow(1.0f + c.angularDrag * kPhysicsStep, static_cast<float>(kSteps));
    EXPECT_NEAR(body->velocity().x, linear, 1e-3f * 10.0f);
    EXPECT_NEAR(body->angularVelocity().y, angular, 1e-3f * 5.0f);
    Object::DestroyImmediate(body->gameObject());
  }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  // A 2 kg ball of radius 0.5: inertia 2/5·m·r² = 0.2 kg·m² about every axis.
  constexpr float kMass = 2.0f, kInertia = 0.2f, dt = kPhysicsStep;
  struct Case {
    ForceMode mode;
    float linear;   // velocity change from a push of 4 along x
    float angular;  // spin change from a twist of 1 about y
  };
  const Case cases[] = {
      {ForceMode::Force, 4.0f * dt / kMass, 1.0f * dt / kInertia},
      {ForceMode::Acceleration, 4.0f * dt, 1.0f * dt},
      {ForceMode::Impulse, 4.0f / kMass, 1.0f / kInertia},
      {ForceMode::VelocityChange, 4.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* body = testing::PhysicsTest::Ball({0.0f, 50.0f, 0.0f}, 0.5f, kMass);
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    Steps(1);
    body->AddForce({4.0f, 0.0f, 0.0f}, c.mode);
    body->AddTorque({0.0f, 1.0f, 0.0f}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.linear, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().y, c.angular, 1e-3f);
    // Gathered forces act once: the next step changes nothing.
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.linear, 1e-4f);

    // Relative forces are in the body's axes; a push off the centre also turns it.
    body->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up));
    Physics::SyncTransforms();
    body->SetVelocity(Vector3::zero);
    body->SetAngularVelocity(Vector3::zero);
    body->AddRelativeForce({4.0f, 0.0f, 0.0f}, c.mode);  // local x is world -z
    Steps(1);
    EXPECT_NEAR(body->velocity().z, -c.linear, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    body->SetVelocity(Vector3::zero);
    body->AddForceAtPosition({0.0f, 0.0f, 1.0f}, body->worldCenterOfMass() + Vector3(1.0f, 0.0f, 0.0f), c.mode);
    Steps(1);
    // Pushed forward at its right side it turns left (about -y), as much as the unit push
    // at a unit arm gives in this mode, up to the spin limit.
    EXPECT_NEAR(body->angularVelocity().y, -std::fmin(c.linear / 4.0f * kMass / kInertia, 7.0f), 1e-3f);
    Object::DestroyImmediate(body->gameObject());
  }
}

TEST_F(RigidbodyTest, ABodyPutToSleepBeforeItsFirstStepStaysAsleepInTheAir) {
  Rigidbody* ball = Ball({0.0f, 5.0f, 0.0f});
  ball->Sleep();  // a street cone placed at scene build: the world makes its body later
  Steps(10);
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_NEAR(ball->position().y, 5.0f, 1e-4f);
  ball->WakeUp();
  Steps(10);
  EXPECT_LT(ball->position().y, 4.9f);
}

// A sleeping body is not written back while it lies still, yet one moved by hand while asleep
// is where it was put, and falls from there.
TEST_F(RigidbodyTest, ASleepingBodyMovedByHandIsWhereItWasPut) {
  Rigidbody* ball = Ball({0.0f, 5.0f, 0.0f});
  ball->Sleep();
  Steps(10);
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_NEAR(ball->transform()->position().y, 5.0f, 1e-5f);
  ball->transform()->SetPosition({2.0f, 7.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(ball->transform()->position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(ball->transform()->position().y, 7.0f, 1e-2f);  // woken, it falls from there
  EXPECT_NEAR(ball->position().y, ball->transform()->position().y, 1e-5f);
}

TEST_F(RigidbodyTest, SpinNeverExceedsTheMaximumAngularVelocity) {
  Rigidbody* body = Ball({0.0f, 50.0f, 0.0f});
  body->SetUseGravity(false);
  body->SetAngularDrag(0.0f);
  body->SetMaxAngularVelocity(3.0f);
  body->SetAngularVelocity({0.0f, 10.0f, 0.0f});
  EXPECT_NEAR(body->angularVelocity().magnitude(), 3.0f, 1e-4f);
  const Quaternion before = body->rotation();
  body->AddTorque({0.0f, 0.0f, 50.0f}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_LE(body->angularVelocity().magnitude(), 3.0f + 1e-4f);
  // The step itself turned the body no faster than the limit.
  EXPECT_LE(Quaternion::Angle(before, body->rotation()), 3.0f * kPhysicsStep * Mathf::Rad2Deg + 1e-2f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsPathAndPushesWhatItMeets) {
  GameObject* pusher = Box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  Rigidbody* kinematic = pusher->AddComponent<Rigidbody>();
  kinematic->SetIsKinematic(true);
  kinematic->SetMass(1000.0f);
  Rigidbody* ball = Ball({1.5f, 1.0f, 0.0f});
  ball->SetUseGravity(false);
  Steps(1);
  const float speed = 2.0f;
  float x = 0.0f;
  for (int i = 0; i < 50; ++i) {
    x += speed * kPhysicsStep;
    kinematic->MovePosition({x, 1.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(kinematic->position().x, x, 1e-4f);  // nothing pushes it back
  }
  EXPECT_NEAR(kinematic->position().y, 1.0f, 1e-5f);
  // The ball was met and pushed ahead, not passed through.
  EXPECT_GT(ball->position().x, x + 1.0f - 0.05f);
  EXPECT_GT(ball->velocity().x, speed * 0.9f);
}

TEST_F(RigidbodyTest, ContinuousCollisionStopsAFastBodyAtAThinWall) {
  struct Case {
    CollisionDetectionMode mode;
    bool passes;
  };
  // The fixture is a real tunnelling case: a discrete body goes straight through.
  const Case cases[] = {{CollisionDetectionMode::Discrete, true},
                        {CollisionDetectionMode::Continuous, false},
                        {CollisionDetectionMode::ContinuousDynamic, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* wall = Box({10.0f, 50.0f, 0.0f}, {0.1f, 10.0f, 10.0f});
    Rigidbody* bullet = Ball({0.0f, 50.0f, 0.0f}, 0.05f, 0.1f);
    bullet->SetUseGravity(false);
    bullet->SetCollisionDetectionMode(c.mode);
    bullet->SetVelocity({300.0f, 0.0f, 0.0f});  // 6 m per step
    Steps(10);
    EXPECT_EQ(bullet->position().x > 10.0f, c.passes) << bullet->position().x;
    Object::DestroyImmediate(bullet->gameObject());
    Object::DestroyImmediate(wall);
  }
}

TEST_F(RigidbodyTest, EveryShapeRestsOnATriangleMeshGroundAndSlidesAcrossItsEdges) {
  testing::MakeGround({{-20.0f, 0.0f}, {20.0f, 0.0f}}, 20.0f);
  enum Kind { kBox, kSphere, kCapsule, kConvex };
  struct Case {
    Kind kind;
    float restHeight;  // of the object's centre
    float speed;       // left after landing: nothing but drag stops a rolling capsule
  };
  const Case cases[] = {{kBox, 0.3f, 0.01f}, {kSphere, 0.4f, 0.01f}, {kCapsule, 0.25f, 0.1f}, {kConvex, 0.2f, 0.01f}};
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    GameObject* object = GameObject::Create("Shape");
    object->transform()->SetPosition({-12.0f + 5.0f * static_cast<float>(bodies.size()), 2.0f, 0.0f});
    switch (c.kind) {
      case kBox: object->AddComponent<BoxCollider>()->size = {1.0f, 0.6f, 2.0f}; break;
      case kSphere: object->AddComponent<SphereCollider>()->radius = 0.4f; break;
      case kCapsule: {
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 2.0f;
        capsule->direction = 0;  // lying along x
        break;
      }
      case kConvex: {
        // A wedge-free slab given as its eight corners: 1 x 0.4 x 1.
        auto* mesh = object->AddComponent<MeshCollider>();
        std::vector<Vector3> corners;
        for (int i = 0; i < 8; ++i) {
          corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.2f : -0.2f, i & 4 ? 0.5f : -0.5f});
        }
        mesh->SetMesh(std::move(corners), {});
        mesh->convex = true;
        break;
      }
    }
    Rigidbody* body = object->AddComponent<Rigidbody>();
    bodies.push_back(body);
  }
  Steps(100);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(static_cast<int>(cases[i].kind));
    EXPECT_NEAR(bodies[i]->position().y, cases[i].restHeight, 0.015f);  // within the hull's skin
    EXPECT_LT(bodies[i]->velocity().magnitude(), cases[i].speed);
  }

  // Sliding without friction across the triangles' edges, a box stays on the surface.
  auto ice = std::make_unique<PhysicMaterial>();
  ice->dynamicFriction = ice->staticFriction = 0.0f;
  ice->frictionCombine = PhysicMaterialCombine::Minimum;
  Rigidbody* sled = bodies.front();
  sled->GetComponent<Collider>()->sharedMaterial = ice.get();
  sled->SetPosition({-12.0f, 0.3f, -15.0f});
  sled->SetVelocity({0.0f, 0.0f, 6.0f});
  float highest = 0.0f, lowest = 1.0f;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    highest = std::fmax(highest, sled->position().y);
    lowest = std::fmin(lowest, sled->position().y);
  }
  EXPECT_GT(sled->position().z, 5.0f);
  EXPECT_LT(highest, 0.3f + 0.01f);  // no hops at the edges
  EXPECT_GT(lowest, 0.3f - 0.01f);
  EXPECT_NEAR(sled->velocity().z, 6.0f, 0.05f);  // nor catches
}

TEST_F(RigidbodyTest, CollidersOfChildrenFormOneCompound) {
  GameObject* root = Box({0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  Rigidbody* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  GameObject* child = GameObject::Create("Nose", root->transform());
  child->transform()->SetLocalPosition({0.0f, 0.0f, 3.0f});
  SphereCollider* nose = child->AddComponent<SphereCollider>();
  GameObject* grandchild = GameObject::Create("Tail", child->transform());
  grandchild->transform()->SetLocalPosition({0.0f, 0.0f, -6.0f});
  BoxCollider* tail = grandchild->AddComponent<BoxCollider>();
  Steps(1);

  EXPECT_EQ(nose->attachedRigidbody(), body);
  EXPECT_EQ(tail->attachedRigidbody(), body);
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 3.0f}, Vector3::down, hit));
  EXPECT_EQ(hit.collider, nose);
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, -3.0f}, Vector3::down, hit));
  EXPECT_EQ(hit.collider, tail);

  // The parts move as one: a spin about the root's y carries the nose round.
  body->SetAngularVelocity({0.0f, Mathf::PI / 2.0f, 0.0f});
  body->SetAngularDrag(0.0f);
  Steps(50);
  EXPECT_NEAR(nose->transform()->position().x, body->worldCenterOfMass().x + 3.0f, 0.1f);
  EXPECT_NEAR(nose->bounds().center.x, nose->transform()->position().x, 0.05f);
}

TEST_F(RigidbodyTest, SyncTransformsPlacesTeleportedBodiesAndCollidersAtOnce) {
  Rigidbody* body = Ball({0.0f, 5.0f, 0.0f});
  body->SetUseGravity(false);
  GameObject* post = Box({0.0f, 5.0f, 10.0f}, {1.0f, 1.0f, 1.0f});
  Steps(1);

  body->transform()->SetPosition({20.0f, 5.0f, 0.0f});
  post->transform()->SetPosition({20.0f, 5.0f, 10.0f});
  Physics::SyncTransforms();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::down, hit, 20.0f));
  ASSERT_TRUE(Physics::Raycast({20.0f, 10.0f, 0.0f}, Vector3::down, hit, 20.0f));
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 10.0f}, Vector3::down, hit, 20.0f));
  ASSERT_TRUE(Physics::Raycast({20.0f, 10.0f, 10.0f}, Vector3::down, hit, 20.0f));
  EXPECT_EQ(hit.collider->gameObject(), post);
  EXPECT_EQ(body->position(), Vector3(20.0f, 5.0f, 0.0f));
  // A teleport keeps the body's motion.
  body->SetVelocity({1.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(body->position().x, 20.0f + kPhysicsStep, 1e-4f);
}

TEST_F(RigidbodyTest, RenderedPoseFollowsTheInterpolationMode) {
  struct Case {
    RigidbodyInterpolation mode;
    float shown;  // transform x half a step after the last physics step, moving at 1 m/s
  };
  const Case cases[] = {{RigidbodyInterpolation::None, 0.04f},
                        {RigidbodyInterpolation::Interpolate, 0.03f},
                        {RigidbodyInterpolation::Extrapolate, 0.05f}};
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    Rigidbody* body = Ball({0.0f, 0.0f, 5.0f * static_cast<float>(bodies.size())});
    body->SetUseGravity(false);
    body->SetInterpolation(c.mode);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    bodies.push_back(body);
  }
  engine.Frame(0.02f);
  engine.Frame(0.03f);  // time 0.05: two physics steps, then half a step more
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(static_cast<int>(cases[i].mode));
    EXPECT_NEAR(bodies[i]->position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(bodies[i]->transform()->position().x, cases[i].shown, 1e-4f);
  }
  // Whatever was shown, the next step goes on from the physics pose.
  engine.Frame(0.01f);
  for (Rigidbody* body : bodies) EXPECT_NEAR(body->position().x, 0.06f, 1e-5f);
}

}  // namespace
}  // namespace cw
