#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/services/WalkerTestSupport.h"

namespace cw {
namespace {

using testing::ContactLog;
using testing::WalkerTest;

class CharacterControllerTest : public WalkerTest {
 protected:
  // Moves at `perSecond` for a number of 0.02 s frames, falling under gravity off the ground.
  void Push(int frames, const Vector3& perSecond) {
    const float dt = testing::kPhysicsStep;
    for (int i = 0; i < frames; ++i) {
      fall = controller->isGrounded() ? 0.0f : fall + 9.81f * dt;
      controller->Move(perSecond * dt + Vector3(0.0f, -fall * dt, 0.0f));
      Steps(1);
    }
  }
  float fall = 0.0f;
  CharacterControllerTest() { walker->SetEnabled(false); }
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndWalksUpAStepButNotAWall) {
  Push(10, Vector3::zero);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(At().y, controller->skinWidth, 0.01f);

  // A kerb 0.3 m high at z = 2: walked up, the feet on top.
  Block(0.0f, 2.0f, 6.0f, 4.0f, 0.3f);
  Push(100, {0.0f, 0.0f, 2.0f});  // 4 m
  EXPECT_GT(At().z, 3.8f);
  EXPECT_NEAR(At().y, 0.3f + controller->skinWidth, 0.02f);
  EXPECT_TRUE(controller->isGrounded());

  // A wall 1 m high beyond the kerb (its face at z = 5.5): stopped at the face.
  Block(0.0f, 5.5f, 6.0f, 1.0f, 1.3f);
  Push(100, {0.0f, 0.0f, 2.0f});
  EXPECT_NEAR(At().z, 5.5f - controller->radius - controller->skinWidth, 0.03f);
  EXPECT_NE(controller->collisionFlags() & kCollidedSides, 0);

  // Pushed obliquely into it, it slides along the face.
  const float x = At().x;
  Push(50, {2.0f, 0.0f, 2.0f});
  EXPECT_NEAR(At().x - x, 2.0f, 0.1f);
  EXPECT_NEAR(At().z, 5.5f - controller->radius - controller->skinWidth, 0.03f);
}

// A ramp rising along +z from z = 2, its top face tilted by `degrees`.
GameObject* Ramp(float degrees) {
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->transform()->SetRotation(Quaternion::Euler(-degrees, 0.0f, 0.0f));
  // A slab 20 m long whose top surface passes through (0, 0, 2) going up.
  const Vector3 along = ramp->transform()->rotation() * Vector3::forward;
  const Vector3 up = ramp->transform()->rotation() * Vector3::up;
  ramp->transform()->SetPosition(Vector3(0.0f, 0.0f, 2.0f) + along * 10.0f - up * 0.5f);
  ramp->AddComponent<BoxCollider>()->size = {6.0f, 1.0f, 20.0f};
  return ramp;
}

TEST_F(CharacterControllerTest, ClimbsAGentleSlopeButTakesASteepOneForAWall) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20.0f, true}, Case{60.0f, false}}) {
    SCOPED_TRACE(c.degrees);
    GameObject* ramp = Ramp(c.degrees);
    controller->Teleport({0.0f, 0.05f, 0.0f});
    Push(10, Vector3::zero);
    Push(150, {0.0f, 0.0f, 2.0f});  // 6 m
    if (c.climbs) {
      EXPECT_GT(At().z, 5.6f);
      EXPECT_NEAR(At().y, (At().z - 2.0f) * std::tan(c.degrees * Mathf::Deg2Rad), 0.15f);
      EXPECT_TRUE(controller->isGrounded());
    } else {
      EXPECT_LT(At().z, 2.3f);
      EXPECT_LT(At().y, 0.45f);
    }
    Object::Destroy(ramp);
    Steps(1);
  }
}

TEST_F(CharacterControllerTest, WalksOffALedgeAndFallsToTheGround) {
  Block(0.0f, -1.0f, 4.0f, 3.0f, 1.0f);
  controller->Teleport({0.0f, 1.05f, 0.0f});
  Push(10, Vector3::zero);
  EXPECT_NEAR(At().y, 1.0f + controller->skinWidth, 0.02f);
  Push(100, {0.0f, 0.0f, 1.5f});  // off the edge at z = 2 and down 1 m
  EXPECT_GT(At().z, 2.5f);
  EXPECT_NEAR(At().y, controller->skinWidth, 0.02f);
  EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, TriggersSeeItByItsTag) {
  GameObject* gate = Box({0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 1.0f});
  gate->GetComponent<Collider>()->isTrigger = true;
  auto* log = gate->AddComponent<ContactLog>();
  Push(100, {0.0f, 0.0f, 2.0f});
  EXPECT_GT(At().z, 3.8f);  // a trigger does not stop it
  ASSERT_EQ(log->Count(ContactLog::kTriggerEnter), 1);
  EXPECT_TRUE(log->First(ContactLog::kTriggerEnter)->other->CompareTag("Player"));
}

}  // namespace
}  // namespace cw
