/*
 * Moves a walking character by simulated keys and by WalkTo, then checks where it ends up and what
 * status it reports. Keys go to the shared InputSystem keyboard and steer relative to the walker's
 * view; WalkTo takes a goal, a stopping distance and a callback for the outcome. Physics advances
 * in 0.02 s steps, so 50 steps are one second of walking.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/services/WalkerTestSupport.h"

namespace cw {
namespace {

using testing::WalkerTest;

class ThirdPersonCharacterTest : public WalkerTest {
 protected:
  // The keyboard is shared, so a key still held would carry over into the next test.
  ~ThirdPersonCharacterTest() override { InputSystem::current().keyboard().ReleaseAll(); }
  void Key(const char* name, bool down) {
    InputSystem::current().keyboard().SetKey(name, down);
  }
};

TEST_F(ThirdPersonCharacterTest, KeysWalkAndRunAlongTheViewAndTheLimbsSwing) {
  // The view looks along +x: W walks that way, and the body turns to face it.
  GameObject* view = GameObject::Create("View");
  view->transform()->SetRotation(Quaternion::AboutUp(90.0f));
  walker->view = view->transform();
  GameObject* leg = GameObject::Create("LeftLeg", walker->transform());
  walker->leftLeg = leg->transform();
  // The walker is created 0.05 m above the floor; these steps let it settle first.
  Steps(10);

  Key("w", true);
  Steps(100);  // 2 s
  EXPECT_NEAR(At().x, 2.0f * walker->walkSpeed, 0.25f);
  EXPECT_NEAR(At().z, 0.0f, 0.05f);
  EXPECT_NEAR(walker->transform()->forward().x, 1.0f, 1e-3f);
  EXPECT_NEAR(walker->speed(), walker->walkSpeed, 0.05f);
  EXPECT_FALSE(walker->isRunning());
  float swing = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    // A swinging leg keeps passing through its rest pose, so a single sample could read near 0;
    // the largest angle of 30 steps is kept.
    swing = std::max(swing, std::fabs(Quaternion::Angle(leg->transform()->localRotation(), Quaternion::identity)));
  }
  EXPECT_GT(swing, 15.0f);

  Key("shift", true);
  const float x = At().x;
  Steps(50);
  EXPECT_TRUE(walker->isRunning());
  // 50 steps last 1 s, so the distance covered equals the run speed.
  EXPECT_NEAR(At().x - x, walker->runSpeed, 0.3f);

  Key("w", false);
  Key("shift", false);
  Key("a", true);  // left of a view along +x is +z
  const Vector3 before = At();
  Steps(50);
  EXPECT_GT(At().z - before.z, 0.7f);
  Key("a", false);
  Steps(60);
  EXPECT_FLOAT_EQ(walker->speed(), 0.0f);
  EXPECT_LT(Quaternion::Angle(leg->transform()->localRotation(), Quaternion::identity), 1.0f);
}

TEST_F(ThirdPersonCharacterTest, WalksToAPointAndRoundAWallInTheWay) {
  Steps(5);
  WalkStatus result = WalkStatus::Idle;
  walker->WalkTo({0.0f, 0.0f, 6.0f}, 0.5f, [&](WalkStatus s) { result = s; });
  Steps(300);
  EXPECT_EQ(result, WalkStatus::Arrived);
  // It stops 0.5 m short of the goal: 6 - 0.5 = 5.5.
  EXPECT_NEAR(At().z, 5.5f, 0.2f);

  // A wall 4 m wide across the way: it steps aside and gets round.
  Block(0.0f, 9.0f, 4.0f, 0.5f, 2.0f);
  // Reset so that the Arrived of the first walk cannot pass for the second one's result.
  result = WalkStatus::Idle;
  walker->WalkTo({0.0f, 0.0f, 13.0f}, 0.5f, [&](WalkStatus s) { result = s; });
  Steps(1500);
  EXPECT_EQ(result, WalkStatus::Arrived);
  EXPECT_GT(At().z, 12.4f);
}

TEST_F(ThirdPersonCharacterTest, ShutInItGivesUpAndSaysSo) {
  // Walls all round, 2 m high.
  Block(0.0f, 2.0f, 6.0f, 0.5f, 2.0f);
  // Block takes the near face, so this wall fills z from -2.5 to -2 and meets the side walls,
  // which run from -2 to 2.
  Block(0.0f, -2.5f, 6.0f, 0.5f, 2.0f);
  Block(-2.5f, -2.0f, 0.5f, 4.0f, 2.0f);
  Block(2.5f, -2.0f, 0.5f, 4.0f, 2.0f);
  Steps(5);
  WalkStatus result = WalkStatus::Idle;
  walker->WalkTo({0.0f, 0.0f, 20.0f}, 0.5f, [&](WalkStatus s) { result = s; });
  Steps(3000);
  EXPECT_EQ(result, WalkStatus::Stuck);
  EXPECT_EQ(walker->walkStatus(), WalkStatus::Stuck);
  EXPECT_LT(At().z, 2.0f);
}

}  // namespace
}  // namespace cw
