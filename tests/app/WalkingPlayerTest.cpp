// The story's walking player on a plain floor: the on-foot stick walks it, pushed to the rim it
// runs, and its camera keeps behind it, drawing in before a wall.

#include <gtest/gtest.h>

#include "content/scenes/WalkingPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/services/ThirdPersonCamera.h"
#include "engine/services/ThirdPersonCharacter.h"
#include "engine/services/TouchJoystick.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace cw {
namespace {

class WalkingPlayerTest : public ::testing::Test {
 protected:
  WalkingPlayerTest() {
    Debug::SetStderrEnabled(false);
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
    player = content::BuildWalkingPlayer({0.0f, 0.05f, 0.0f}, 0.0f);
    Run(0.5f);
  }
  ~WalkingPlayerTest() override { Debug::SetStderrEnabled(true); }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Frame(1.0f / 60.0f);
  }
  Vector3 Foot() const { return player.skeleton->transform()->position(); }

  Engine engine;
  content::WalkingPlayer player;
};

TEST_F(WalkingPlayerTest, TheStickWalksAndRunsAndTheCameraFollowsBehind) {
  ASSERT_EQ(player.skeleton->tag(), "Player");
  ASSERT_TRUE(player.joystick->isActiveAndEnabled());
  const Vector3 camera = player.camera->transform()->position();
  EXPECT_NEAR(camera.z, -player.camera->distance, 0.5f);  // behind, facing +z like the player
  EXPECT_GT(camera.y, 2.0f);

  EventSystem& events = EventSystem::current();
  RectTransform* area = player.joystick->area.get();
  const Vector2 centre = area->screenCenter();
  const float radius = area->screenRect().width * 0.5f;
  events.PointerDown(0, centre + Vector2(0.0f, radius * 0.6f));
  Run(2.0f);
  EXPECT_NEAR(player.joystick->value().y, 0.6f, 1e-3f);
  EXPECT_FALSE(player.character->isRunning());
  EXPECT_NEAR(Foot().z, 2.0f * 0.6f * player.character->walkSpeed, 0.3f);

  events.PointerMove(0, centre + Vector2(0.0f, radius * 2.0f));
  const float z = Foot().z;
  Run(1.0f);
  EXPECT_TRUE(player.character->isRunning());
  EXPECT_NEAR(Foot().z - z, player.character->runSpeed, 0.4f);
  events.PointerUp(0, centre);
  Run(0.5f);
  EXPECT_FLOAT_EQ(player.character->speed(), 0.0f);

  // A drag across the screen turns the camera round the player standing there.
  const Vector2 middle(Screen::width() * 0.6f, Screen::height() * 0.5f);
  events.PointerDown(1, middle);
  const Vector2 across(Screen::width() * 0.375f, 0.0f);  // 90 degrees' worth
  for (int i = 1; i <= 10; ++i) events.PointerMove(1, middle + across * (0.1f * static_cast<float>(i)));
  events.PointerUp(1, middle + across);
  Run(1.5f);
  const Vector3 round = player.camera->transform()->position() - Foot();
  EXPECT_LT(round.x, -player.camera->distance * 0.6f);  // turned 90 degrees: now off to the left
  Run(1.0f);
  EXPECT_LT(player.camera->transform()->position().x - Foot().x, -player.camera->distance * 0.6f);  // and stays
  player.camera->Snap();

  // The camera stays the set distance behind; a wall just behind the player pulls it in.
  const Vector3 foot = Foot();
  EXPECT_NEAR(player.camera->transform()->position().z, foot.z - player.camera->distance, 0.5f);
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition(foot + Vector3(0.0f, 2.0f, -2.0f));
  wall->AddComponent<BoxCollider>()->size = {10.0f, 6.0f, 0.4f};
  Run(1.0f);
  EXPECT_GT(player.camera->transform()->position().z, foot.z - 2.0f);
}

}  // namespace
}  // namespace cw
