// The exhaust's smoke and flames from the engine state, the loose props that sleep until hit
// and go after a hard hit, and the crash obstacles hung on their hinges.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/DVS_CrashHammer.h"
#include "game/effects/DVS_CrashPress.h"
#include "game/effects/DVS_CrashShredder.h"
#include "game/effects/DVS_Exhaust.h"
#include "game/effects/DVS_Prop.h"
#include "game/vehicle/DVS_Settings.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

class ExhaustTest : public testing::VehicleTest {
 protected:
  ExhaustTest() : v(Vehicle({0.0f, figures.restHeight(), 0.0f})) {
    GameObject* pipe = GameObject::Create("Exhaust", v.object->transform());
    pipe->SetActive(false);
    pipe->AddComponent<ParticleSystem>();
    GameObject* flameObject = GameObject::Create("Flame", pipe->transform());
    flame = flameObject->AddComponent<ParticleSystem>();
    GameObject::Create("Glow", flameObject->transform())->AddComponent<Light>();
    exhaust = pipe->AddComponent<DVS_Exhaust>();
    exhaust->flame = flame;
    pipe->SetActive(true);
    Steps(1);  // Start
  }
  // One exhaust step with the controller's state as the test set it.
  void Show(float rpm, float throttle, float speed = 0.0f, float boost = 0.0f) {
    DVS_CarControllerV4& c = *v.controller;
    c.engineRunning = true;
    c.engineRPM = rpm;
    c.throttleInput = throttle;
    c.speed = speed;
    c.boostInput = boost;
    exhaust->Update();
  }

  testing::TestVehicle v;
  ParticleSystem* flame = nullptr;
  DVS_Exhaust* exhaust = nullptr;
};

TEST_F(ExhaustTest, SmokeThickensOnTheThrottleAndStopsAtTwentyKmh) {
  ParticleSystem* smoke = exhaust->smoke();
  ASSERT_NE(smoke, nullptr);
  Show(800.0f, 0.4f, 19.0f);
  EXPECT_TRUE(smoke->emission.enabled);
  EXPECT_FLOAT_EQ(smoke->emission.rateOverTime, exhaust->maxEmission);
  EXPECT_FLOAT_EQ(smoke->main.startSpeed, exhaust->maxSpeed);
  EXPECT_FLOAT_EQ(smoke->main.startSize, exhaust->maxSize);
  Show(800.0f, 0.3f, 5.0f);
  EXPECT_FLOAT_EQ(smoke->emission.rateOverTime, exhaust->minEmission);
  EXPECT_FLOAT_EQ(smoke->main.startSize, exhaust->minSize);
  Show(800.0f, 0.4f, 20.0f);
  EXPECT_FALSE(smoke->emission.enabled);
  v.controller->engineRunning = false;
  v.controller->speed = 0.0f;
  exhaust->Update();
  EXPECT_FALSE(smoke->emission.enabled);
}

TEST_F(ExhaustTest, ABackFireBurnsHalfASecondInItsRevBandAndBoostBurnsBlue) {
  AudioSource* pop = exhaust->flameSound();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->gameObject()->name(), "Exhaust Flame AudioSource");
  Light* glow = exhaust->flameLight();
  ASSERT_NE(glow, nullptr);
  Show(5200.0f, 1.0f);  // on the throttle: no flame, the back-fire clock reset
  EXPECT_FALSE(flame->emission.enabled);
  int burning = 0;
  for (int frame = 0; frame < 50; ++frame) {  // one second at 50 frames a second, throttle lifted
    Show(5200.0f, 0.0f);
    burning += flame->emission.enabled;
  }
  EXPECT_NEAR(burning, 26, 1);  // while flameTime ≤ 0.5 s
  EXPECT_FLOAT_EQ(glow->intensity, 0.0f);
  EXPECT_FALSE(pop->isPlaying());

  Show(5600.0f, 1.0f);
  Show(5600.0f, 0.0f);
  EXPECT_FALSE(flame->emission.enabled);  // out of the band

  Show(2000.0f, 1.0f, 0.0f, 0.75f);
  EXPECT_TRUE(flame->emission.enabled);
  EXPECT_EQ(flame->main.startColor, exhaust->boostFlameColor);
  EXPECT_EQ(glow->color, exhaust->boostFlameColor);
  EXPECT_GE(glow->intensity, 0.75f * pop->pitch - 1e-4f);
  EXPECT_LE(glow->intensity, 3.0f * pop->pitch + 1e-4f);
}

// Through whole frames: between flames the exhaust rests, and the frame the engine's state
// that it follows changes, it acts on it.
TEST_F(ExhaustTest, BetweenFlamesTheExhaustRestsAndActsTheFrameTheEngineChanges) {
  Ground(Material(content::kAsphaltMaterialPath));  // standing still
  DVS_CarControllerV4& c = *v.controller;
  ParticleSystem* smoke = exhaust->smoke();
  c.engineRunning = true;
  Run(0.5f);
  EXPECT_TRUE(exhaust->frameHooksIdle());
  EXPECT_TRUE(smoke->emission.enabled) << "standing with the engine running: smoke";
  c.engineRunning = false;
  Steps(1);
  EXPECT_FALSE(smoke->emission.enabled);
  Run(0.5f);
  EXPECT_TRUE(exhaust->frameHooksIdle());
  c.engineRunning = true;
  Steps(1);
  EXPECT_TRUE(smoke->emission.enabled);
}

class PropTest : public testing::VehicleTest {};

TEST_F(PropTest, APropSleepsUntilHitAndAHardHitRemovesItLater) {
  GameObject* cone = GameObject::Create("Cone");
  cone->transform()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
  cone->AddComponent<BoxCollider>()->size = Vector3(0.4f, 0.7f, 0.4f);
  auto* body = cone->AddComponent<Rigidbody>();
  auto* prop = cone->AddComponent<DVS_Prop>();
  Steps(1);
  EXPECT_TRUE(body->IsSleeping());
  // On the settings' prop layer, which the game keeps out of the wheels' rays.
  EXPECT_EQ(cone->layer(), LayerMask::NameToLayer(DVS_Core::GetSettings()->PropLayer));
  EXPECT_FALSE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(cone->layer()));
  Collision hit;
  hit.impulse = Vector3(99.0f, 0.0f, 0.0f);
  prop->OnCollisionEnter(hit);
  Run(4.0f);
  Ptr<GameObject> kept = cone;
  EXPECT_TRUE(kept);  // a soft knock leaves it
  hit.impulse = Vector3(0.0f, 60.0f, 80.0f);  // 100 N·s
  prop->OnCollisionEnter(hit);
  Run(2.9f);
  EXPECT_TRUE(kept);
  Run(0.2f);
  EXPECT_FALSE(kept);  // gone 3 s after the hit
}

TEST_F(PropTest, CrashObstaclesHangOnAKinematicHingeOrSayTheyHaveNoJoint) {
  GameObject* press = GameObject::Create("Press");
  press->SetActive(false);
  press->AddComponent<BoxCollider>();
  press->AddComponent<Rigidbody>();
  auto* joint = press->AddComponent<ConfigurableJoint>();
  auto* stamp = press->AddComponent<DVS_CrashPress>();
  stamp->CreateHingePoint();
  ASSERT_TRUE(stamp->hingePoint);
  EXPECT_EQ(stamp->hingePoint->gameObject()->name(), "Hinge Point");
  press->SetActive(true);
  Steps(1);
  GameObject* hinge = GameObject::Find("Hinge_Press");
  ASSERT_NE(hinge, nullptr);
  const Rigidbody* hingeBody = hinge->GetComponent<Rigidbody>();
  EXPECT_TRUE(hingeBody->isKinematic());
  EXPECT_FALSE(hingeBody->useGravity());
  EXPECT_EQ(joint->connectedBody.get(), hingeBody);

  for (const bool hammer : {true, false}) {
    GameObject* loose = GameObject::Create(hammer ? "Loose Hammer" : "Loose Shredder");
    loose->AddComponent<Rigidbody>();
    DVS_CrashObstacle* obstacle = hammer ? static_cast<DVS_CrashObstacle*>(loose->AddComponent<DVS_CrashHammer>())
                                         : loose->AddComponent<DVS_CrashShredder>();
    Steps(1);
    EXPECT_TRUE(log.Contains(std::string("Configurable Joint of the ") + loose->name() +
                             " not found! Be sure this gameobject has Configurable Joint with right config."));
    EXPECT_EQ(obstacle->enabled(), !hammer);  // the hammer stops; the others stay on
  }
}

}  // namespace
}  // namespace cw
