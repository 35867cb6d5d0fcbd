// The player camera: the rig and its links to the scene manager, the mode cycle, the chase
// camera (distance, height, size fit, speed, airborne, reverse and look back, orbit, shake), the
// top camera, keeping above the ground, and what happens without a target, when it dies and
// when it changes.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleMeshes.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerEvents.h"
#include "game/cameras/DVS_Camera.h"
#include "game/controls/DVS_InputManager.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using Mode = DVS_Camera::CameraMode;
using testing::TestVehicle;
using testing::VehicleTest;

constexpr float kNear = 0.05f;

class PlayerCameraTest : public VehicleTest {
 protected:
  PlayerCameraTest() {
    Ground(Material(content::kAsphaltMaterialPath));
    manager = DVS_Core::GetSceneManager();
    rig = MakeRig();
    // The chase and top cameras are what this file looks at: the cycle goes straight between
    // them (the other views have their own tests).
    rig->useFixedCameraMode = rig->useCinematicCameraMode = false;
  }

  static DVS_Camera* MakeRig() {
    DVS_Camera* camera = GameObject::Create("Player Camera")->AddComponent<DVS_Camera>();
    camera->SetUpRig();
    return camera;
  }

  TestVehicle Standing(const Vector3& at, float yaw = 0.0f) {
    TestVehicle v = Vehicle({at.x, figures.restHeight(), at.z});
    v.body->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    return v;
  }

  // A vehicle that draws a box of `size`, so the rig can fit itself to it.
  TestVehicle Drawn(const Vector3& size) {
    TestVehicle v = Standing(Vector3::zero);
    GameObject* model = GameObject::Create("Body", v.object->transform());
    Mesh* mesh = model->AddComponent<MeshFilter>()->mesh();
    content::AppendGridBox(*mesh, Vector3::zero, size, 10.0f, Color(1.0f, 1.0f, 1.0f));
    mesh->RecalculateBounds();
    model->AddComponent<MeshRenderer>();
    return v;
  }

  double Read(std::string_view name) const {
    auto reading = ReadField([this](FieldVisitor& v) { rig->VisitFields(v); }, name);
    EXPECT_TRUE(reading.has_value()) << name;
    return reading ? reading->number : 0.0;
  }
  Vector3 ReadVector(std::string_view name) const {
    auto reading = ReadField([this](FieldVisitor& v) { rig->VisitFields(v); }, name);
    EXPECT_TRUE(reading.has_value()) << name;
    if (!reading) return Vector3::zero;
    return {static_cast<float>(reading->vector[0]), static_cast<float>(reading->vector[1]),
            static_cast<float>(reading->vector[2])};
  }

  Transform* View() const { return rig->actualCamera->transform(); }

  // Where the chase camera sits once settled behind a level vehicle.
  Vector3 ChasePoint(const TestVehicle& v) const {
    const Transform* car = v.object->transform();
    return car->position() + car->rotation() * rig->TPSOffset - car->forward() * rig->TPSDistance +
           Vector3::up * rig->TPSHeight;
  }

  static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  DVS_SceneManager* manager = nullptr;
  DVS_Camera* rig = nullptr;
};

// ---------------------------------------------------------------- rig and links

TEST_F(PlayerCameraTest, RigHearsThroughItsCameraAndTheSceneManagerHandsItTheSpawnedVehicle) {
  ASSERT_TRUE(rig->pivot);
  ASSERT_TRUE(rig->actualCamera);
  EXPECT_EQ(rig->pivot->transform()->parent(), rig->transform());
  EXPECT_EQ(View()->parent(), rig->pivot->transform());
  EXPECT_EQ(Camera::main(), rig->actualCamera.get());
  EXPECT_EQ(AudioListener::active(), rig->actualCamera->GetComponent<AudioListener>());
  EXPECT_EQ(manager->activePlayerCamera.get(), rig);

  TestVehicle a = Standing(Vector3::zero);
  Steps(1);  // the vehicle announces itself at the end of its first frame
  EXPECT_EQ(rig->cameraTarget.playerVehicle.get(), a.controller);

  // Switching vehicles: the rig follows the newly registered one.
  TestVehicle b = Standing({8.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(rig->cameraTarget.playerVehicle.get(), b.controller);
  manager->RegisterPlayer(a.controller);
  EXPECT_EQ(rig->cameraTarget.playerVehicle.get(), a.controller);

  manager->DeRegisterPlayer();
  EXPECT_FALSE(rig->cameraTarget.playerVehicle);
}

TEST_F(PlayerCameraTest, RigWokenBeforeTheSceneManagerStillBecomesThePlayerCamera) {
  Object::DestroyImmediate(manager->gameObject());
  Object::DestroyImmediate(rig->gameObject());
  DVS_Camera* early = MakeRig();
  DVS_SceneManager* late = DVS_Core::GetSceneManager();
  EXPECT_FALSE(late->activePlayerCamera);
  TestVehicle v = Standing(Vector3::zero);
  Steps(1);
  EXPECT_EQ(late->activePlayerCamera.get(), early);
  EXPECT_EQ(early->cameraTarget.playerVehicle.get(), v.controller);
}

// ---------------------------------------------------------------- mode cycle

TEST_F(PlayerCameraTest, ModeCycleSkipsWhatTheVehicleAndTheSettingsDoNotOffer) {
  Standing(Vector3::zero);
  Steps(1);
  struct Case {
    const char* name;
    bool top;
    bool others;
    Mode expected[3];
  } cases[] = {
      // This vehicle has no hood or wheel anchor; the roadside and cinematic cameras are made
      // when first asked for.
      {"defaults", false, true, {Mode::FIXED, Mode::CINEMATIC, Mode::TPS}},
      {"every optional mode off", false, false, {Mode::TPS, Mode::TPS, Mode::TPS}},
      {"only top", true, false, {Mode::TOP, Mode::TPS, Mode::TOP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->useTopCameraMode = c.top;
    rig->useHoodCameraMode = rig->useWheelCameraMode = c.others;
    rig->useFixedCameraMode = rig->useCinematicCameraMode = c.others;
    for (Mode expected : c.expected) {
      DVS_InputManager::onChangeCamera.Invoke();
      Steps(1);
      EXPECT_EQ(rig->cameraMode, expected);
    }
    if (rig->cameraMode != Mode::TPS) manager->ChangeCamera();  // the dashboard's way round
    Steps(1);
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
  }

  // A view asked for directly without its anchor falls back to the chase camera.
  rig->SetCameraMode(Mode::FPS);
  Steps(1);
  EXPECT_EQ(rig->cameraMode, Mode::TPS);
}

TEST_F(PlayerCameraTest, AutoChangeMovesOnEveryTenSeconds) {
  rig->useTopCameraMode = true;
  rig->useAutoChangeCamera = true;
  Standing(Vector3::zero);
  Run(9.5f);
  EXPECT_EQ(rig->cameraMode, Mode::TPS);
  Run(1.0f);
  EXPECT_EQ(rig->cameraMode, Mode::TOP);
}

// ---------------------------------------------------------------- chase camera

TEST_F(PlayerCameraTest, ChaseCameraSettlesBehindAndAboveTheVehicleAndTurnsWithIt) {
  rig->TPSAutoFocus = false;
  TestVehicle v = Standing(Vector3::zero);
  Run(2.0f);
  ExpectNear(View()->position(), ChasePoint(v), kNear);
  EXPECT_NEAR(View()->eulerAngles().x, rig->TPSPitch, 0.5f);  // looks down by the pitch
  EXPECT_NEAR(rig->actualCamera->fieldOfView, rig->TPSMinimumFOV, 0.1f);

  manager->Transport(v.controller, {8.0f, figures.restHeight(), 8.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
  Run(3.0f);
  ExpectNear(View()->position(), ChasePoint(v), kNear);
  EXPECT_NEAR(View()->eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(PlayerCameraTest, AWallBehindTheVehicleDrawsTheChaseCameraInFrontOfItButATriggerDoesNot) {
  rig->TPSAutoFocus = false;
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger" : "wall");
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0.0f, 2.0f, -3.5f});
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = {10.0f, 6.0f, 0.4f};
    box->isTrigger = trigger;
    TestVehicle v = Standing(Vector3::zero);
    Run(2.0f);
    if (trigger) {
      ExpectNear(rig->transform()->position(), ChasePoint(v), kNear);
    } else {
      EXPECT_NEAR(rig->transform()->position().z, -3.3f + 0.2f, kNear);  // the wall's face, 0.2 m off
    }
    Object::DestroyImmediate(wall);
    Object::DestroyImmediate(v.object);
  }
}

TEST_F(PlayerCameraTest, AutoFocusFitsDistanceAndHeightToTheDrawnSize) {
  TestVehicle v = Drawn({2.5f, 3.0f, 10.0f});  // largest half-extent 5 m
  Steps(1);
  ASSERT_EQ(rig->cameraTarget.playerVehicle.get(), v.controller);
  Run(1.0f);
  EXPECT_GT(rig->TPSDistance, 6.0f);
  EXPECT_LT(rig->TPSDistance, 13.5f);
  Run(2.5f);
  EXPECT_FLOAT_EQ(rig->TPSDistance, 13.5f);
  EXPECT_FLOAT_EQ(rig->TPSHeight, 3.25f);
  Run(0.5f);
  ExpectNear(View()->position(), ChasePoint(v), kNear);
}

TEST_F(PlayerCameraTest, AirborneAtSpeedTheChaseCameraKeepsItsHeadingFollowsAndWidens) {
  rig->TPSAutoFocus = false;
  TestVehicle v = Vehicle({0.0f, 50.0f, -300.0f});
  v.body->SetUseGravity(false);
  const Vector3 velocity(0.0f, 0.0f, 50.0f);  // 180 km/h
  auto fly = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      v.body->SetVelocity(velocity);
      v.body->SetAngularVelocity(Vector3::zero);
      Steps(1);
    }
  };
  fly(1.5f);
  // Turned in the air: the camera stays looking down +z while it keeps up with the vehicle.
  v.body->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  fly(1.5f);
  ASSERT_FALSE(v.controller->isGrounded);
  EXPECT_NEAR(View()->eulerAngles().y, 0.0f, 0.5f);
  const Vector3 car = v.object->transform()->position();
  EXPECT_NEAR(View()->position().x, car.x + 0.2f, 0.1f);
  EXPECT_NEAR(View()->position().z, car.z - rig->TPSDistance, 1.5f);  // a frame behind at 50 m/s
  EXPECT_NEAR(rig->actualCamera->fieldOfView, rig->TPSMaximumFOV, 0.5f);
}

TEST_F(PlayerCameraTest, ReversingLooksBackAndHoldingLookBackWhileReversingLooksAhead) {
  rig->TPSAutoFocus = false;
  TestVehicle v = Standing(Vector3::zero);
  struct Case {
    const char* name;
    int direction;
    bool lookBack;
    int expected;
  } cases[] = {
      {"forward", 1, false, 1},
      {"neutral counts as forward", 0, false, 1},
      {"reverse", -1, false, -1},
      {"reverse, look back held", -1, true, 1},
      {"forward, look back held", 1, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DVS_InputManager::onLookBack.Invoke(c.lookBack);
    for (int i = 0; i < 150; ++i) {
      v.controller->direction = c.direction;
      Steps(1);
    }
    EXPECT_EQ(Read("lookDirection"), c.expected);
    EXPECT_EQ(rig->lookBackNow, c.lookBack);
    const float side = View()->position().z - v.object->transform()->position().z;
    EXPECT_LT(side * static_cast<float>(c.expected), -5.0f);  // the camera is on the far side
  }
}

TEST_F(PlayerCameraTest, DragOrbitStartsFromTheCurrentAngle) {
  rig->TPSAutoFocus = false;
  Standing(Vector3::zero, 90.0f);
  Run(2.0f);
  PointerEventData drag;
  drag.delta = Vector2(10.0f, 0.0f);  // 10 × 100 / 1000 = 1°
  rig->OrbitByDrag(drag);
  EXPECT_NEAR(Read("orbitYaw"), 91.0f, 0.5f);
  EXPECT_NEAR(Read("orbitPitch"), rig->TPSPitch, 0.5f);
  Steps(1);
  EXPECT_NEAR(View()->eulerAngles().y, 91.0f, 0.5f);
}

TEST_F(PlayerCameraTest, CollisionShakesOnlyTheChaseCameraAndOnlyForHardSideImpacts) {
  rig->useTopCameraMode = true;
  Standing(Vector3::zero);
  Run(1.0f);
  struct Case {
    const char* name;
    Vector3 relativeVelocity;
    Vector3 normal;
    bool top;
    bool shakes;
  } cases[] = {
      {"side impact", {20.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, true},
      {"normal along the rig's up", {0.0f, 20.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, false},
      {"under 5 m/s along the normal", {4.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, false},
      {"top camera", {20.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mode wanted = c.top ? Mode::TOP : Mode::TPS;
    if (rig->cameraMode != wanted) {
      rig->ChangeCamera();
      Steps(1);
    }
    ASSERT_EQ(rig->cameraMode, wanted);
    rig->SetCameraMode(wanted);
    Collision collision;
    collision.relativeVelocity = c.relativeVelocity;
    collision.contacts.push_back(ContactPoint{Vector3::zero, c.normal});
    const Vector3 before = ReadVector("collisionPositionOffset");
    rig->OnPlayerCollision(rig->cameraTarget.playerVehicle.get(), collision);
    const Vector3 after = ReadVector("collisionPositionOffset");
    EXPECT_EQ((after - before).magnitude() > 0.5f, c.shakes);
    Run(2.0f);  // the shake dies away
  }
}

// ---------------------------------------------------------------- top camera

TEST_F(PlayerCameraTest, TopCameraLooksDownOnTheVehicleAndTheChaseCameraIsPerspectiveAgain) {
  rig->useTopCameraMode = true;
  rig->useOrthoForTopCamera = true;
  TestVehicle v = Standing({5.0f, 0.0f, 5.0f});
  Steps(1);
  rig->ChangeCamera();
  Run(2.0f);
  ASSERT_EQ(rig->cameraMode, Mode::TOP);
  const Vector3 car = v.object->transform()->position();
  const Vector3 eye = View()->position();
  const Vector3 forward = View()->forward();
  EXPECT_TRUE(rig->actualCamera->orthographic);
  EXPECT_FLOAT_EQ(rig->actualCamera->orthographicSize, rig->minimumOrtSize);
  EXPECT_LT(forward.y, -0.6f);
  EXPECT_GT(eye.y, car.y + 60.0f);
  // The view's axis passes through the standing vehicle.
  const Vector3 toCar = car - eye;
  EXPECT_LT((toCar - forward * Vector3::Dot(toCar, forward)).magnitude(), 0.1f);

  rig->ChangeCamera();
  Steps(1);
  EXPECT_EQ(rig->cameraMode, Mode::TPS);
  EXPECT_FALSE(rig->actualCamera->orthographic);
  EXPECT_EQ(rig->pivot->transform()->localPosition(), Vector3::zero);
}

// ---------------------------------------------------------------- above the ground

// A ridge across a 200 m square west of the fixture's ground: its crest along z = 0, 16 m up,
// its sides falling 1 in 5 to flat ground 80 m out. The city bus's origin sits level with its
// wheels' contact, so a line from it starts on the terrain or, over the crest, under it.
class PlayerCameraRidgeTest : public PlayerCameraTest {
 protected:
  static constexpr float kCrest = 16.0f;  // m
  static constexpr float kSlope = 0.2f;   // rise per metre

  PlayerCameraRidgeTest() {
    data->size = {200.0f, 20.0f, 200.0f};
    data->SetResolution(101);  // 2 m cells
    for (int z = 0; z < 101; ++z) {
      const float out = Mathf::Abs(2.0f * static_cast<float>(z) - 100.0f);  // m from the crest
      for (int x = 0; x < 101; ++x) data->SetHeight(x, z, Mathf::Max(kCrest - kSlope * out, 0.0f) / data->size.y);
    }
    GameObject* ridge = GameObject::Create("Ridge");
    ridge->transform()->SetPosition({200.0f, 0.0f, -100.0f});
    terrain = ridge->AddComponent<Terrain>();
    terrain->terrainData = data.get();
    ridge->AddComponent<TerrainCollider>()->terrainData = data.get();
  }

  float GroundUnder(const Vector3& point) const { return terrain->GetPosition().y + terrain->SampleHeight(point); }

  // The bus at `z`, its wheels on the ground, facing +z; the rig follows it.
  DVS_CarControllerV4* Bus(float z) {
    const Vector3 at(300.0f, 0.0f, z);
    GameObject* bus = Instantiate(content::GarageCoachTemplate(0), at + Vector3::up * (GroundUnder(at) + 0.3f),
                                  Quaternion::identity);
    auto* controller = bus->GetComponent<DVS_CarControllerV4>();
    controller->canControl = true;
    manager->RegisterPlayer(controller);
    return controller;
  }

  // What the engine camera did while following for `seconds`: its lowest height over the
  // terrain under it and its nearest approach to the followed vehicle (m).
  struct Watch {
    float lowestClearance = Mathf::Infinity;
    float nearestToVehicle = Mathf::Infinity;
  };
  Watch Follow(float seconds) {
    Watch watch;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Steps(1);
      const Vector3 eye = View()->position();
      const Vector3 vehicle = rig->cameraTarget.playerVehicle->transform()->position();
      watch.lowestClearance = Mathf::Min(watch.lowestClearance, eye.y - GroundUnder(eye));
      watch.nearestToVehicle = Mathf::Min(watch.nearestToVehicle, (eye - vehicle).magnitude());
    }
    return watch;
  }

  std::unique_ptr<TerrainData> data = std::make_unique<TerrainData>();
  Terrain* terrain = nullptr;
};

TEST_F(PlayerCameraRidgeTest, OverTheCrestTheChaseCameraStaysAboveTheGround) {
  DVS_CarControllerV4* bus = Bus(-95.0f);
  Run(3.0f);  // settled on its wheels, the chase camera fitted to the bus
  ASSERT_EQ(rig->cameraTarget.playerVehicle.get(), bus);
  ASSERT_EQ(rig->cameraMode, Mode::TPS);
  testing::Drive(bus, 1.0f);
  const Watch watch = Follow(20.0f);
  EXPECT_GT(bus->transform()->position().z, 20.0f);  // up, over the crest and down the far side
  EXPECT_GE(watch.lowestClearance, 0.45f);
  // Nothing stood between the camera and the bus: it kept its distance behind.
  EXPECT_GT(watch.nearestToVehicle, 0.8f * rig->TPSDistance);
  EXPECT_GE(Read("groundClearance"), 0.5f);
}

TEST_F(PlayerCameraRidgeTest, ALowTopCameraBehindTheRidgeRisesAboveIt) {
  rig->useTopCameraMode = true;
  rig->useHoodCameraMode = rig->useWheelCameraMode = false;  // the bus has both anchors
  rig->topCameraAngle = {5.0f, 0.0f, 0.0f};  // 100 m back and 9 m up: inside the ridge's side
  Bus(85.0f);
  Run(3.0f);
  rig->ChangeCamera();
  Steps(1);
  ASSERT_EQ(rig->cameraMode, Mode::TOP);
  EXPECT_GE(Follow(2.0f).lowestClearance, 0.45f);
  // Lifted straight up: it still looks along its angle.
  EXPECT_NEAR(View()->eulerAngles().x, 5.0f, 0.5f);
}

// ---------------------------------------------------------------- no target

TEST_F(PlayerCameraTest, WithoutATargetOrOnceItIsDestroyedTheRigStaysPutUntilTheNextVehicle) {
  rig->TPSAutoFocus = false;
  rig->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  const float fieldOfView = rig->actualCamera->fieldOfView;
  rig->ChangeCamera();
  Run(0.5f);
  EXPECT_EQ(rig->cameraMode, Mode::TPS);
  EXPECT_EQ(rig->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(rig->actualCamera->fieldOfView, fieldOfView);

  TestVehicle a = Standing(Vector3::zero);
  Run(1.0f);
  const Vector3 last = View()->position();
  Object::Destroy(a.object);
  Run(0.5f);
  EXPECT_FALSE(rig->cameraTarget.playerVehicle);
  EXPECT_EQ(View()->position(), last);
  rig->ChangeCamera();
  Steps(1);

  TestVehicle b = Standing({-10.0f, 0.0f, 10.0f}, 180.0f);
  Run(3.0f);
  EXPECT_EQ(rig->cameraTarget.playerVehicle.get(), b.controller);
  ExpectNear(View()->position(), ChasePoint(b), kNear);
}

}  // namespace
}  // namespace cw
