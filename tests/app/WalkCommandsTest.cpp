#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "content/scenes/WalkingPlayer.h"
#include "content/vehicle/Coaches.h"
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

// A street on the proving ground: a coach parked in the road beside a sidewalk 0.15 m high.
// The player steps off the kerb, walks round a wall and round the coach, and into a trigger at
// the coach's door.
TEST_F(WalkCommandsTest, WalksThePlayerIntoATriggerAndUpToAnObjectOrSaysWhyNot) {
  Game game(options);
  ScriptContext context(game);
  ASSERT_TRUE(game.Start());
  std::string seen;
  game.engine().LoadSceneNow("ProvingGround");
  context.RunFrames(1);
  const Vector3 kerb(-600.0f, 0.0f, -1300.0f);  // the sidewalk's road edge, running along z
  Volume("Sidewalk", kerb + Vector3(2.0f, 0.075f, 0.0f), {4.0f, 0.15f, 60.0f}, false);
  GameObject* coach = Instantiate(content::VehicleTemplate(content::VehicleKind::CityBus),
                                  kerb + Vector3(-2.5f, 0.0f, 0.0f), Quaternion::identity);
  coach->SetName("ParkedCoach");
  context.RunFrames(60);
  EXPECT_FALSE(Command(context, "walk-to ParkedCoach", seen));
  EXPECT_EQ(seen, "no walking player is shown");

  const content::WalkingPlayer player = content::BuildWalkingPlayer(kerb + Vector3(2.0f, 0.3f, 4.0f), -90.0f);
  context.RunFrames(30);
  GameObject* skeleton = player.skeleton;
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
  EXPECT_FALSE(Command(context, "walk-to ParkedCoach", seen));
  EXPECT_EQ(seen.rfind("cannot get to 'ParkedCoach'", 0), 0u) << seen;
  for (const char* wall : {"PenNorth", "PenSouth", "PenEast", "PenWest"}) {
    Object::Destroy(game.engine().FindByName(wall));
  }
  context.RunFrames(1);

  // Across the road behind the coach, which stands in the way: round it.
  GameObject* beyond = Volume("AcrossTheRoad", kerb + Vector3(-7.0f, 0.5f, 0.0f), {0.3f, 1.0f, 0.3f}, false);
  ASSERT_TRUE(Command(context, "walk-to AcrossTheRoad", seen)) << seen;
  EXPECT_LT(Vector3::Distance(skeleton->transform()->position(), beyond->transform()->position()), 1.5f);

  // A solid object: up to its side.
  ASSERT_TRUE(Command(context, "walk-to ParkedCoach", seen)) << seen;

  // Back round to the coach's front door: the trigger there takes the player over.
  GameObject* door = Volume("CoachDoor", kerb + Vector3(-0.6f, 1.0f, 5.0f), {1.2f, 2.0f, 1.6f}, true);
  door->AddComponent<HidesThePlayer>();
  ASSERT_TRUE(Command(context, "walk-to CoachDoor", seen)) << seen;
  EXPECT_FALSE(player.box->activeSelf());
}

}  // namespace
}  // namespace cw::app
