// A vehicle's damage record: dents worked out in a copy and carried to the visible mesh at once
// or over a second, bounded by the limits; wheels knocked and torn off; repair step by step;
// bad input leaves every vertex a number.

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/vehicle/DVS_API.h"
#include "tests/support/AllocationCounter.h"
#include "tests/game/damage/DamageTestSupport.h"

namespace cw {
namespace {

using testing::DamageTest;
using testing::DamageVehicle;

ContactPoint At(const Vector3& point) {
  ContactPoint contact;
  contact.point = point;
  return contact;
}

// The body's vertex nearest to a point of its own space.
size_t VertexAt(const Mesh& mesh, const Vector3& at) {
  size_t best = 0;
  for (size_t k = 0; k < mesh.vertices.size(); ++k) {
    if ((mesh.vertices[k] - at).sqrMagnitude() < (mesh.vertices[best] - at).sqrMagnitude()) best = k;
  }
  return best;
}

TEST_F(DamageTest, AFastDentReachesTheMeshTheFrameAfterTheHitBoundedByTheLimitsAndRepairsInOneFrame) {
  DamageVehicle v = Damageable(false);
  DVS_Damage& d = v.damage();
  d.damageRadius = 0.7f;
  const std::vector<Vector3> original = v.bodyMesh->sharedMesh->vertices;
  const Vector3 front(0.0f, 0.0f, 2.0f);
  const size_t middle = VertexAt(*v.bodyMesh->sharedMesh, front);
  const size_t nearby = VertexAt(*v.bodyMesh->sharedMesh, front + Vector3(0.4f, 0.0f, 0.0f));
  const size_t edge = VertexAt(*v.bodyMesh->sharedMesh, front + Vector3(0.7f, 0.0f, 0.0f));

  HitAt(v, front, 3.0f);
  EXPECT_EQ(v.bodyMesh->sharedMesh->vertices, original);  // worked out, not shown yet
  EXPECT_TRUE(d.deformationPending());
  Steps(1);
  EXPECT_FALSE(d.deformationPending());
  const std::vector<Vector3>& now = v.bodyMesh->sharedMesh->vertices;
  // Pushed toward the middle of the vehicle, by impulse / 10 at the hit, less with the distance.
  EXPECT_NEAR(now[middle].z, original[middle].z - 0.3f, 1e-4f);
  EXPECT_NEAR(now[nearby].z, original[nearby].z - 0.3f * (1.0f - 0.4f / 0.7f), 1e-4f);
  EXPECT_NEAR((now[edge] - original[edge]).magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(d.deepestDent, 0.3f, 1e-4f);

  // Harder hits go no deeper than maximumDamage.
  for (int i = 0; i < 3; ++i) HitAt(v, front, 25.0f);
  Steps(1);
  EXPECT_NEAR(LargestOffset(v.bodyMesh, original), 0.5f, 1e-4f);
  EXPECT_FALSE(d.repaired);

  DVS_API::Repair(v.controller);
  EXPECT_TRUE(d.repairNow);
  Steps(1);
  EXPECT_TRUE(d.repaired);
  EXPECT_FALSE(d.repairNow);
  EXPECT_EQ(v.bodyMesh->sharedMesh->vertices, original);
}

TEST_F(DamageTest, AnAccurateDentEasesInOverASecondAndItsRepairEasesUntilEveryVertexIsHome) {
  DamageVehicle v = Damageable(false);
  DVS_Damage& d = v.damage();
  d.deformationMode = DVS_Damage::DeformationMode::Accurate;
  const std::vector<Vector3> original = v.bodyMesh->sharedMesh->vertices;
  HitAt(v, Vector3(0.0f, 0.0f, 2.0f), 4.0f);
  Steps(1);
  // A tenth of the way (frame time 0.02 × 5) in the first frame.
  EXPECT_NEAR(LargestOffset(v.bodyMesh, original), 0.04f, 1e-3f);
  Run(0.5f);
  EXPECT_TRUE(d.deformationPending());
  Run(0.6f);
  EXPECT_FALSE(d.deformationPending());
  EXPECT_NEAR(LargestOffset(v.bodyMesh, original), 0.4f, 0.01f);

  v.controller->RepairVehicle();
  Steps(1);
  EXPECT_FALSE(d.repaired);
  int frames = 1;
  while (!d.repaired && frames < 500) {
    Steps(1);
    ++frames;
  }
  EXPECT_TRUE(d.repaired);
  EXPECT_GT(frames, 20);
  EXPECT_LT(LargestOffset(v.bodyMesh, original), 0.002f);
}

TEST_F(DamageTest, HitsEasingInAndRepairsAllocateNothingOnceTheRecordHasItsCopies) {
  DamageVehicle v = Damageable(false);
  DVS_Damage& d = v.damage();
  d.deformationMode = DVS_Damage::DeformationMode::Accurate;
  const Vector3 front(0.0f, 0.0f, 2.0f);
  HitAt(v, front, 2.0f);  // captures the copies and builds the index
  Steps(1);
  {
    // The record's own work, without the rest of the frame's.
    testing::AllocationCounter counter;
    HitAt(v, front + Vector3(0.2f, 0.1f, 0.0f), 2.0f);
    for (int i = 0; i < 30; ++i) d.UpdateDamage();
    d.repairNow = true;
    for (int i = 0; i < 60 && !d.repaired; ++i) d.UpdateRepair();
    EXPECT_EQ(counter.count(), 0);
  }
  EXPECT_TRUE(d.repaired);
}

TEST_F(DamageTest, WheelMeshesAreNeverDentedAndAFarHitLeavesEveryMeshAlone) {
  DamageVehicle v = Damageable(false);
  DVS_Damage& d = v.damage();
  for (const Ptr<MeshFilter>& filter : d.meshFilters) {
    for (const Ptr<Transform>& wheel : {v.controller->FrontLeftWheelTransform, v.controller->RearRightWheelTransform}) {
      EXPECT_FALSE(filter->transform() == wheel.get() || filter->transform()->IsChildOf(wheel.get()));
    }
  }
  EXPECT_EQ(d.meshFilters.size(), 1u);
  const std::vector<Vector3> original = v.bodyMesh->sharedMesh->vertices;
  HitAt(v, Vector3(0.0f, 3.0f, 0.0f), 10.0f);  // 2.7 m above the roof
  Steps(1);
  EXPECT_EQ(v.bodyMesh->sharedMesh->vertices, original);
  EXPECT_EQ(d.FindNearest(0, Vector3(0.0f, 3.0f, 0.0f)), Vector3(0.0f, 0.3f, 0.0f));
  EXPECT_EQ(d.FindNearest(5, Vector3::zero), Vector3::zero);
  EXPECT_TRUE(log.Contains("Invalid Octree or mesh index."));
}

TEST_F(DamageTest, AWheelPushedPastTheLimitComesOffAsALooseCopyAndARepairPutsItBack) {
  DamageVehicle v = Damageable(false);
  DVS_Damage& d = v.damage();
  DVS_WheelCollider* wheel = v.wheels[0];
  const Vector3 home = wheel->transform()->localPosition();
  const Vector3 side(-0.9f, 0.0f, 1.4f);  // the body's side beside the front left wheel
  HitAt(v, side, 10.0f);                  // 10 / 30 = 0.33 m: knocked, still on
  Steps(1);
  EXPECT_TRUE(wheel->gameObject()->activeSelf());
  EXPECT_NEAR((wheel->transform()->localPosition() - home).magnitude(), 1.0f / 3.0f, 0.02f);
  EXPECT_FALSE(v.controller->ESPBroken);

  HitAt(v, side, 10.0f);
  EXPECT_FALSE(wheel->gameObject()->activeSelf());
  EXPECT_FALSE(wheel->wheelModel->gameObject()->activeSelf());
  EXPECT_TRUE(v.controller->ESPBroken);
  GameObject* loose = nullptr;
  for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
    if (body->gameObject()->name().find("(Detached)") != std::string::npos) loose = body->gameObject();
  }
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  Transform* shape = loose->transform()->Find("Mesh Collider");
  ASSERT_NE(shape, nullptr);
  ASSERT_NE(shape->gameObject()->GetComponent<MeshCollider>(), nullptr);
  EXPECT_TRUE(shape->gameObject()->GetComponent<MeshCollider>()->convex);

  v.controller->RepairVehicle();
  Steps(1);
  EXPECT_TRUE(d.repaired);
  EXPECT_TRUE(wheel->gameObject()->activeSelf());
  EXPECT_TRUE(wheel->wheelModel->gameObject()->activeSelf());
  EXPECT_FALSE(v.controller->ESPBroken);
  EXPECT_EQ(wheel->transform()->localPosition(), home);
}

TEST_F(DamageTest, HitsThatAreNotNumbersOrLandNowhereAndRepairsMidDentLeaveEveryVertexANumber) {
  DamageVehicle v = Damageable(false);
  DVS_Damage& d = v.damage();
  d.deformationMode = DVS_Damage::DeformationMode::Accurate;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Vector3> original = v.bodyMesh->sharedMesh->vertices;

  Collision collision;
  collision.gameObject = v.object;  // any object of the default layer
  collision.impulse = Vector3(nan, 0.0f, 0.0f);
  collision.contacts.push_back(At(v.At(Vector3(0.0f, 0.0f, 2.0f))));
  d.ApplyCollision(collision);
  collision.impulse = Vector3(0.0f, 0.0f, 1e6f);
  collision.contacts = {At(Vector3(nan, 0.0f, 0.0f))};
  d.ApplyCollision(collision);
  HitAt(v, Vector3(inf, 0.0f, 0.0f), 5.0f);
  Steps(1);
  EXPECT_TRUE(d.repaired);  // none of them counted
  EXPECT_EQ(v.bodyMesh->sharedMesh->vertices, original);

  // A huge hit counts as 10; a repair asked for half way through the dent, and a hit during
  // the repair, which cancels it.
  collision.contacts = {At(v.At(Vector3(0.0f, 0.0f, 2.0f))), At(v.At(Vector3(0.3f, 0.1f, 2.0f)))};
  d.ApplyCollision(collision);
  Run(0.3f);
  v.controller->RepairVehicle();
  Run(0.2f);
  HitAt(v, Vector3(0.9f, 0.0f, 1.0f), inf);
  EXPECT_FALSE(d.repairNow);
  Run(1.2f);
  EXPECT_TRUE(AllFinite(*v.bodyMesh->sharedMesh));
  EXPECT_LE(LargestOffset(v.bodyMesh, original), 0.5f + 1e-4f);
}

TEST_F(DamageTest, AMeshWithoutVerticesOrNormalsIsPassedOver) {
  DamageVehicle v = Damageable(false);
  GameObject* empty = GameObject::Create("Empty", v.object->transform());
  empty->AddComponent<MeshFilter>()->mesh();
  GameObject* bare = GameObject::Create("Bare", v.object->transform());
  Mesh* mesh = bare->AddComponent<MeshFilter>()->mesh();
  mesh->vertices = {Vector3(0.0f, 0.0f, 2.0f), Vector3(0.1f, 0.0f, 2.0f), Vector3(0.0f, 0.1f, 2.0f)};
  DVS_Damage& d = v.damage();
  d.carController = nullptr;
  d.Initialize(v.controller);
  ASSERT_EQ(d.meshFilters.size(), 3u);
  HitAt(v, Vector3(0.0f, 0.0f, 2.0f), 10.0f);
  Steps(1);
  EXPECT_TRUE(AllFinite(*mesh));
  EXPECT_EQ(mesh->normals.size(), 3u);  // made by the carry-over
  EXPECT_NEAR(mesh->vertices[0].z, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

using testing::DamageTest;
using testing::DamageVehicle;

Collision HardHit(const Vector3& point, float relativeSpeed, GameObject* other) {
  Collision collision;
  collision.gameObject = other;
  collision.impulse = Vector3(0.0f, 0.0f, -40000.0f);  // counts as 4
  collision.relativeVelocity = Vector3(0.0f, 0.0f, -relativeSpeed);
  ContactPoint contact;
  contact.point = point;
  collision.contacts.push_back(contact);
  return collision;
}

TEST_F(DamageTest, TheControllerPassesOnHitsOfFiveMetresASecondOnTheFilteredLayersAndACopyDentsOnItsOwn) {
  DamageVehicle v = Damageable(false);
  GameObject* wall = GameObject::Create("Wall");
  const Vector3 front = v.At(Vector3(0.0f, 0.0f, 2.0f));
  struct Case {
    float speed;
    uint32_t filter;
    bool dents;
  };
  const Case cases[] = {{4.9f, LayerMask::kEverything, false}, {5.0f, ~1u, false}, {5.0f, LayerMask::kEverything, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    v.damage().damageFilter = c.filter;  // ~1u: every layer but the wall's (Default)
    v.controller->OnCollisionEnter(HardHit(front, c.speed, wall));
    Steps(1);
    EXPECT_EQ(v.damage().deepestDent > 0.3f, c.dents);
  }

  // A copy of the dented vehicle gathers its own meshes on its first hit and dents them alone,
  // taking them as it found them for undamaged.
  GameObject* copy = Instantiate(v.object, Vector3(10.0f, figures.restHeight(), 0.0f), Quaternion::identity);
  auto* controller = copy->GetComponent<DVS_CarControllerV4>();
  Steps(1);
  EXPECT_FALSE(controller->damage.initialized());
  const std::vector<Vector3> before = v.bodyMesh->sharedMesh->vertices;
  controller->OnCollisionEnter(HardHit(copy->transform()->TransformPoint(Vector3(0.0f, 0.0f, 2.0f)), 6.0f, wall));
  Steps(1);
  ASSERT_TRUE(controller->damage.initialized());
  ASSERT_EQ(controller->damage.meshFilters.size(), 1u);
  EXPECT_TRUE(controller->damage.meshFilters[0]->transform()->IsChildOf(copy->transform()));
  EXPECT_GT(controller->damage.deepestDent, 0.1f);  // its own mesh, dented as copied, dents further
  EXPECT_EQ(v.bodyMesh->sharedMesh->vertices, before);
}

TEST_F(DamageTest, LampsBreakAndMendThroughTheLampHooks) {
  static Vector3 hitAt;
  static float hitImpulse = 0.0f;
  static int repairs = 0;
  const DVS_Damage::LampHooks lamps = DVS_Damage::lampHooks;  // the lamps' own, put back after
  DVS_Damage::lampHooks = {
      .damageLamps = [](DVS_Damage&, const Vector3& point, float impulse) { hitAt = point, hitImpulse = impulse; },
      .repairLamps = [](DVS_Damage&) { ++repairs; },
  };
  DamageVehicle v = Damageable(false);
  HitAt(v, Vector3(0.5f, 0.0f, 2.0f), 30.0f);
  EXPECT_EQ(hitAt, v.At(Vector3(0.5f, 0.0f, 2.0f)));
  EXPECT_FLOAT_EQ(hitImpulse, 10.0f);
  v.controller->RepairVehicle();
  Steps(1);
  EXPECT_EQ(repairs, 1);
  v.damage().lightDamage = false;
  hitImpulse = 0.0f;
  HitAt(v, Vector3(0.5f, 0.0f, 2.0f), 3.0f);
  EXPECT_FLOAT_EQ(hitImpulse, 0.0f);
  DVS_Damage::lampHooks = lamps;
}

}  // namespace
}  // namespace cw
