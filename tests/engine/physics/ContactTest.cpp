// Contacts and queries: who collides (layer matrix, excluded layers), what a collision or
// trigger callback carries and to whom it goes, and how casts treat masks and triggers.

#include <array>
#include <cmath>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace cw {
namespace {

using testing::ContactLog;

class ContactTest : public testing::PhysicsTest {};

TEST_F(ContactTest, LayerMatrixAndExcludedLayersDecideWhoCollides) {
  constexpr int kBallLayer = 9, kFloorLayer = 10, kOtherLayer = 11;
  enum Rule { kNone, kMatrix, kBallExcludes, kFloorExcludes, kExcludesAnother };
  struct Case {
    Rule rule;
    bool afterLanding;  // the rule comes in once the ball rests on the floor
    bool fallsThrough;
  };
  const Case cases[] = {
      {kNone, false, false},         {kMatrix, false, true},       {kBallExcludes, false, true},
      {kFloorExcludes, false, true}, {kExcludesAnother, false, false}, {kMatrix, true, true},
      {kBallExcludes, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rule " << c.rule << (c.afterLanding ? " after landing" : ""));
    GameObject* floor = Floor(kFloorLayer);
    Rigidbody* ball = Ball({0.0f, 1.0f, 0.0f}, 0.5f, 1.0f, kBallLayer);
    Collider* ballCollider = ball->GetComponent<Collider>();
    Collider* floorCollider = floor->GetComponent<Collider>();
    auto apply = [&] {
      switch (c.rule) {
        case kMatrix: Physics::IgnoreLayerCollision(kBallLayer, kFloorLayer); break;
        case kBallExcludes: ballCollider->excludeLayers = 1u << kFloorLayer; break;
        case kFloorExcludes: floorCollider->excludeLayers = 1u << kBallLayer; break;
        case kExcludesAnother: ballCollider->excludeLayers = 1u << kOtherLayer; break;
        case kNone: break;
      }
    };
    if (!c.afterLanding) apply();
    Steps(50);
    if (c.afterLanding) {
      EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
      apply();
    }
    Steps(50);
    EXPECT_EQ(ball->position().y < -1.0f, c.fallsThrough) << ball->position().y;
    Physics::IgnoreLayerCollision(kBallLayer, kFloorLayer, false);
    Object::DestroyImmediate(ball->gameObject());
    Object::DestroyImmediate(floor);
  }
}

TEST_F(ContactTest, CollisionCarriesItsContactsAndReachesColliderAndBodyObjects) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactLog>();
  // The box's collider sits on a child of the body's object.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition({0.0f, 1.5f, 0.0f});
  Rigidbody* body = crate->AddComponent<Rigidbody>();
  body->SetMass(2.0f);
  auto* bodyLog = crate->AddComponent<ContactLog>();
  GameObject* shell = GameObject::Create("Shell", crate->transform());
  BoxCollider* box = shell->AddComponent<BoxCollider>();
  auto* shellLog = shell->AddComponent<ContactLog>();
  Steps(60);  // falls 1 m and lands

  const float impact = std::sqrt(2.0f * 9.81f * 1.0f);
  for (ContactLog* log : {bodyLog, shellLog}) {
    SCOPED_TRACE(log->gameObject()->name());
    EXPECT_EQ(log->Story(), (std::vector<ContactLog::Kind>{ContactLog::kEnter, ContactLog::kStay}));
    const ContactLog::Entry& enter = *log->First(ContactLog::kEnter);
    EXPECT_EQ(enter.other, floor->GetComponent<Collider>());
    EXPECT_EQ(enter.otherBody, nullptr);
    EXPECT_EQ(enter.otherObject, floor);
    ASSERT_FALSE(enter.contacts.empty());
    for (const ContactPoint& p : enter.contacts) {
      EXPECT_EQ(p.thisCollider, box);
      EXPECT_EQ(p.otherCollider, floor->GetComponent<Collider>());
      EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the floor toward the box
      // Within the overlap of one step's fall.
      EXPECT_NEAR(p.point.y, 0.0f, impact * testing::kPhysicsStep / 2.0f + 0.01f);
    }
    // At rest: the four corners of the box's face, on the floor.
    ASSERT_EQ(log->entries.back().contacts.size(), 4u);
    for (const ContactPoint& p : log->entries.back().contacts) {
      EXPECT_NEAR(p.point.y, 0.0f, 0.01f);
      EXPECT_NEAR(std::fabs(p.point.x), 0.5f, 0.01f);
      EXPECT_NEAR(std::fabs(p.point.z), 0.5f, 0.01f);
    }
    // The floor as seen from the falling box comes up at the impact speed.
    EXPECT_NEAR(enter.relativeVelocity.y, impact, 0.1f * impact);
    // At rest the floor carries the box's weight: m·g·dt each step.
    const ContactLog::Entry& rest = log->entries.back();
    EXPECT_NEAR(rest.impulse.y, 2.0f * 9.81f * testing::kPhysicsStep, 0.05f * 2.0f * 9.81f * testing::kPhysicsStep);
  }
  EXPECT_EQ(floorLog->Story(), (std::vector<ContactLog::Kind>{ContactLog::kEnter, ContactLog::kStay}));
  const ContactLog::Entry& seenByFloor = *floorLog->First(ContactLog::kEnter);
  EXPECT_EQ(seenByFloor.other, box);
  EXPECT_EQ(seenByFloor.otherBody, body);
  EXPECT_EQ(seenByFloor.otherObject, shell);
  EXPECT_NEAR(seenByFloor.contacts.front().normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(seenByFloor.relativeVelocity.y, -impact, 0.1f * impact);
  EXPECT_LT(floorLog->entries.back().impulse.y, 0.0f);

  // Lifted away, both sides hear the pair end once.
  body->SetPosition({0.0f, 10.0f, 0.0f});
  Steps(1);
  for (ContactLog* log : {bodyLog, shellLog, floorLog}) {
    EXPECT_EQ(log->entries.back().kind, ContactLog::kExit);
    EXPECT_EQ(log->Count(ContactLog::kExit), 1);
  }
  EXPECT_EQ(floorLog->entries.back().other, box);
}

TEST_F(ContactTest, TriggerReportsEnterStayExitToBothSides) {
  GameObject* gate = Box({0.0f, 5.0f, 3.0f}, {2.0f, 2.0f, 0.5f});
  gate->GetComponent<Collider>()->isTrigger = true;
  auto* gateLog = gate->AddComponent<ContactLog>();
  Rigidbody* ball = Ball({0.0f, 5.0f, 0.0f});
  ball->SetUseGravity(false);
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
  ball->SetVelocity({0.0f, 0.0f, 5.0f});
  Steps(60);  // through the gate and 3 m beyond

  const std::vector<ContactLog::Kind> story{ContactLog::kTriggerEnter, ContactLog::kTriggerStay,
                                             ContactLog::kTriggerExit};
  EXPECT_EQ(gateLog->Story(), story);
  EXPECT_EQ(ballLog->Story(), story);
  EXPECT_EQ(gateLog->entries.front().other, ball->GetComponent<Collider>());
  EXPECT_EQ(ballLog->entries.front().other, gate->GetComponent<Collider>());
  // A trigger does not push.
  EXPECT_NEAR(ball->velocity().z, 5.0f, 1e-4f);
  EXPECT_EQ(gateLog->Count(ContactLog::kEnter) + ballLog->Count(ContactLog::kEnter), 0);

  // A trigger riding on a body reports to the collider's object and to the body's object.
  GameObject* carrier = GameObject::Create("Carrier");
  carrier->transform()->SetPosition({10.0f, 5.0f, 0.0f});
  Rigidbody* carrierBody = carrier->AddComponent<Rigidbody>();
  carrierBody->SetUseGravity(false);
  auto* carrierLog = carrier->AddComponent<ContactLog>();
  GameObject* sensor = GameObject::Create("Sensor", carrier->transform());
  sensor->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
  auto* sensorBox = sensor->AddComponent<BoxCollider>();
  sensorBox->isTrigger = true;
  auto* sensorLog = sensor->AddComponent<ContactLog>();
  GameObject* post = Box({10.0f, 5.0f, 6.0f}, {1.0f, 1.0f, 1.0f});
  carrierBody->SetVelocity({0.0f, 0.0f, 4.0f});
  Steps(50);  // 4 m on: the sensor's far face is past the post's near face
  EXPECT_EQ(sensorLog->Count(ContactLog::kTriggerEnter), 1);
  EXPECT_EQ(carrierLog->Count(ContactLog::kTriggerEnter), 1);
  EXPECT_EQ(sensorLog->entries.front().other, post->GetComponent<Collider>());
}

TEST_F(ContactTest, CastsAndOverlapsHonourMasksAndTriggers) {
  // Along +x from the origin: a trigger (layer 0) at 2, a solid on layer 9 at 4, a solid at 6,
  // and on "Ignore Raycast" (layer 2) a solid at 1.
  GameObject* trigger = Box({2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  trigger->GetComponent<Collider>()->isTrigger = true;
  GameObject* nine = Box({4.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 9);
  GameObject* plain = Box({6.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  GameObject* hidden = Box({1.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, 2);
  const uint32_t all = LayerMask::kDefaultRaycastLayers, notNine = all & ~(1u << 9);

  enum Kind { kRay, kLine, kSphere };
  struct Case {
    Kind kind;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    GameObject* expected;
    float distance;
  };
  const Case cases[] = {
      {kRay, all, QueryTriggerInteraction::Collide, false, trigger, 1.5f},
      {kRay, all, QueryTriggerInteraction::Ignore, true, nine, 3.5f},
      {kRay, notNine, QueryTriggerInteraction::Ignore, true, plain, 5.5f},
      {kRay, notNine, QueryTriggerInteraction::UseGlobal, false, plain, 5.5f},
      {kRay, notNine, QueryTriggerInteraction::UseGlobal, true, trigger, 1.5f},
      {kRay, 1u << 5, QueryTriggerInteraction::Collide, true, nullptr, 0.0f},
      {kRay, LayerMask::kEverything, QueryTriggerInteraction::Ignore, true, hidden, 0.9f},
      {kLine, notNine, QueryTriggerInteraction::Ignore, true, nullptr, 0.0f},  // ends at x = 5
      {kLine, all, QueryTriggerInteraction::Ignore, true, nine, 3.5f},
      {kSphere, all, QueryTriggerInteraction::Collide, false, trigger, 1.25f},
      {kSphere, notNine, QueryTriggerInteraction::Ignore, false, plain, 5.25f},
      {kSphere, 1u << 9, QueryTriggerInteraction::Ignore, false, nine, 3.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " mask " << std::hex << c.mask << " triggers "
                                      << static_cast<int>(c.triggers) << " global " << c.globalHitsTriggers);
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit hit;
    bool found = false;
    switch (c.kind) {
      case kRay: found = Physics::Raycast(Vector3::zero, Vector3::right, hit, 100.0f, c.mask, c.triggers); break;
      case kLine: found = Physics::Linecast(Vector3::zero, {5.0f, 0.0f, 0.0f}, hit, c.mask, c.triggers); break;
      case kSphere:
        found = Physics::SphereCast(Vector3::zero, 0.25f, Vector3::right, hit, 100.0f, c.mask, c.triggers);
        break;
    }
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  }

  // Overlaps: a sphere over the trigger and the layer-9 box.
  Physics::SetQueriesHitTriggers(true);
  std::array<Collider*, 8> found{};
  struct Overlap {
    uint32_t mask;
    QueryTriggerInteraction triggers;
    int count;
  };
  const Overlap overlaps[] = {{LayerMask::kEverything, QueryTriggerInteraction::UseGlobal, 2},
                              {LayerMask::kEverything, QueryTriggerInteraction::Ignore, 1},
                              {1u << 0, QueryTriggerInteraction::Collide, 1},
                              {1u << 7, QueryTriggerInteraction::Collide, 0}};
  for (const Overlap& o : overlaps) {
    EXPECT_EQ(Physics::OverlapSphere({3.0f, 0.0f, 0.0f}, 0.8f, found, o.mask, o.triggers), o.count)
        << std::hex << o.mask << " " << static_cast<int>(o.triggers);
  }
  // Never more than the span holds.
  std::array<Collider*, 1> one{};
  EXPECT_EQ(Physics::OverlapSphere({3.0f, 0.0f, 0.0f}, 0.8f, one), 1);
}

TEST_F(ContactTest, RaysMeetTheFacesOfAWideSlabAndOfATurnedBoxExactly) {
  // A slab 3 km wide, the size of a proving ground's pad, and a box turned and lifted: rays
  // land on their faces to a tenth of a millimetre wherever they start, as wheel rays must.
  Box({0.0f, -0.5f, 0.0f}, {3000.0f, 1.0f, 3000.0f});
  GameObject* turned = Box({0.0f, 5.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  turned->transform()->SetRotation(Quaternion::AngleAxis(30.0f, Vector3::forward));
  const Vector3 starts[] = {{0.0f, 0.65f, 0.0f}, {1.05f, 0.3f, 2.9f}, {-700.0f, 2.0f, 1200.0f}, {1499.0f, 0.1f, -1499.0f}};
  for (const Vector3& start : starts) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(start, Vector3::down, hit, 10.0f)) << start.x << " " << start.z;
    EXPECT_NEAR(hit.distance, start.y, 1e-4f) << start.x << " " << start.z;
    EXPECT_NEAR(Vector3::Dot(hit.normal, Vector3::up), 1.0f, 1e-6f);
  }
  // Down onto the turned box's upper face: its normal is the box's up, 30° over.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::down, hit, 20.0f));
  const Vector3 faceUp = turned->transform()->up();
  EXPECT_NEAR(Vector3::Dot(hit.normal, faceUp), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(hit.point - Vector3(0.0f, 5.0f, 0.0f), faceUp), 1.0f, 1e-4f);
  // A ray that starts inside a box does not meet it: it goes on to the slab.
  ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down, hit, 20.0f));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace cw
