// One vehicle's wheels in the physics world: which ground they stand on, the grip they take
// from it, the tyre deflating and re-inflating, the torque and brake rules and the bump sound.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "content/scenes/SceneBuilders.h"
#include "content/vehicle/Coaches.h"
#include "engine/core/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/DVS_Core.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_SkidmarksManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace cw {
namespace {

using testing::AudioObjects;
using testing::VehicleTest;
using content::GroundKind;

class WheelColliderTest : public VehicleTest {
 protected:
  const DVS_GroundMaterials::GroundMaterialFrictions& Entry(GroundKind kind) {
    return DVS_GroundMaterials::Instance()->frictions[static_cast<size_t>(kind)];
  }
  // The proving ground's reference coach, its engine running, on half throttle and `steer`
  // (null when the scene or the coach is missing).
  DVS_CarControllerV4* DriveProvingCoach(float steer) {
    SceneCatalogue::Add("ProvingGround", 8, content::BuildProvingGroundScene);
    if (!engine.LoadSceneNow("ProvingGround")) return nullptr;
    GameObject* coach = engine.FindByName("ProvingCoach");
    if (!coach) return nullptr;
    auto* controller = coach->GetComponent<DVS_CarControllerV4>();
    controller->StartEngine(true);
    controller->OverrideInputs(DVS_Inputs::Driving(0.5f, 0.0f, steer));
    return controller;
  }
  // A wheel's model, where it has one and stands upright, is at the wheel's centre with its
  // axle along the wheel's, as the wheel's world pose has them; returns the model checked.
  static const Transform* ExpectModelAtWheel(DVS_WheelCollider& wheel) {
    const Transform* model = wheel.wheelModel.get();
    if (!model || wheel.camber != 0.0f || wheel.caster != 0.0f) return nullptr;
    Vector3 centre;
    Quaternion turn;
    wheel.WheelColliderComponent()->GetWorldPose(centre, turn);
    EXPECT_LT((model->position() - centre).magnitude(), 1e-3f);
    EXPECT_GT(Vector3::Dot(model->rotation() * Vector3::right, turn * Vector3::right), 0.99999f);
    return model;
  }
};

TEST_F(WheelColliderTest, EachGroundMaterialGivesItsTableEntryAndAnUnknownOneEntryZero) {
  struct Case {
    std::string_view material;
    int groundIndex;
  };
  PhysicMaterial unknown;
  const Case cases[] = {{content::kAsphaltMaterialPath, 0}, {content::kGrassMaterialPath, 1},
                        {content::kDirtMaterialPath, 2},    {content::kSandMaterialPath, 3},
                        {"", 0}};
  std::vector<testing::TestVehicle> vehicles;
  for (size_t i = 0; i < std::size(cases); ++i) {  // side by side, 100 m apart
    const Vector3 at{100.0f * static_cast<float>(i), 0.0f, 0.0f};
    Ground(cases[i].material.empty() ? &unknown : Material(cases[i].material))->transform()->SetPosition(at);
    vehicles.push_back(Vehicle({at.x, figures.restHeight(), 0.0f}));
    for (DVS_WheelCollider* w : vehicles.back().wheels) w->groundIndex = -1;
  }
  Run(0.5f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    for (DVS_WheelCollider* w : vehicles[i].wheels) {
      EXPECT_TRUE(w->isGrounded) << cases[i].material;
      EXPECT_EQ(w->groundIndex, cases[i].groundIndex) << cases[i].material;
    }
  }
}

TEST_F(WheelColliderTest, InTheAirTheGroundIsEntryZeroSlipsAreZeroAndTotalSlipDecaysAtTenPerSecond) {
  testing::TestVehicle v = Vehicle({0.0f, 50.0f, 0.0f});
  Steps(2);
  DVS_WheelCollider* w = v.wheels[2];
  w->groundIndex = 3;
  w->wheelSlipAmountForward = 0.5f;
  w->wheelSlipAmountSideways = -0.5f;
  w->totalSlip = 1.0f;
  Steps(1);
  EXPECT_FALSE(w->isGrounded);
  EXPECT_EQ(w->groundIndex, 0);
  EXPECT_FLOAT_EQ(w->wheelSlipAmountForward, 0.0f);
  EXPECT_FLOAT_EQ(w->wheelSlipAmountSideways, 0.0f);
  EXPECT_NEAR(w->totalSlip, 0.8f, 1e-5f);  // 1 step of 0.02 s at rate 10: a fifth of the way
  Steps(1);
  EXPECT_NEAR(w->totalSlip, 0.64f, 1e-5f);
  EXPECT_EQ(w->lastSkidmarkIndex(), -1);
}

// The controller steps its wheels while it is enabled; a wheel is stepped once a step either
// way (in the air each step takes a fifth of the total slip away), and nothing steps it while
// its controller is disabled or gone.
TEST_F(WheelColliderTest, AWheelIsSteppedOnceAStepByItsEnabledControllerAndByNothingWithoutOne) {
  testing::TestVehicle v = Vehicle({0.0f, 50.0f, 0.0f});
  Steps(2);
  const auto stepOnce = [&](DVS_WheelCollider* w) {
    w->totalSlip = 1.0f;
    Steps(1);
    return w->totalSlip;
  };
  for (DVS_WheelCollider* w : v.wheels) {
    EXPECT_TRUE(w->frameHooksIdle());
    EXPECT_NEAR(stepOnce(w), 0.8f, 1e-5f);
  }

  v.controller->SetEnabled(false);
  for (DVS_WheelCollider* w : v.wheels) {
    EXPECT_FALSE(w->frameHooksIdle());
    EXPECT_FLOAT_EQ(stepOnce(w), 1.0f);
  }
  v.controller->SetEnabled(true);
  for (DVS_WheelCollider* w : v.wheels) EXPECT_NEAR(stepOnce(w), 0.8f, 1e-5f);

  // A wheel switched off and on again joins once more, still stepped once.
  DVS_WheelCollider* w = v.wheels[1];
  w->SetEnabled(false);
  EXPECT_FLOAT_EQ(stepOnce(w), 1.0f);
  w->SetEnabled(true);
  EXPECT_TRUE(w->frameHooksIdle());
  EXPECT_NEAR(stepOnce(w), 0.8f, 1e-5f);

  Object::Destroy(v.controller);
  Steps(1);
  for (DVS_WheelCollider* wheel : v.wheels) {
    EXPECT_FALSE(wheel->frameHooksIdle());
    EXPECT_FLOAT_EQ(stepOnce(wheel), 1.0f);
  }
}

TEST_F(WheelColliderTest, TerrainGroundComesFromTheStrongestTextureLayerUnderTheWheel) {
  PhysicMaterial* terrainMaterial = Material(content::kTerrainMaterialPath);
  testing::TestVehicle v = VehicleOn(terrainMaterial, {5.0f, 0.0f, 5.0f});
  DVS_SceneManager* scene = DVS_Core::GetSceneManager();
  Run(0.3f);  // the manager's own terrain set-up has run (and found no terrain)

  // A 20 m terrain of 2 × 2 cells from (-10, -10); the vehicle stands in cell (x 1, z 1).
  DVS_SceneManager::TerrainRecord record;
  record.physicMaterial = terrainMaterial;
  record.position = {-10.0f, 0.0f, -10.0f};
  record.size = {20.0f, 1.0f, 20.0f};
  record.SetAlphamaps(2, 2, std::vector<float>(16, 0.0f));
  scene->terrains = {record};
  scene->terrainsInitialized = true;

  struct Case {
    std::array<float, 4> weights;
    GroundKind expected;
  };
  const Case cases[] = {
      {{0.1f, 0.2f, 0.6f, 0.1f}, GroundKind::Dirt},
      {{0.0f, 0.0f, 0.3f, 0.7f}, GroundKind::Sand},
      {{0.0f, 0.9f, 0.1f, 0.0f}, GroundKind::Grass},
      {{0.4f, 0.4f, 0.2f, 0.0f}, GroundKind::Asphalt},  // a tie keeps the first layer
  };
  for (const Case& k : cases) {
    for (int layer = 0; layer < 4; ++layer) {
      scene->terrains[0].alphamaps[(1 * 2 + 1) * 4 + static_cast<size_t>(layer)] = k.weights[static_cast<size_t>(layer)];
    }
    Steps(1);
    for (DVS_WheelCollider* w : v.wheels) EXPECT_EQ(w->groundIndex, static_cast<int>(k.expected));
  }
}

TEST_F(WheelColliderTest, AHandbrakeBeyondThreeQuartersLeavesRearWheelsThreeQuartersOfTheirSidewaysGrip) {
  testing::TestVehicle v = VehicleOn(Material(content::kGrassMaterialPath));
  Run(0.5f);
  const float grass = Entry(GroundKind::Grass).sidewaysStiffness;
  struct Case {
    float handbrake, rearFactor;
  };
  for (const Case& k : {Case{0.0f, 1.0f}, Case{0.75f, 1.0f}, Case{0.8f, 0.75f}, Case{1.0f, 0.75f}}) {
    v.controller->handbrakeInput = k.handbrake;
    Steps(1);
    EXPECT_NEAR(v.collider(0)->sidewaysFriction.stiffness, grass, 1e-6f) << k.handbrake;
    EXPECT_NEAR(v.collider(2)->sidewaysFriction.stiffness, grass * k.rearFactor, 1e-6f) << k.handbrake;
    EXPECT_NEAR(v.collider(3)->sidewaysFriction.stiffness, grass * k.rearFactor, 1e-6f) << k.handbrake;
    EXPECT_NEAR(v.collider(2)->forwardFriction.stiffness, Entry(GroundKind::Grass).forwardStiffness, 1e-6f);
  }
}

TEST_F(WheelColliderTest, ASpikeStripDeflatesEachTyreOnceAndARepairRestoresIt) {
  testing::TestVehicle v = VehicleOn(Material(content::kSpikeStripMaterialPath));
  const float deflateLength = DVS_Settings::Instance()->wheelDeflateClip->length();
  ASSERT_GT(deflateLength, 0.2f);
  for (int i = 0; i < 50 && !v.wheels[0]->deflated(); ++i) Steps(1);
  ASSERT_TRUE(v.wheels[0]->deflated());
  Steps(5);  // still on the strip, well inside the deflate sound

  for (size_t i = 0; i < 4; ++i) {
    DVS_WheelCollider* w = v.wheels[i];
    EXPECT_TRUE(w->deflated());
    EXPECT_NEAR(v.collider(i)->radius, 0.8f * figures.radius, 1e-6f);
    EXPECT_NEAR(v.collider(i)->forwardFriction.stiffness, 0.5f, 1e-6f);
    EXPECT_NEAR(v.collider(i)->sidewaysFriction.stiffness, 0.5f, 1e-6f);
    EXPECT_EQ(AudioObjects(w->gameObject(), "Wheel Deflate").size(), 1u);
    EXPECT_EQ(AudioObjects(w->gameObject(), "Wheel Flat").size(), 1u);
  }

  DVS_WheelCollider* w = v.wheels[1];
  w->Deflate();  // already flat: nothing more
  EXPECT_NEAR(v.collider(1)->radius, 0.8f * figures.radius, 1e-6f);
  EXPECT_EQ(AudioObjects(w->gameObject(), "Wheel Deflate").size(), 1u);

  w->Inflate();
  EXPECT_FALSE(w->deflated());
  EXPECT_NEAR(v.collider(1)->radius, figures.radius, 1e-6f);
  EXPECT_EQ(AudioObjects(w->gameObject(), "Wheel Inflate").size(), 1u);
  w->Inflate();  // not flat: nothing
  EXPECT_EQ(AudioObjects(w->gameObject(), "Wheel Inflate").size(), 1u);
}

TEST_F(WheelColliderTest, TorquesOfMagnitudeOneOrLessAreAppliedAsZero) {
  testing::TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  Run(0.2f);
  v.controller->TCS = false;
  v.controller->ABS = false;
  DVS_WheelCollider* w = v.wheels[2];
  struct Case {
    float torque, applied;
  };
  for (const Case& k : {Case{1.0f, 0.0f}, Case{-1.0f, 0.0f}, Case{0.5f, 0.0f}, Case{1.01f, 1.01f}, Case{-300.0f, -300.0f},
                        Case{500.0f, 500.0f}}) {
    w->ApplyMotorTorque(k.torque);
    EXPECT_FLOAT_EQ(v.collider(2)->motorTorque, k.applied) << k.torque;
    w->ApplyBrakeTorque(k.torque);
    EXPECT_FLOAT_EQ(v.collider(2)->brakeTorque, k.applied) << k.torque;
  }
  v.controller->engineRunning = false;
  w->ApplyMotorTorque(500.0f);
  EXPECT_FLOAT_EQ(v.collider(2)->motorTorque, 0.0f);
}

TEST_F(WheelColliderTest, ReverseInFirstGearCutsTheTorqueAtSixtyFivePercentOfTheGearTop) {
  testing::TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  Run(0.5f);
  v.controller->TCS = false;
  v.body->SetVelocity({0.0f, 0.0f, -5.0f});  // 18 km/h backwards
  Run(0.3f);
  DVS_WheelCollider* w = v.wheels[2];
  const float rim = std::abs(w->wheelRimSpeed());
  ASSERT_GT(rim, 10.0f);
  // A first gear whose top lies between the rim speed and 1 / 0.65 of it.
  const int gearTop = static_cast<int>(rim / 0.8f);
  v.controller->gears = {{4.0f, gearTop, gearTop - 5}, {2.0f, 60, 50}};
  v.controller->currentGear = 0;
  ASSERT_GT(rim, 0.65f * static_cast<float>(gearTop));
  ASSERT_LT(rim, static_cast<float>(gearTop));

  struct Case {
    int direction;
    float applied;
  };
  for (const Case& k : {Case{-1, 0.0f}, Case{1, -400.0f}}) {
    v.controller->direction = k.direction;
    w->ApplyMotorTorque(-400.0f);
    EXPECT_FLOAT_EQ(v.collider(2)->motorTorque, k.applied) << k.direction;
  }
}

TEST_F(WheelColliderTest, AntiLockReleasesAFullyBrakedWheelAtTheSlipThreshold) {
  testing::TestVehicle v = Vehicle({0.0f, 50.0f, 0.0f});
  DVS_CarControllerV4* c = v.controller;
  c->ABS = true;
  c->ABSThreshold = 0.35f;
  DVS_WheelCollider* w = v.wheels[0];
  struct Case {
    float forwardSlip, handbrake, applied;
    bool act;
  };
  for (const Case& k : {Case{0.35f, 0.0f, 0.0f, true}, Case{-0.6f, 0.0f, 0.0f, true}, Case{0.3f, 0.0f, 2000.0f, false},
                        Case{0.6f, 0.5f, 2000.0f, false}}) {
    c->ABSAct = !k.act;
    c->handbrakeInput = k.handbrake;
    w->wheelHit.forwardSlip = k.forwardSlip;
    w->ApplyBrakeTorque(2000.0f);
    EXPECT_FLOAT_EQ(v.collider(0)->brakeTorque, k.applied) << k.forwardSlip << " " << k.handbrake;
    EXPECT_EQ(c->ABSAct, k.act) << k.forwardSlip << " " << k.handbrake;  // held off by the handbrake: unlit
  }
}

TEST_F(WheelColliderTest, AnAssistSwitchedOffPutsItsLampOut) {
  testing::TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  DVS_CarControllerV4* c = v.controller;
  testing::Drive(c, 0.0f, 0.5f);  // the brakes are called every step, and the motor always
  Run(0.3f);
  c->ABS = c->TCS = c->ESP = false;
  c->ABSAct = c->TCSAct = c->ESPAct = true;
  Steps(1);
  EXPECT_FALSE(c->ABSAct);
  EXPECT_FALSE(c->TCSAct);
  EXPECT_FALSE(c->ESPAct);
}

TEST_F(WheelColliderTest, ABumpSoundsFromAFiveThousandNewtonRiseAndIsFullAtEightThousand) {
  testing::TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  Run(2.0f);
  DVS_WheelCollider* w = v.wheels[0];
  ASSERT_TRUE(AudioObjects(v.object, "Bump Sound AudioSource").empty());
  struct Case {
    float rise;
    bool sounds;
    float volume;
  };
  for (const Case& k : {Case{8000.0f, true, 1.0f}, Case{6500.0f, true, 0.5f}, Case{5001.0f, true, 0.0f},
                        Case{4000.0f, false, 0.0f}}) {
    w->oldForce = w->wheelHit.force - k.rise;  // the wheel rests, so its force holds from step to step
    Steps(1);
    const auto bumps = AudioObjects(v.object, "Bump Sound AudioSource");
    ASSERT_EQ(bumps.size(), k.sounds ? 1u : 0u) << k.rise;
    if (k.sounds) {
      const AudioSource* bump = bumps[0]->GetComponent<AudioSource>();
      EXPECT_NEAR(bump->volume, k.volume, 0.01f) << k.rise;
      EXPECT_GE(bump->pitch, 0.95f);
      EXPECT_LE(bump->pitch, 1.05f);
      EXPECT_EQ(bump->clip.get(), DVS_Settings::Instance()->bumpClip.get());
      EXPECT_FALSE(bump->loop);
    }
    EXPECT_NEAR(w->bumpForce, k.rise, 50.0f);
    Run(2.0f);  // the one-shot goes after its clip
    ASSERT_TRUE(AudioObjects(v.object, "Bump Sound AudioSource").empty()) << k.rise;
  }
}

// The reference coach on the proving ground, driving a curve in the view of the scene's
// camera, takes its frames (steps, wheel poses, sounds) on no new memory.
TEST_F(WheelColliderTest, ADrivingCoachAllocatesNothingFrameToFrame) {
  DVS_CarControllerV4* controller = DriveProvingCoach(0.3f);
  ASSERT_NE(controller, nullptr);
  Run(3.0f);
  ASSERT_FALSE(Camera::allCameras().empty());
  const Transform* model = controller->FrontLeftWheelCollider->wheelModel.get();
  ASSERT_NE(model, nullptr);
  const Quaternion before = model->localRotation();
  {
    testing::AllocationCounter counter;
    Steps(10);
    EXPECT_EQ(counter.count(), 0);
  }
  EXPECT_GT(Quaternion::Angle(before, model->localRotation()), 1.0f);  // its wheel model turned on
  SceneCatalogue::Clear();
}

// Whatever the rig (wheel and model side by side, or each in a group of its own under the
// coach), a wheel model in a camera's view stands at its wheel's centre, its axle along the
// wheel's, as the wheel's world pose has them.
TEST_F(WheelColliderTest, AWheelModelInViewStandsWhereItsWheelIsWhateverTheRig) {
  SceneCatalogue::Add("ProvingGround", 8, content::BuildProvingGroundScene);
  ASSERT_TRUE(engine.LoadSceneNow("ProvingGround"));
  GameObject* reference = engine.FindByName("ProvingCoach");
  ASSERT_NE(reference, nullptr);
  const Transform* at = reference->transform();
  GameObject* garage = Instantiate(content::GarageCoachTemplate(0), at->position() + at->right() * 5.0f,
                                   at->rotation());
  // The garage coach's models hang from a group of their own, here set off and turned against
  // the coach: its models must make up for it.
  Transform* models = garage->transform()->Find("Wheel Models");
  ASSERT_NE(models, nullptr);
  models->SetLocalPosition({0.1f, 0.2f, -0.3f});
  models->SetLocalRotation(Quaternion::Euler(0.0f, 10.0f, 0.0f));
  for (GameObject* coach : {reference, garage}) {
    auto* controller = coach->GetComponent<DVS_CarControllerV4>();
    controller->StartEngine(true);
    controller->OverrideInputs(DVS_Inputs::Driving(0.3f, 0.0f, 0.6f));
  }
  Run(2.0f);
  ASSERT_FALSE(Camera::allCameras().empty());
  for (GameObject* coach : {reference, garage}) {
    for (DVS_WheelCollider* wheel : coach->GetComponent<DVS_CarControllerV4>()->AllWheelColliders()) {
      SCOPED_TRACE(coach->name() + " " + wheel->name());
      ExpectModelAtWheel(*wheel);
    }
  }
  SceneCatalogue::Clear();
}

// Out of every camera's view a wheel model is left where it was; the first frame a camera sees
// the coach again shows each model at its wheel's present pose, spin and steer included.
TEST_F(WheelColliderTest, AWheelModelSeenAgainStandsAtItsWheelFromTheFirstFrame) {
  DVS_CarControllerV4* controller = DriveProvingCoach(0.5f);
  ASSERT_NE(controller, nullptr);
  Run(1.0f);
  ASSERT_FALSE(Camera::allCameras().empty());
  // Every camera's object off, and the chase camera's rig, which would switch its camera back on.
  std::vector<GameObject*> cameras;
  for (Camera* camera : Camera::allCameras()) cameras.push_back(camera->gameObject());
  GameObject* rig = engine.FindByName("DVS_Camera");
  ASSERT_NE(rig, nullptr);
  cameras.push_back(rig);
  DVS_WheelCollider* front = controller->FrontLeftWheelCollider.get();
  const Transform* model = front->wheelModel.get();
  ASSERT_NE(model, nullptr);

  for (GameObject* camera : cameras) camera->SetActive(false);
  Steps(2);
  ASSERT_TRUE(Camera::allCameras().empty());
  const Quaternion left = model->localRotation();
  Run(1.0f);  // driving on, the coach's models stay as they were left on it
  EXPECT_EQ(model->localRotation(), left);

  for (GameObject* camera : cameras) camera->SetActive(true);
  Steps(1);
  for (DVS_WheelCollider* wheel : controller->AllWheelColliders()) {
    SCOPED_TRACE(wheel->name());
    const Transform* shown = ExpectModelAtWheel(*wheel);
    if (!shown) continue;
    // Spin and steer: the model's forward follows the spun, steered wheel's own.
    EXPECT_GT(
        Vector3::Dot(shown->rotation() * Vector3::forward,
                     wheel->transform()->rotation() *
                         Quaternion::Euler(wheel->RotationValue, wheel->WheelColliderComponent()->steerAngle, 0.0f) *
                         Vector3::forward),
        0.99999f);
  }
  EXPECT_GT(Quaternion::Angle(model->localRotation(), left), 1.0f);
  SceneCatalogue::Clear();
}

TEST_F(WheelColliderTest, ABumpMetInsideAStepSoundsFromTheFrameThatFollows) {
  testing::TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  Run(2.0f);
  DVS_WheelCollider* w = v.wheels[0];
  w->oldForce = w->wheelHit.force - 8000.0f;
  w->FixedUpdate();  // the wheel's part of a physics step: it measures, it does not sound
  EXPECT_NEAR(w->bumpForce, 8000.0f, 50.0f);
  EXPECT_TRUE(AudioObjects(v.object, "Bump Sound AudioSource").empty());
  Steps(1);  // the next frame's step sees no rise, but the frame sounds the one before
  const auto bumps = AudioObjects(v.object, "Bump Sound AudioSource");
  ASSERT_EQ(bumps.size(), 1u);
  EXPECT_NEAR(bumps[0]->GetComponent<AudioSource>()->volume, 1.0f, 0.01f);
}

// A manager that records every mark it is given.
class RecordingSkidmarks final : public DVS_SkidmarksManager {
  CW_COMPONENT(RecordingSkidmarks)

 public:
  int AddMark(const Vector3& position, const Vector3& normal, float intensity, float width, int lastIndex,
              int groundIndex) override {
    lastIndexes.push_back(lastIndex);
    grounds.push_back(groundIndex);
    return ++marks;
  }
  int marks = 0;
  std::vector<int> lastIndexes;
  std::vector<int> grounds;
};

TEST_F(WheelColliderTest, ASkiddingWheelFeedsTheSkidmarkManagerAndRunsWithoutOne) {
  testing::TestVehicle v = VehicleOn(Material(content::kDirtMaterialPath), {5.0f, 0.0f, 5.0f});
  Run(0.5f);
  v.body->SetVelocity({0.0f, 0.0f, 10.0f});
  // Brakes locked through the controller, which sets every wheel's brake torque each step.
  v.controller->ABS = false;
  v.controller->brakeTorque = 20000.0f;
  v.controller->OverrideInputs(DVS_Inputs::Driving(0.0f, 1.0f));
  Run(0.3f);  // no manager in the scene: the wheels just go on
  EXPECT_GT(v.wheels[2]->totalSlip, Entry(GroundKind::Dirt).slip);
  EXPECT_EQ(v.wheels[2]->lastSkidmarkIndex(), -1);

  GameObject* holder = GameObject::Create("Skidmarks");
  auto* marks = holder->AddComponent<RecordingSkidmarks>();
  Steps(3);
  ASSERT_FALSE(marks->grounds.empty());
  for (int ground : marks->grounds) EXPECT_EQ(ground, static_cast<int>(GroundKind::Dirt));
  EXPECT_EQ(marks->lastIndexes.front(), -1);  // a new strip first
  EXPECT_GT(v.wheels[2]->lastSkidmarkIndex(), 0);
  EXPECT_TRUE(v.wheels[2]->skidAudioSource()->isPlaying());
}

TEST_F(WheelColliderTest, OnlyTheSkiddedGroundsParticlesRunAndFollowTheTyreAndAllStopWithTheSkid) {
  testing::TestVehicle v = VehicleOn(Material(content::kDirtMaterialPath), {5.0f, 0.0f, 5.0f});
  Run(0.5f);
  DVS_WheelCollider* wheel = v.wheels[2];
  // A pool of our own, every system left running: the wheel's first step quiets them all,
  // though the tyre has not skidded yet.
  std::vector<Ptr<ParticleSystem>> pool;
  for (size_t k = 0; k < DVS_GroundMaterials::Instance()->frictions.size(); ++k) {
    auto* system = GameObject::Create("Ground particles")->AddComponent<ParticleSystem>();
    system->emission.enabled = true;
    pool.emplace_back(system);
  }
  wheel->allWheelParticles = pool;
  Steps(1);
  for (const Ptr<ParticleSystem>& system : pool) EXPECT_FALSE(system->emission.enabled);

  v.body->SetVelocity({0.0f, 0.0f, 10.0f});
  v.controller->ABS = false;
  v.controller->brakeTorque = 20000.0f;
  v.controller->OverrideInputs(DVS_Inputs::Driving(0.0f, 1.0f));
  Run(0.3f);
  ASSERT_GT(wheel->totalSlip, Entry(GroundKind::Dirt).slip);
  for (size_t k = 0; k < pool.size(); ++k) {
    EXPECT_EQ(pool[k]->emission.enabled, k == static_cast<size_t>(GroundKind::Dirt)) << k;
  }
  const Vector3 at = pool[static_cast<size_t>(GroundKind::Dirt)]->transform()->position();
  EXPECT_LT((at - wheel->wheelHit.point).magnitude(), 0.1f);

  v.controller->OverrideInputs(DVS_Inputs::Driving(0.0f, 0.0f));
  v.body->SetVelocity(Vector3::zero);
  Run(1.0f);
  ASSERT_LE(wheel->totalSlip, Entry(GroundKind::Dirt).slip);
  for (const Ptr<ParticleSystem>& system : pool) EXPECT_FALSE(system->emission.enabled);
}

}  // namespace
}  // namespace cw
