#include <cmath>
#include <string_view>

#include "content/city/CityProps.h"
#include "content/city/CityScenery.h"
#include "content/city/RepairBay.h"
#include "content/scenes/DrivingHud.h"
#include "content/scenes/MobileControlsHud.h"
#include "content/scenes/SceneBuilders.h"
#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleAssets.h"
#include "content/vehicle/VehicleMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/effects/DVS_CrashHammer.h"
#include "game/effects/DVS_CrashPress.h"
#include "game/effects/DVS_CrashShredder.h"
#include "game/flow/GameKeys.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_SkidmarksManager.h"
#include "game/vehicle/WorldBounds.h"

namespace cw::content {
namespace {

// A static block: a box collider of the ground's material and a gridded box to draw.
GameObject* Block(std::string_view name, const Vector3& centre, const Vector3& size, const Quaternion& rotation,
                  std::string_view materialPath, const Color& color, float cell) {
  GameObject* object = GameObject::Create(name);
  object->transform()->SetPositionAndRotation(centre, rotation);
  auto* box = object->AddComponent<BoxCollider>();
  box->size = size;
  box->sharedMaterial = Resources::Load<PhysicMaterial>(materialPath);
  AppendGridBox(*object->AddComponent<MeshFilter>()->mesh(), Vector3::zero, size, cell, color);
  object->AddComponent<MeshRenderer>();
  return object;
}

constexpr float kPadSize = 3000.0f;
constexpr float kSlabDepth = 1.0f;
// Patches stand this much proud of the pad, so the tyre finds them rather than the asphalt.
constexpr float kPatchRise = 0.005f;
constexpr float kKerbHeight = 0.15f;  // m, a city kerb

// A moving crash obstacle: a gridded box of steel on a rigid body hung on a configurable
// joint, whose motions say how it may move about its hinge.
template <class Obstacle>
Obstacle* CrashObstacle(std::string_view name, const Vector3& centre, const Vector3& size, float massKg,
                        const Vector3& hingeLocal, ConfigurableJointMotion angularX, ConfigurableJointMotion y) {
  GameObject* object = GameObject::Create(name);
  object->SetActive(false);
  object->transform()->SetPosition(centre);
  auto* box = object->AddComponent<BoxCollider>();
  box->size = size;
  box->sharedMaterial = Resources::Load<PhysicMaterial>(kConcreteMaterialPath);
  AppendGridBox(*object->AddComponent<MeshFilter>()->mesh(), Vector3::zero, size, 0.5f, Color(0.85f, 0.55f, 0.1f));
  object->AddComponent<MeshRenderer>();
  auto* body = object->AddComponent<Rigidbody>();
  body->SetMass(massKg);
  body->SetAngularDrag(0.3f);
  auto* joint = object->AddComponent<ConfigurableJoint>();
  joint->anchor = hingeLocal;
  joint->xMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  joint->yMotion = y;
  joint->linearLimit.limit = 1.5f;
  joint->angularXMotion = angularX;
  joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
  auto* obstacle = object->AddComponent<Obstacle>();
  GameObject* hinge = GameObject::Create("Hinge Point", object->transform());
  hinge->transform()->SetLocalPosition(hingeLocal);
  obstacle->hingePoint = hinge->transform();
  object->SetActive(true);
  return obstacle;
}

}  // namespace

// The proving ground: a 3 km square asphalt pad at y = 0; a 10 % ramp 30 m wide rising from
// z = -100 to z = 100 between x = 185 and 215, with a flat top at y = 20 out to z = 140;
// 50 m patches of grass, dirt and sand along z = 300; a 15 cm concrete kerb, 20 m square,
// between x = 390 and 410 from its edge at z = 0 to z = 20; a 3 m concrete wall across the pad
// at z = 400, with a repair bay ("RepairBay") beside its east end at x = 70, z = 372 to 388; a
// 3 m wall round the edge of the pad. The chosen garage coach ("ProvingCoach")
// waits at the origin facing +z with its engine running; the driving screen shows over it.
void BuildProvingGroundScene(Scene&) {
  GameObject::Create("DVS_SceneManager")->AddComponent<DVS_SceneManager>();
  DVS_SkidmarksManager::Instance();

  const Quaternion level = Quaternion::identity;
  Block("Ground", Vector3(0.0f, -kSlabDepth * 0.5f, 0.0f), Vector3(kPadSize, kSlabDepth, kPadSize), level,
        kAsphaltMaterialPath, Color(0.25f, 0.25f, 0.27f), 100.0f);

  // The ramp's top face runs from (z -100, y 0) to (z 100, y 20).
  const float grade = 0.1f;
  const float run = 200.0f;
  const float slope = std::sqrt(run * run + (grade * run) * (grade * run));
  const float pitch = -std::atan(grade) * Mathf::Rad2Deg;  // nose up
  const Quaternion tilt = Quaternion::Euler(pitch, 0.0f, 0.0f);
  const Vector3 topMiddle(200.0f, grade * run * 0.5f, 0.0f);
  Block("Ramp", topMiddle - tilt * Vector3(0.0f, kSlabDepth * 0.5f, 0.0f), Vector3(30.0f, kSlabDepth, slope), tilt,
        kAsphaltMaterialPath, Color(0.3f, 0.3f, 0.32f), 5.0f);
  Block("RampTop", Vector3(200.0f, 10.0f, 120.0f), Vector3(30.0f, 20.0f, 40.0f), level, kAsphaltMaterialPath,
        Color(0.3f, 0.3f, 0.32f), 5.0f);

  const struct {
    std::string_view name;
    float x;
    std::string_view material;
    Color color;
  } patches[] = {
      {"GrassPatch", -300.0f, kGrassMaterialPath, Color(0.25f, 0.55f, 0.2f)},
      {"DirtPatch", -200.0f, kDirtMaterialPath, Color(0.45f, 0.33f, 0.2f)},
      {"SandPatch", -100.0f, kSandMaterialPath, Color(0.85f, 0.78f, 0.5f)},
  };
  for (const auto& patch : patches) {
    Block(patch.name, Vector3(patch.x, kPatchRise - 0.05f, 300.0f), Vector3(50.0f, 0.1f, 50.0f), level, patch.material,
          patch.color, 5.0f);
  }

  // A kerb to park on: a slab 15 cm proud of the pad, its edge across x.
  Block("Kerb", Vector3(400.0f, kKerbHeight * 0.5f, 10.0f), Vector3(20.0f, kKerbHeight, 20.0f), level,
        kConcreteMaterialPath, Color(0.7f, 0.7f, 0.68f), 1.0f);

  Block("Wall", Vector3(0.0f, 1.5f, 400.0f), Vector3(100.0f, 3.0f, 0.3f), level, kConcreteMaterialPath,
        Color(0.7f, 0.7f, 0.68f), 0.5f);
  // A repair bay east of the wall's end, entered heading +z.
  AddRepairBay("RepairBay", Vector3(70.0f, 0.0f, 380.0f), 0.0f);

  // The pad's edge: a wall round it, and a ring lane inside it where a vehicle that got out
  // anyway is put back.
  const float half = kPadSize * 0.5f, edge = half - 1.0f;
  const Color rim(0.6f, 0.6f, 0.58f);
  Block("EdgeNorth", Vector3(0.0f, 1.5f, edge), Vector3(kPadSize, 3.0f, 2.0f), level, kConcreteMaterialPath, rim, 0.5f);
  Block("EdgeSouth", Vector3(0.0f, 1.5f, -edge), Vector3(kPadSize, 3.0f, 2.0f), level, kConcreteMaterialPath, rim, 0.5f);
  Block("EdgeEast", Vector3(edge, 1.5f, 0.0f), Vector3(2.0f, 3.0f, kPadSize), level, kConcreteMaterialPath, rim, 0.5f);
  Block("EdgeWest", Vector3(-edge, 1.5f, 0.0f), Vector3(2.0f, 3.0f, kPadSize), level, kConcreteMaterialPath, rim, 0.5f);
  auto* bounds = GameObject::Create("WorldBounds")->AddComponent<WorldBounds>();
  bounds->boundsMin = Vector3(-half, 0.0f, -half);
  bounds->boundsMax = Vector3(half, 0.0f, half);
  bounds->floorY = -20.0f;
  const float ring = half - 30.0f;
  bounds->lanes = {{Vector3(-ring, 0.0f, -ring), Vector3(-ring, 0.0f, ring)},
                   {Vector3(-ring, 0.0f, ring), Vector3(ring, 0.0f, ring)},
                   {Vector3(ring, 0.0f, ring), Vector3(ring, 0.0f, -ring)},
                   {Vector3(ring, 0.0f, -ring), Vector3(-ring, 0.0f, -ring)}};

  const int coach = PlayerPrefs::GetInt(keys::PlayerBusPointer);
  GameObject* vehicle = Instantiate(GarageCoachTemplate(coach), Vector3::zero, level);
  vehicle->SetName("ProvingCoach");
  if (auto* controller = vehicle->GetComponent<DVS_CarControllerV4>()) controller->RunEngineAtAwake = true;

  // The crash lane at x = 700: a hammer swinging across it, a press stamping and a roller turning.
  auto* hammer = CrashObstacle<DVS_CrashHammer>("CrashHammer", Vector3(700.0f, 2.2f, -300.0f), Vector3(1.5f, 1.5f, 1.5f),
                                                800.0f, Vector3(0.0f, 5.0f, 0.0f), ConfigurableJointMotion::Free,
                                                ConfigurableJointMotion::Locked);
  hammer->torque = Vector3(0.0f, 0.0f, 1.0f);
  // Pushed below the pendulum's own 1.4 rad/s, so it swings across the lane and never over the top.
  hammer->length = 2.0f;
  hammer->speed = 0.9f;
  auto* press = CrashObstacle<DVS_CrashPress>("CrashPress", Vector3(700.0f, 3.5f, -260.0f), Vector3(4.0f, 1.0f, 4.0f),
                                              2000.0f, Vector3::zero, ConfigurableJointMotion::Locked,
                                              ConfigurableJointMotion::Limited);
  press->length = 25.0f;
  press->speed = 1.5f;
  auto* shredder = CrashObstacle<DVS_CrashShredder>("CrashShredder", Vector3(700.0f, 0.6f, -220.0f),
                                                    Vector3(4.0f, 0.8f, 0.8f), 500.0f, Vector3::zero,
                                                    ConfigurableJointMotion::Free, ConfigurableJointMotion::Locked);
  shredder->direction = Vector3(1.0f, 0.0f, 0.0f);
  shredder->force = 6.0f;

  // A prop lane at x = 650: a line of cones, then barriers across the lane.
  GameObject* props = GameObject::Create("Props");
  for (int i = 0; i < 8; ++i) {
    for (float side : {-3.0f, 3.0f}) {
      city::AddCone(props->transform(), Vector3(650.0f + side, 0.0f, -200.0f + 5.0f * static_cast<float>(i)), nullptr);
    }
  }
  for (int i = 0; i < 3; ++i) {
    city::AddBarrier(props->transform(), Vector3(648.0f + 2.0f * static_cast<float>(i), 0.0f, -150.0f), false, nullptr);
  }

  // Seen from behind the coach by the chase camera, under a day sky.
  city::AddDaylight(0.0008f);
  city::AddPlayerCamera(Vector3(0.0f, 5.0f, -16.0f), Vector3(0.0f, 2.0f, 0.0f));

  // The driving screen: the on-screen controls on a canvas below the HUD's, so the HUD's
  // switches take their taps first and the controls' camera drag takes the rest.
  AddMobileControlsCanvas();
  BuildDrivingHud();
}

}  // namespace cw::content
