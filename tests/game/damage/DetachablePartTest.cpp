// Hinged parts: locked at start, let swing once weakened past their first threshold, torn off
// at their second, put out of sight a while later; a repair of either speed puts them back on
// their hinge, whole and locked.

#include "engine/core/GameObject.h"
#include "game/vehicle/DVS_BoundsUtility.h"
#include "tests/game/damage/DamageTestSupport.h"

namespace cw {
namespace {

using testing::DamageTest;
using testing::DamageVehicle;
using Motion = ConfigurableJointMotion;

bool Locked(const ConfigurableJoint& j) {
  for (Motion m : {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion}) {
    if (m != Motion::Locked) return false;
  }
  return true;
}

TEST_F(DamageTest, APartLoosensAfterThirtyFivePointsAndComesOffOnlyAtNoStrength) {
  DamageVehicle v = Damageable();
  DVS_DetachablePart* part = v.bumper;
  ConfigurableJoint* joint = part->Joint();
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(Locked(*joint));  // after the first step
  EXPECT_FALSE(part->partCollider->enabled());
  // Locked, it rides on the vehicle at its place, its body and joint out of the world.
  EXPECT_TRUE(part->restingOnHinge());
  EXPECT_FALSE(part->Rigidbody()->enabled());
  EXPECT_EQ(part->transform()->localPosition(), Vector3(0.0f, -0.1f, 2.05f));

  part->ApplyImpact(3.4f);
  EXPECT_TRUE(Locked(*joint));
  part->ApplyImpact(0.1f);  // 35 points: at the loose point
  EXPECT_FLOAT_EQ(part->strength, 65.0f);
  EXPECT_EQ(joint->angularXMotion, Motion::Limited);  // swings as authored
  EXPECT_FALSE(part->restingOnHinge());
  EXPECT_TRUE(part->Rigidbody()->enabled() && joint->enabled());
  EXPECT_EQ(joint->xMotion, Motion::Locked);
  EXPECT_EQ(part->transform()->parent(), v.object->transform());

  part->ApplyImpact(6.4f);
  EXPECT_FALSE(part->broken);
  part->ApplyImpact(0.1f);
  EXPECT_TRUE(part->broken);
  EXPECT_EQ(part->Joint(), nullptr);
  EXPECT_EQ(part->transform()->parent(), nullptr);
  EXPECT_TRUE(part->partCollider->enabled());
  part->ApplyImpact(5.0f);  // a broken part takes no more
  EXPECT_FLOAT_EQ(part->strength, 0.0f);

  // Out of sight 5 s after coming off.
  Run(4.9f);
  EXPECT_TRUE(part->gameObject()->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(part->gameObject()->activeSelf());
}

TEST_F(DamageTest, AnUnbreakablePartLoosensButStaysOn) {
  DamageVehicle v = Damageable();
  v.bumper->isBreakable = false;
  v.bumper->ApplyImpact(50.0f);
  EXPECT_FLOAT_EQ(v.bumper->strength, 0.0f);
  EXPECT_FALSE(v.bumper->broken);
  ASSERT_NE(v.bumper->Joint(), nullptr);
  EXPECT_EQ(v.bumper->Joint()->angularXMotion, Motion::Limited);
}

TEST_F(DamageTest, AFastRepairPutsATornOffPartBackWholeAndLockedAtItsPlace) {
  for (bool afterItVanished : {false, true}) {
    SCOPED_TRACE(afterItVanished);
    DamageVehicle v = Damageable();
    DVS_DetachablePart* part = v.bumper;
    v.damage().wheelDamage = false;  // the body stays on its wheels throughout
    const Vector3 place(0.0f, -0.1f, 2.05f);  // where the bumper was put on
    HitAt(v, Vector3(0.0f, -0.1f, 2.05f), 10.0f);  // two hard hits at the bumper: off
    HitAt(v, Vector3(0.0f, -0.1f, 2.05f), 10.0f);
    ASSERT_TRUE(part->broken);
    Run(afterItVanished ? 5.5f : 1.0f);
    EXPECT_EQ(part->gameObject()->activeSelf(), !afterItVanished);

    v.controller->RepairVehicle();
    Steps(1);  // Fast: one frame
    EXPECT_TRUE(v.damage().repaired);
    EXPECT_TRUE(part->gameObject()->activeSelf());
    EXPECT_FALSE(part->broken);
    EXPECT_FLOAT_EQ(part->strength, 100.0f);
    ASSERT_NE(part->Joint(), nullptr);
    EXPECT_TRUE(Locked(*part->Joint()));
    EXPECT_TRUE(part->restingOnHinge());
    EXPECT_EQ(part->Joint()->connectedBody.get(), v.body);
    EXPECT_EQ(part->transform()->parent(), v.object->transform());
    EXPECT_TRUE((part->transform()->localPosition() - place).magnitude() < 0.02f);
    EXPECT_FALSE(part->partCollider->enabled());
    // The put-away due from the first detachment does not take the mended part.
    Run(5.0f);
    EXPECT_TRUE(part->gameObject()->activeSelf());
    EXPECT_TRUE((part->transform()->localPosition() - place).magnitude() < 0.02f);
  }
}

TEST_F(DamageTest, APartWithoutAJointDisablesItselfYetLosesStrengthAndItsCollider) {
  DamageVehicle v = Damageable(false);
  GameObject* mirror = GameObject::Create("Mirror", v.object->transform());
  auto* box = mirror->AddComponent<BoxCollider>();
  auto* part = mirror->AddComponent<DVS_DetachablePart>();
  // The vehicle's own body is the one found above the part; the part has no joint.
  Steps(1);
  EXPECT_FALSE(part->enabled());
  EXPECT_TRUE(log.Contains("Configurable Joint not found for Mirror!"));
  box->SetEnabled(true);
  part->ApplyImpact(4.0f);
  EXPECT_FLOAT_EQ(part->strength, 60.0f);
  EXPECT_FALSE(box->enabled());
  part->Repair();
  EXPECT_FLOAT_EQ(part->strength, 100.0f);
  EXPECT_EQ(mirror->GetComponent<ConfigurableJoint>(), nullptr);  // never tied to anything
}

TEST_F(DamageTest, APartWhoseBodyToHangFromIsGoneHangsFromItsVehicleOnRepair) {
  DamageVehicle v = Damageable();
  // A hinge to a body that then goes (a trailer's, say): after coming off, the part is hung
  // from its vehicle's body, never from the world.
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
  Rigidbody* otherBody = other->AddComponent<Rigidbody>();
  ConfigurableJoint* joint = v.bumper->Joint();
  joint->connectedBody = otherBody;
  v.bumper->SetJoint(nullptr);
  DVS_DetachablePart* part = v.bumper->gameObject()->AddComponent<DVS_DetachablePart>();
  Object::Destroy(v.bumper);
  Steps(2);
  Object::Destroy(other);
  part->ApplyImpact(10.0f);
  ASSERT_TRUE(part->broken);
  Steps(1);
  part->Repair();
  ASSERT_NE(part->Joint(), nullptr);
  EXPECT_EQ(part->Joint()->connectedBody.get(), v.body);
  Steps(10);
  EXPECT_TRUE(std::isfinite(part->transform()->position().y));
}

TEST_F(DamageTest, ALoosePartIsTurnedOneWayDrivingForwardAndTheOtherReversing) {
  float spin[2] = {};
  for (int k = 0; k < 2; ++k) {
    DamageVehicle v = Damageable();
    Steps(2);
    ASSERT_TRUE(v.bumper->frameHooksIdle()) << "whole, it has nothing to do each frame";
    v.bumper->addTorqueAfterLoose = Vector3(0.0f, 0.0f, 400.0f);
    v.bumper->ApplyImpact(4.0f);  // loose: awake again
    const float speed = k == 0 ? 5.0f : -5.0f;
    v.body->SetVelocity(v.object->transform()->forward() * speed);
    v.bumper->Rigidbody()->SetVelocity(v.object->transform()->forward() * speed);
    const Vector3 before = v.bumper->Rigidbody()->angularVelocity();
    Steps(2);  // the torque, asked for in a frame, acts in the next step
    spin[k] = Vector3::Dot(v.bumper->Rigidbody()->angularVelocity() - before, v.object->transform()->forward());
  }
  EXPECT_GT(spin[0], 0.5f);
  EXPECT_LT(spin[1], -0.5f);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

using testing::DamageTest;
using testing::DamageVehicle;

TEST_F(DamageTest, AHitReachesALoosePartWhereItHangsNow) {
  DamageVehicle v = Damageable();
  v.damage().wheelDamage = false;
  v.bumper->ApplyImpact(4.0f);  // loose: it droops from its left end
  Run(1.0f);
  const Bounds hanging = DVS_BoundsUtility::GetBounds(v.bumper->transform());
  ASSERT_LT(hanging.center.y, v.At(Vector3(0.0f, -0.1f, 2.05f)).y - 0.1f);
  // Within the box it fills, near its free end: the whole of 10 a unit of impulse.
  RaycastHit hit;
  hit.point = hanging.center + Vector3(hanging.extents.x * 0.9f, 0.0f, 0.0f);
  v.damage().ApplyRayHit(hit, 2.0f);
  EXPECT_FLOAT_EQ(v.bumper->strength, 40.0f);
}

}  // namespace
}  // namespace cw
