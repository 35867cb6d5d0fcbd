/*
 * Drives an Animator frame by frame on a small door rig and checks the state it reports and the
 * local pose it gives the leaf. The fixture joins three states by transitions on one bool; the
 * tests set a bool, run frames and read the pose back. A frame is run before a parameter changes,
 * so the animator is already in its first state. The last test clones the rig and checks that the
 * two move separately.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/services/Animator.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace cw {
namespace {

using testing::EngineTest;

// A door leaf on a hinge: closed at 0°, open at -90° about the vertical, in 1 s either way.
class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    GameObject* hinge = GameObject::Create("Hinge", coach->transform());
    // The leaf must be set before the first Clip call, which stores this pointer in its track.
    leaf = hinge->transform();
    animator = coach->AddComponent<Animator>();
    const Quaternion shut = Quaternion::identity, open = Quaternion::AboutUp(-90.0f);
    animator->AddBool("OpenVanDoor");
    const int closed = animator->AddState("Closed", Clip({{0.0f, {}, shut}}));
    const int opening = animator->AddState("Opening", Clip({{0.0f, {}, shut}, {1.0f, {}, open}}));
    const int closing = animator->AddState("Closing", Clip({{0.0f, {}, open}, {1.0f, {}, shut}}));
    animator->AddTransition(closed, opening, "OpenVanDoor", true);
    animator->AddTransition(opening, closing, "OpenVanDoor", false, 0.2f);
    // No transition leads back to Closed, so a door that has shut again rests at the end of
    // Closing and reopens from there.
    animator->AddTransition(closing, opening, "OpenVanDoor", true, 0.2f);
  }

  AnimatorClip Clip(std::vector<AnimatorKey> keys, bool loop = false) {
    AnimatorClip clip;
    clip.loop = loop;
    clip.tracks.push_back({leaf, std::move(keys)});
    return clip;
  }
  float Yaw() const {
    // Maps angles above 180° to negative ones, so a fully open door read as 270° gives 270 - 360 =
    // -90.
    float yaw = leaf->localEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
  }

  GameObject* coach = GameObject::Create("Coach");
  Transform* leaf = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ABoolOpensTheDoorOverItsClipAndClosesItAgain) {
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Closed");
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);

  animator->SetBool("OpenVanDoor", true);
  Run(0.5f);
  EXPECT_EQ(animator->currentStateName(), "Opening");
  // Half of the 1 s clip gives half of -90°. At 60 frames a second the door turns 1.5° a frame, so
  // the tolerance allows about one frame.
  EXPECT_NEAR(Yaw(), -45.0f, 2.0f);
  Run(1.0f);
  EXPECT_NEAR(Yaw(), -90.0f, 1e-2f);  // held at the clip's end

  animator->SetBool("OpenVanDoor", false);
  Run(1.5f);
  EXPECT_EQ(animator->currentStateName(), "Closing");
  EXPECT_NEAR(Yaw(), 0.0f, 1e-2f);
}

TEST_F(AnimatorTest, TurningBackHalfWayBlendsFromWhereTheDoorIsWithoutAJump) {
  Frames(1);
  animator->SetBool("OpenVanDoor", true);
  Run(0.5f);
  // About -45°. Starting Closing without a blend would jump to its first key at -90°, far outside
  // the 10° allowed below.
  const float halfway = Yaw();
  animator->SetBool("OpenVanDoor", false);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Closing");
  EXPECT_TRUE(animator->isBlending());
  // The closing clip starts fully open; the blend starts at the half-open pose instead.
  EXPECT_NEAR(Yaw(), halfway, 10.0f);
  Run(1.2f);
  EXPECT_FALSE(animator->isBlending());
  EXPECT_NEAR(Yaw(), 0.0f, 1e-2f);
}

TEST_F(AnimatorTest, LoopingClipsRepeatAndUnknownNamesChangeNothing) {
  // A leg swinging forward and back once a second, from any state while "MakeWalk" holds.
  animator->AddBool("MakeWalk");
  const int walk = animator->AddState(
      "Walk", Clip({{0.0f, {}, Quaternion::identity}, {0.5f, {0, 0.5f, 0}, Quaternion::identity},
                    {1.0f, {}, Quaternion::identity}},
                   true));
  animator->AddTransition(-1, walk, "MakeWalk", true);
  Frames(1);
  animator->SetBool("MakeWalk", true);
  Run(2.25f);
  EXPECT_EQ(animator->currentState(), walk);
  // 2.25 s wraps to 0.25 s, halfway to the key at 0.5 m. If the any-state transition restarted
  // Walk each frame, y would stay near 0.
  EXPECT_NEAR(leaf->localPosition().y, 0.25f, 0.03f);  // a quarter into its third second

  animator->SetBool("NoSuchThing", true);
  EXPECT_TRUE(log.Contains("Animator on Coach has no parameter NoSuchThing"));
  EXPECT_FALSE(animator->GetBool("NoSuchThing"));
  animator->Play("Nowhere");
  EXPECT_TRUE(log.Contains("Animator on Coach has no state Nowhere"));
  EXPECT_EQ(animator->currentState(), walk);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnLeaf) {
  Frames(1);
  GameObject* copy = Instantiate(coach);
  Animator* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  Frames(1);
  copied->SetBool("OpenVanDoor", true);
  Run(1.2f);
  // The copy's track has to point at the copy's own leaf; if it still held the original pointer,
  // this door would have turned instead.
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
  float yaw = copy->transform()->GetChild(0)->localEulerAngles().y;
  EXPECT_NEAR(yaw > 180.0f ? yaw - 360.0f : yaw, -90.0f, 1e-2f);
}

}  // namespace
}  // namespace cw
