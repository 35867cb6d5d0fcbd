// The repair bay: a damaged vehicle driven in is asked to repair; one leaving is forgotten.

#include "engine/core/GameObject.h"
#include "game/damage/DVS_RepairStation.h"
#include "tests/game/damage/DamageTestSupport.h"

namespace cw {
namespace {

using testing::DamageTest;
using testing::DamageVehicle;

TEST_F(DamageTest, DrivingIntoARepairBayRepairsTheVehicleAndLeavingItForgetsIt) {
  DamageVehicle v = Damageable();
  GameObject* bay = GameObject::Create("RepairBay");
  bay->transform()->SetPosition(Vector3(0.0f, 0.0f, 12.0f));
  auto* volume = bay->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = Vector3(5.0f, 4.0f, 8.0f);
  auto* station = bay->AddComponent<DVS_RepairStation>();

  const std::vector<Vector3> original = v.bodyMesh->sharedMesh->vertices;
  HitAt(v, Vector3(0.0f, 0.0f, 2.0f), 8.0f);
  HitAt(v, Vector3(0.0f, -0.1f, 2.1f), 6.0f);
  Steps(1);
  ASSERT_TRUE(v.bumper->broken);
  EXPECT_FALSE(v.damage().repaired);

  // Rolled into the bay at 3 m/s.
  v.body->SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
  for (int i = 0; i < 200 && !station->targetVehicle(); ++i) Steps(1);
  EXPECT_EQ(station->targetVehicle(), v.controller);
  Steps(2);
  EXPECT_TRUE(v.damage().repaired);
  EXPECT_FALSE(v.damage().repairNow);
  EXPECT_EQ(v.bodyMesh->sharedMesh->vertices, original);
  EXPECT_FALSE(v.bumper->broken);

  // Out of the far end: forgotten.
  v.body->SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
  for (int i = 0; i < 400 && station->targetVehicle(); ++i) Steps(1);
  EXPECT_EQ(station->targetVehicle(), nullptr);
  EXPECT_GT(v.object->transform()->position().z, 14.0f);
}

}  // namespace
}  // namespace cw
