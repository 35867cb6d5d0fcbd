#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/services/ThirdPersonCharacter.h"
#include "tests/app/GameRunTest.h"

namespace cw::app {
namespace {

// Hides the walking player when it walks in, as the story's boarding trigger does.
class HidesThePlayer final : public Component {
  CW_COMPONENT(HidesThePlayer)

 public:
  void OnTriggerEnter(Collider& other) override {
    if (other.CompareTag("Player")) GameObject::Find("CityPlayerBox")->SetActive(false);
  }
};

class WalkCommandsTest : public testing::GameRunTest {
 protected:
  static bool Command(ScriptContext& context, const std::string& text, std::string& seen) {
    ScriptLine line{"test", 1, text, {}};
    EXPECT_TRUE(SplitWords(text, line.words));
    const ScriptCommand* command = ScriptCommands::Find(line.words[0]);
    EXPECT_NE(command, nullptr) << line.words[0];
    seen.clear();
    return command && (*command)(context, line, seen);
  }
  static GameObject* Volume(std::string_view name, const Vector3& at, const Vector3& size, bool trigger) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
  }
};

// The story's sidewalk beside the waiting coach: the player steps off the kerb into the road
// and walks into a trigger at the coach's door, and round a wall to a post.
TEST_F(WalkCommandsTest, WalksTheStoryPlayerIntoATriggerAndUpToAnObjectOrSaysWhyNot) {
  Game game(options);
  ScriptContext context(game);
  ASSERT_TRUE(game.Start());
  std::string seen;
  game.engine().LoadSceneNow(5);
  context.RunFrames(1);
  EXPECT_FALSE(Command(context, "walk-to City_Vehicle_Part[0]", seen));
  EXPECT_EQ(seen, "no walking player is shown");

  GameObject* box = game.engine().FindByName("CityPlayerBox");
  ASSERT_NE(box, nullptr);
  box->SetActive(true);
  context.RunFrames(30);
  GameObject* skeleton = game.engine().FindByName("CityPlayerSkeleton");
  EXPECT_EQ(skeleton->tag(), "Player");
  const Vector3 start = skeleton->transform()->position();
  EXPECT_NEAR(start.y, 0.15f, 0.05f);  // on the sidewalk

  EXPECT_FALSE(Command(context, "walk-to Nowhere", seen));
  EXPECT_EQ(seen, "no object named 'Nowhere'");
  Volume("OutOfTheWorld", {5000.0f, 0.0f, 5000.0f}, {1.0f, 1.0f, 1.0f}, false);
  EXPECT_FALSE(Command(context, "walk-to OutOfTheWorld", seen));
  EXPECT_EQ(seen, "'OutOfTheWorld' is not over the ground");

  // A post 12 m along the sidewalk behind a wall across it.
  Volume("Wall", start + Vector3(0.0f, 1.0f, 6.0f), {3.0f, 2.0f, 0.4f}, false);
  Volume("Post", start + Vector3(0.0f, 1.0f, 12.0f), {0.3f, 2.0f, 0.3f}, false);
  ASSERT_TRUE(Command(context, "walk-to Post", seen)) << seen;
  EXPECT_NEAR(skeleton->transform()->position().z, start.z + 12.0f, 1.0f);

  // Shut in a pen: stuck, and said so.
  const Vector3 here = skeleton->transform()->position();
  Volume("PenNorth", here + Vector3(0.0f, 1.0f, 1.5f), {3.4f, 2.0f, 0.3f}, false);
  Volume("PenSouth", here + Vector3(0.0f, 1.0f, -1.5f), {3.4f, 2.0f, 0.3f}, false);
  Volume("PenEast", here + Vector3(1.5f, 1.0f, 0.0f), {0.3f, 2.0f, 3.4f}, false);
  Volume("PenWest", here + Vector3(-1.5f, 1.0f, 0.0f), {0.3f, 2.0f, 3.4f}, false);
  EXPECT_FALSE(Command(context, "walk-to City_Vehicle_Part[0]", seen));
  EXPECT_EQ(seen.rfind("cannot get to 'City_Vehicle_Part[0]': stuck", 0), 0u) << seen;
  for (const char* wall : {"PenNorth", "PenSouth", "PenEast", "PenWest"}) {
    Object::Destroy(game.engine().FindByName(wall));
  }
  context.RunFrames(1);

  // Across the road behind the coach, which stands in the way: round it.
  GameObject* beyond = Volume("AcrossTheRoad", {-153.0f, 0.5f, -20.0f}, {0.3f, 1.0f, 0.3f}, false);
  ASSERT_TRUE(Command(context, "walk-to AcrossTheRoad", seen)) << seen;
  EXPECT_LT(Vector3::Distance(skeleton->transform()->position(), beyond->transform()->position()), 1.5f);

  // Back to the coach's front door, off the kerb: the trigger there takes the player over.
  GameObject* door = Volume("CoachDoor", start + Vector3(-3.3f, 1.0f, 1.0f), {1.2f, 2.0f, 1.6f}, true);
  door->AddComponent<HidesThePlayer>();
  ASSERT_TRUE(Command(context, "walk-to CoachDoor", seen)) << seen;
  EXPECT_FALSE(box->activeSelf());
}

}  // namespace
}  // namespace cw::app
