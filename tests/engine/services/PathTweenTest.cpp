/*
 * Plays PathTween over short point lists and compares position, facing and completion with times
 * worked out by hand. The tests start a tween with Play on an object's transform, advance frames
 * and read that transform. Progress follows distance along the summed segments, so a bend is
 * reached according to its distance and not its index in the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/services/PathTween.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace cw {
namespace {

using testing::EngineTest;

class PathTweenTest : public EngineTest {
 protected:
  GameObject* walker = GameObject::Create("Walker");
};

// Three points, 3 m then 1 m: at constant speed over the 4 m the bend is passed at 3.75 s of 5.
TEST_F(PathTweenTest, WalksTheSummedLengthAtConstantSpeedAndCompletesOnce) {
  const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 3}, {1, 0, 3}};
  PathTween* tween = PathTween::Play(*walker->transform(), points, 5.0f);
  int completions = 0;
  tween->onComplete.Add([&] { ++completions; });
  EXPECT_FLOAT_EQ(tween->pathLength(), 4.0f);

  const float dt = 0.05f;
  struct Case {
    int frames;  // total frames run so far
    Vector3 at;
  };
  // The speed is 4 m / 5 s = 0.8 m/s. 75 frames are 3.75 s and 3 m, just at the bend; 90 frames
  // are 4.5 s and 3.6 m, which is 0.6 m into the second leg.
  const Case cases[] = {{25, {0, 0, 1.0f}}, {50, {0, 0, 2.0f}}, {75, {0, 0, 3.0f}}, {90, {0.6f, 0, 3.0f}}};
  int run = 0;
  for (const Case& c : cases) {
    Frames(c.frames - run, dt);
    run = c.frames;
    const Vector3 p = walker->transform()->position();
    EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.frames;
    EXPECT_NEAR(p.z, c.at.z, 1e-3f) << c.frames;
    EXPECT_EQ(completions, 0);
  }
  Frames(10, dt);  // 5 s
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween->isComplete());
  EXPECT_NEAR(walker->transform()->position().x, 1.0f, 1e-4f);
  Frames(20, dt);
  EXPECT_EQ(completions, 1);
}

TEST_F(PathTweenTest, LooksAlongThePathAheadAndKeepsUprightWhenAsked) {
  // Up a ramp and then to the right: 5 % ahead of the start still lies on the ramp.
  const std::vector<Vector3> points{{0, 0, 0}, {0, 2, 10}, {10, 2, 10}};
  PathTween* tween = PathTween::Play(*walker->transform(), points, 4.0f);
  tween->lookAhead = 0.05f;
  Frames(1, 0.01f);
  Vector3 forward = walker->transform()->forward();
  // The ramp rises 2 m over 10 m, so its direction is about (0, 0.2, 0.98).
  EXPECT_GT(forward.z, 0.9f);
  EXPECT_GT(forward.y, 0.1f);

  // Upright drops the vertical part of the direction, leaving pure +z while still on the ramp.
  tween->lookUpright = true;
  Frames(1, 0.01f);
  forward = walker->transform()->forward();
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 1.0f, 1e-3f);

  // 2.33 s of 4 s is about 11.8 m, some 1.6 m into the leg along +x.
  Frames(7, 0.33f);  // 2.33 s: past the bend (10.2 m of 20.2 m)
  EXPECT_NEAR(walker->transform()->forward().x, 1.0f, 1e-3f);
}

TEST_F(PathTweenTest, StandsStillWhileFrozenOrInactiveAndGoesOnAfterwards) {
  const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 10}};
  PathTween::Play(*walker->transform(), points, 10.0f);
  Frames(60);  // 1 s
  const float z = walker->transform()->position().z;
  EXPECT_NEAR(z, 1.0f, 0.02f);

  Time::SetTimeScale(0.0f);
  Frames(60);
  // Frames still run at time scale 0 but add no scaled time, so the position stays exactly equal.
  EXPECT_FLOAT_EQ(walker->transform()->position().z, z);
  Time::SetTimeScale(1.0f);

  walker->SetActive(false);
  Frames(60);
  walker->SetActive(true);
  EXPECT_FLOAT_EQ(walker->transform()->position().z, z);
  Frames(60);
  // 2 m and not 3 m: the second spent inactive does not count towards the tween's progress.
  EXPECT_NEAR(walker->transform()->position().z, 2.0f, 0.03f);
}

TEST_F(PathTweenTest, OnePointOrNoneEndsAtOnceWithoutMoving) {
  const std::vector<Vector3> one{{2, 0, 2}};
  PathTween* tween = PathTween::Play(*walker->transform(), one, 3.0f);
  Frames(1);
  // The walker began at the origin, so a single point still places it there.
  EXPECT_NEAR(walker->transform()->position().x, 2.0f, 1e-5f);
  Frames(200);
  EXPECT_TRUE(tween->isComplete());

  GameObject* idle = GameObject::Create("Idle");
  // With no points the tween is not playing and the transform is left alone.
  PathTween* none = PathTween::Play(*idle->transform(), std::span<const Vector3>{}, 3.0f);
  Frames(10);
  EXPECT_FALSE(none->isPlaying());
  EXPECT_EQ(idle->transform()->position(), Vector3::zero);
}

}  // namespace
}  // namespace cw
