// A passenger as the story's stops use one: a simple body that stands until "MakeWalk" and then
// walks its path with swinging legs, looking along the way.

#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/PersonBody.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Animator.h"
#include "engine/services/PathTween.h"

namespace cw {
namespace {

TEST(PersonBodyTest, APassengerStandsThenWalksItsPathSwingingItsLegs) {
  Debug::SetStderrEnabled(false);
  {
    Engine engine;
    GameObject* passenger = GameObject::Create("Passenger");
    const content::PersonBody body = content::BuildPersonBody(*passenger);
    Animator* animator = content::AddWalkAnimator(*passenger, body);
    auto run = [&](float seconds) {
      float most = 0.0f;
      for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
        engine.Frame(1.0f / 60.0f);
        most = std::max(most, Quaternion::Angle(body.leftLeg->localRotation(), Quaternion::identity));
      }
      return most;
    };
    EXPECT_LT(run(1.0f), 0.01f);
    EXPECT_EQ(animator->currentStateName(), "Stand");

    animator->SetBool("MakeWalk", true);
    const std::vector<Vector3> path{{0, 0, 0}, {4, 0, 0}, {4, 0, 3}};
    PathTween* tween = PathTween::Play(*passenger->transform(), path, 5.0f);
    tween->lookAhead = 0.05f;
    tween->lookUpright = true;
    EXPECT_GT(run(2.0f), 20.0f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_NEAR(passenger->transform()->position().x, 2.8f, 0.1f);  // 2.8 m of 7 m at 2 s of 5
    EXPECT_NEAR(passenger->transform()->forward().x, 1.0f, 1e-3f);
    run(3.2f);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_NEAR(passenger->transform()->position().z, 3.0f, 1e-3f);
  }
  Debug::SetStderrEnabled(true);
}

}  // namespace
}  // namespace cw
