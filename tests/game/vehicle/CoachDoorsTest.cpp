// The story coaches' doors: leaves over the painted doorways that swing out on their hinges
// and back through the door animator, one per leaf of each kind's doorways.

#include <gtest/gtest.h>

#include "content/vehicle/CoachDoors.h"
#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleAssets.h"
#include "content/vehicle/VehicleMeshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Animator.h"
#include "game/damage/DVS_DetachablePart.h"

namespace cw {
namespace {

class CoachDoorsTest : public ::testing::Test {
 protected:
  CoachDoorsTest() {
    Debug::SetStderrEnabled(false);
    content::RegisterVehicleAssets();
  }
  ~CoachDoorsTest() override { Debug::SetStderrEnabled(true); }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.Frame(1.0f / 60.0f);
  }
  Engine engine;
};

TEST_F(CoachDoorsTest, LeavesSwingOutOverTheDoorwayAndBack) {
  struct Case {
    content::VehicleKind kind;
    const char* parameter;
    int leaves;
  };
  for (const Case c : {Case{content::VehicleKind::CityBus, "OpenVanDoor", 4},
                       Case{content::VehicleKind::IntercityCoach, "CoachOne", 1}}) {
    SCOPED_TRACE(c.parameter);
    GameObject* coach = Instantiate(content::VehicleTemplate(c.kind), Vector3::zero, Quaternion::identity);
    Animator* doors = content::AddCoachDoors(*coach, c.kind, c.parameter);
    ASSERT_NE(doors, nullptr);
    // The door panels that damage tears off give way to these; the bumpers stay.
    int bumpers = 0;
    for (DVS_DetachablePart* part : coach->GetComponentsInChildren<DVS_DetachablePart>(true)) {
      EXPECT_NE(part->partType, DVS_DetachablePart::DetachablePartType::Door);
      ++bumpers;
    }
    EXPECT_EQ(bumpers, 2);
    ASSERT_EQ(doors->gameObject()->GetComponentsInChildren<Transform>().size(),
              1u + content::CoachDoorways(c.kind).size() + static_cast<size_t>(c.leaves));
    Transform* leaf = coach->transform()->Find("Doors/DoorLeaf[0]");
    ASSERT_NE(leaf, nullptr);
    // Closed, the leaf lies along the side; open, its far edge stands out from the side.
    const Vector3 farEdge(0.0f, 1.0f, -0.5f);
    Run(0.2f);
    const float side = content::CoachDoorways(c.kind).front().sideX;
    EXPECT_NEAR(leaf->TransformPoint(farEdge).x, side + 0.02f, 0.01f);

    doors->SetBool(c.parameter, true);
    Run(content::kDoorSwingSeconds + 0.2f);
    EXPECT_GT(leaf->TransformPoint(farEdge).x, side + 0.45f);
    doors->SetBool(c.parameter, false);
    Run(content::kDoorSwingSeconds + 0.4f);
    EXPECT_NEAR(leaf->TransformPoint(farEdge).x, side + 0.02f, 0.01f);
    Object::Destroy(coach);
  }
  EXPECT_EQ(content::AddCoachDoors(*GameObject::Create("Car"), content::VehicleKind::SmallCar, "OpenVanDoor"), nullptr);
}

}  // namespace
}  // namespace cw
