// The garage's showroom view as a screen over the turntable uses it: switched on it starts
// from where the garage's camera stands (no jump), a drag on its area swings the camera round
// the coach, smoothly even while the game is paused, and switched off it stays where it is.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "game/cameras/DVS_ShowroomCamera.h"
#include "game/cameras/DVS_UI_ShowroomCameraDrag.h"
#include "game/flow/SceneFlow.h"
#include "tests/app/GameRunTest.h"

namespace cw::app::testing {
namespace {

class GarageShowroomTest : public GameRunTest {};

TEST_F(GarageShowroomTest, SwitchedOnItStartsWhereTheCameraStandsAndADragSwingsItRoundWhilePaused) {
  options.scene = std::string(flow::kGarageScene);
  Game game(options);
  ASSERT_TRUE(game.Start());
  for (int i = 0; i < 10; ++i) game.Frame();
  auto* showroom = FindObjectOfType<DVS_ShowroomCamera>(true);
  auto* dragArea = FindObjectOfType<DVS_UI_ShowroomCameraDrag>(true);
  ASSERT_NE(showroom, nullptr);
  ASSERT_NE(dragArea, nullptr);
  GameObject* area = dragArea->gameObject();
  EXPECT_EQ(area->name(), "ShowroomDrag");
  EXPECT_FALSE(showroom->enabled());
  EXPECT_FALSE(area->activeSelf());
  Transform* eye = showroom->transform();
  const Vector3 standing = eye->position();

  showroom->SetEnabled(true);
  area->SetActive(true);
  for (int i = 0; i < 30; ++i) game.Frame();
  EXPECT_LT((eye->position() - standing).magnitude(), 0.01f);
  const Vector3 target = showroom->target->position();
  EXPECT_NEAR((eye->position() - target).magnitude(), showroom->distance, 0.01f);

  Time::SetTimeScale(0.0f);
  PointerEventData drag;
  drag.delta = Vector2(-200.0f, 0.0f);  // 40 degrees round
  dragArea->OnDrag(drag);
  game.Frame();
  const float oneFrame = (eye->position() - standing).magnitude();
  EXPECT_GT(oneFrame, 0.5f);
  EXPECT_LT(oneFrame, 5.0f) << "eased, not jumped";
  for (int i = 0; i < 90; ++i) game.Frame();
  const float swung = (eye->position() - standing).magnitude();
  // The chord of 40 degrees round the circle the camera rides at its pitch.
  const float radius = showroom->distance * std::cos(showroom->orbitY * 3.14159265f / 180.0f);
  EXPECT_NEAR(swung, 2.0f * radius * std::sin(20.0f * 3.14159265f / 180.0f), 0.05f);
  EXPECT_NEAR((eye->position() - target).magnitude(), showroom->distance, 0.05f);
  Time::SetTimeScale(1.0f);

  showroom->SetEnabled(false);
  area->SetActive(false);
  const Vector3 left = eye->position();
  for (int i = 0; i < 10; ++i) game.Frame();
  EXPECT_EQ(eye->position(), left);
}

}  // namespace
}  // namespace cw::app::testing
