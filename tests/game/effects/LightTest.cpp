// A vehicle's lamps: what each kind shows for the controller's switches and driving state,
// the easing, the indicators' blink and tick, breaking and repair, the flare and the glass.

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/physics/Physics.h"
#include "game/damage/DVS_Damage.h"
#include "game/effects/DVS_Light.h"
#include "tests/game/vehicle/VehicleTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace cw {
namespace {

using Kind = DVS_Light::LightType;
using On = DVS_CarControllerV4::IndicatorsOn;

class LightTest : public testing::VehicleTest {
 protected:
  LightTest() : v(Vehicle({0.0f, figures.restHeight(), 0.0f})) {
    Ground(Material(content::kAsphaltMaterialPath));
    Steps(1);  // a frame's time for the lamps' easing
  }

  // A lamp at `at` in the vehicle's frame; it reaches any target in one frame unless `inertia` says otherwise.
  DVS_Light* Lamp(Kind kind, const Vector3& at, float intensity = 2.0f, float inertia = 100.0f) {
    GameObject* object = GameObject::Create("Lamp", v.object->transform());
    object->SetActive(false);
    object->transform()->SetLocalPosition(at);
    auto* source = object->AddComponent<Light>();
    source->type = LightType::Spot;
    source->intensity = intensity;
    auto* lamp = object->AddComponent<DVS_Light>();
    lamp->lightType = kind;
    lamp->inertia = inertia;
    object->SetActive(true);
    return lamp;
  }
  // The main camera 10 m ahead of the vehicle, at a lamp's height.
  void MainCameraAhead() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition(Vector3(0.0f, figures.restHeight() + 0.8f, 10.0f));
  }
  // A "Glass" part of the vehicle, drawn with `material` (none when null).
  MeshRenderer* Glass(cw::Material* material = nullptr) {
    GameObject* object = GameObject::Create("Glass", v.object->transform());
    object->AddComponent<MeshFilter>();
    auto* renderer = object->AddComponent<MeshRenderer>();
    if (material) renderer->sharedMaterial = material;
    return renderer;
  }
  // One lamp step at the last frame's time, with the controller's state as the test set it.
  static float Shown(DVS_Light* lamp) {
    lamp->Update();
    return lamp->LightSource()->intensity;
  }

  testing::TestVehicle v;
};

TEST_F(LightTest, HeadLampsFollowTheBeamsAndTiltOnlyWithoutAHighBeamLamp) {
  DVS_Light* head = Lamp(Kind::HeadLight, {0.5f, 0.6f, 2.0f});
  EXPECT_FLOAT_EQ(head->defaultIntensity, 2.0f);  // as authored
  EXPECT_FLOAT_EQ(head->LightSource()->intensity, 0.0f);  // dark when enabled
  DVS_CarControllerV4& c = *v.controller;
  EXPECT_FLOAT_EQ(Shown(head), 0.0f);
  c.lowBeamHeadLightsOn = true;
  EXPECT_FLOAT_EQ(Shown(head), 2.0f);
  EXPECT_FLOAT_EQ(head->LightSource()->range, 50.0f);
  EXPECT_FLOAT_EQ(head->LightSource()->spotAngle, 90.0f);
  EXPECT_NEAR(Quaternion::Angle(head->transform()->localRotation(), Quaternion::Euler(10.0f, 0.0f, 0.0f)), 0.0f, 0.01f);
  c.highBeamHeadLightsOn = true;
  EXPECT_FLOAT_EQ(Shown(head), 2.0f);
  EXPECT_FLOAT_EQ(head->LightSource()->range, 100.0f);
  EXPECT_FLOAT_EQ(head->LightSource()->spotAngle, 45.0f);
  EXPECT_NEAR(Quaternion::Angle(head->transform()->localRotation(), Quaternion::identity), 0.0f, 0.01f);
  c.lowBeamHeadLightsOn = false;
  EXPECT_FLOAT_EQ(Shown(head), 2.0f);  // the high beam alone lights the head lamps too

  // With a high-beam lamp on the vehicle the head lamps follow the low beam alone, untilted.
  DVS_Light* dipped = Lamp(Kind::HeadLight, {-0.5f, 0.6f, 2.0f});
  DVS_Light* high = Lamp(Kind::HighBeamHeadLight, {-0.5f, 0.8f, 2.0f});
  dipped = Lamp(Kind::HeadLight, {-0.5f, 0.6f, 2.0f});  // made after the high beam: it sees it
  EXPECT_FLOAT_EQ(Shown(dipped), 0.0f);
  EXPECT_FLOAT_EQ(Shown(high), 2.0f);
  EXPECT_FLOAT_EQ(high->LightSource()->range, 200.0f);
  EXPECT_FLOAT_EQ(high->LightSource()->spotAngle, 45.0f);
  c.lowBeamHeadLightsOn = true;
  EXPECT_FLOAT_EQ(Shown(dipped), 2.0f);
  EXPECT_FLOAT_EQ(dipped->LightSource()->range, 50.0f);
  EXPECT_NEAR(Quaternion::Angle(dipped->transform()->localRotation(), Quaternion::identity), 0.0f, 0.01f);
}

TEST_F(LightTest, BrakeReverseParkAndSaloonLampsReadTheDrivingState) {
  DVS_Light* brake = Lamp(Kind::BrakeLight, {0.5f, 0.8f, -2.0f});
  DVS_Light* reverse = Lamp(Kind::ReverseLight, {0.3f, 0.6f, -2.0f});
  DVS_Light* saloon = Lamp(Kind::Interior, {0.0f, 1.0f, 0.0f});
  DVS_CarControllerV4& c = *v.controller;
  const struct {
    float brakeInput;
    bool lowBeams;
    float shown;
  } brakes[] = {{0.09f, false, 0.0f}, {0.1f, false, 2.0f}, {0.0f, true, 0.25f}, {1.0f, true, 2.0f}};
  for (const auto& row : brakes) {
    c.brakeInput = row.brakeInput;
    c.lowBeamHeadLightsOn = row.lowBeams;
    EXPECT_FLOAT_EQ(Shown(brake), row.shown) << "brake " << row.brakeInput << ", low beams " << row.lowBeams;
  }
  c.direction = -1;
  EXPECT_FLOAT_EQ(Shown(reverse), 2.0f);
  c.direction = 0;
  EXPECT_FLOAT_EQ(Shown(reverse), 0.0f);
  c.interiorLightsOn = true;
  EXPECT_FLOAT_EQ(Shown(saloon), 2.0f);

  // A vehicle with a park lamp shows no tail glow in its brake lamps: the park lamp glows instead.
  DVS_Light* park = Lamp(Kind::ParkLight, {0.7f, 0.8f, -2.0f});
  DVS_Light* brake2 = Lamp(Kind::BrakeLight, {-0.5f, 0.8f, -2.0f});
  c.brakeInput = 0.0f;
  c.lowBeamHeadLightsOn = true;
  EXPECT_FLOAT_EQ(Shown(brake2), 0.0f);
  EXPECT_FLOAT_EQ(Shown(park), 2.0f);

  // External lamps are left as they are.
  DVS_Light* external = Lamp(Kind::External, {0.0f, 2.0f, 0.0f});
  external->LightSource()->intensity = 0.7f;
  EXPECT_FLOAT_EQ(Shown(external), 0.7f);
}

TEST_F(LightTest, TheIntensityEasesTowardItsTargetAndGoesOutBelowFiveHundredths) {
  DVS_Light* lamp = Lamp(Kind::External, {0.0f, 1.0f, 0.0f}, 1.0f, 1.0f);
  lamp->LightSource()->intensity = 0.0f;
  lamp->Lighting(1.0f);  // a 0.02 s frame closes 0.02 × 1 × 20 = 40 % of the gap
  EXPECT_NEAR(lamp->LightSource()->intensity, 0.4f, 1e-5f);
  lamp->Lighting(1.0f);
  EXPECT_NEAR(lamp->LightSource()->intensity, 0.64f, 1e-5f);
  lamp->Lighting(0.05f);
  EXPECT_GT(lamp->LightSource()->intensity, 0.3f);  // 0.05 still eases
  lamp->Lighting(0.04f);
  EXPECT_FLOAT_EQ(lamp->LightSource()->intensity, 0.0f);  // below it: off at once
}

TEST_F(LightTest, IndicatorsBlinkOnTheirSideHalfOfEverySecondAndTick) {
  DVS_Light* left = Lamp(Kind::Indicator, {-1.0f, 0.8f, 2.0f});
  DVS_Light* right = Lamp(Kind::Indicator, {1.0f, 0.8f, 2.0f});
  DVS_Light* middle = Lamp(Kind::Indicator, {0.0f, 0.8f, 2.0f});
  // The vehicle's indicators share one tick under its audio sources.
  ASSERT_EQ(testing::AudioObjects(v.object, "Indicator Sound AudioSource").size(), 1u);
  AudioSource* tick =
      testing::AudioObjects(v.object, "Indicator Sound AudioSource")[0]->GetComponent<AudioSource>();
  EXPECT_EQ(tick->clip.get(), left->IndicatorClip());
  EXPECT_FLOAT_EQ(tick->minDistance, 1.0f);
  EXPECT_FLOAT_EQ(tick->maxDistance, 3.0f);

  DVS_CarControllerV4& c = *v.controller;
  c.indicatorsOn = On::Left;
  c.indicatorTimer = 0.0f;
  // Two seconds of frames: the controller adds the frame time, the lamps read it.
  int leftLit = 0, rightLit = 0, middleLit = 0, ticksStarted = 0;
  bool wasPlaying = tick->isPlaying();
  for (int frame = 0; frame < 100; ++frame) {
    c.indicatorTimer += 0.02f;
    const float timer = c.indicatorTimer;
    const bool lit = Shown(left) > 0.0f;
    rightLit += Shown(right) > 0.0f;
    middleLit += Shown(middle) > 0.0f;
    leftLit += lit;
    EXPECT_EQ(lit, timer < 0.5f) << "at " << timer;
    if (tick->isPlaying() && !wasPlaying) {
      ++ticksStarted;
      EXPECT_LE(c.indicatorTimer, 0.05f + 1e-4f);  // within the cycle's first 0.05 s
    }
    wasPlaying = tick->isPlaying();
  }
  EXPECT_EQ(rightLit, 0);
  EXPECT_NEAR(leftLit, 50, 3);
  EXPECT_NEAR(middleLit, leftLit, 1);  // the centre line blinks for either side
  EXPECT_EQ(ticksStarted, 2);

  c.indicatorsOn = On::All;
  c.indicatorTimer = 0.2f;
  EXPECT_GT(Shown(right), 0.0f);
  c.indicatorsOn = On::Off;
  c.indicatorTimer = 0.7f;
  EXPECT_FLOAT_EQ(Shown(left), 0.0f);
  EXPECT_FLOAT_EQ(c.indicatorTimer, 0.0f);  // so the next blink starts lit
}

TEST_F(LightTest, ACollisionBreaksTheLampsNearItAndTheVehiclesRepairMendsThem) {
  DVS_Light* nearLeft = Lamp(Kind::HeadLight, {-0.6f, 0.2f, 2.0f});
  DVS_Light* nearRight = Lamp(Kind::HeadLight, {0.6f, 0.2f, 2.0f});
  DVS_Light* rear = Lamp(Kind::BrakeLight, {0.6f, 0.2f, -2.0f});
  DVS_Damage& damage = v.controller->damage;
  damage.Initialize(v.controller);
  damage.lightDamageRadius = 1.0f;
  // 0.6 m from the left lamp (0.36 of the squared radius), beyond reach of the others: an
  // impulse of 5 takes 20 × 5 × (1 − 0.18) = 82 of its 100.
  RaycastHit hit;
  hit.point = v.object->transform()->TransformPoint({-0.6f, 0.2f, 2.6f});
  damage.ApplyRayHit(hit, 5.0f);
  EXPECT_NEAR(nearLeft->strength, 18.0f, 1e-3f);
  EXPECT_TRUE(nearLeft->broken());
  EXPECT_FALSE(nearRight->broken());
  EXPECT_FALSE(rear->broken());
  EXPECT_FLOAT_EQ(rear->strength, 100.0f);

  v.controller->RepairVehicle();
  Steps(1);
  EXPECT_FALSE(nearLeft->broken());
  EXPECT_FLOAT_EQ(nearLeft->strength, 100.0f);
}

TEST_F(LightTest, ABrokenLampStaysDarkUntilRepaired) {
  DVS_Light* brake = Lamp(Kind::BrakeLight, {0.5f, 0.8f, -2.0f});
  DVS_CarControllerV4& c = *v.controller;
  c.brakeInput = 1.0f;
  EXPECT_FLOAT_EQ(Shown(brake), 2.0f);
  brake->Damage(std::numeric_limits<float>::quiet_NaN());  // a broken contact breaks nothing
  EXPECT_FLOAT_EQ(brake->strength, 100.0f);
  brake->Damage(3.0f);  // 100 − 60 = 40: weakened, still whole
  EXPECT_FALSE(brake->broken());
  brake->DamageStrength(5.0f);  // exactly the break point
  EXPECT_FLOAT_EQ(brake->strength, 35.0f);
  EXPECT_TRUE(brake->broken());
  EXPECT_FLOAT_EQ(Shown(brake), 0.0f);
  brake->Damage(100.0f);  // a broken lamp takes no more
  EXPECT_FLOAT_EQ(brake->strength, 35.0f);
  brake->Repair();
  EXPECT_FALSE(brake->broken());
  EXPECT_FLOAT_EQ(brake->strength, brake->initialStrength());
  EXPECT_FLOAT_EQ(Shown(brake), 2.0f);

  brake->isBreakable = false;
  brake->Damage(100.0f);
  brake->Break();
  EXPECT_FALSE(brake->broken());
  brake->isBreakable = true;
  brake->Break();
  EXPECT_TRUE(brake->broken());
}

TEST_F(LightTest, TheFlareFollowsTheCameraAtItsRefreshRate) {
  MainCameraAhead();
  DVS_Light* head = Lamp(Kind::HeadLight, {0.0f, 0.8f, 2.0f});
  LensFlare* flare = head->gameObject()->AddComponent<LensFlare>();
  head->Initialize();  // takes the flare and darkens it
  EXPECT_FLOAT_EQ(flare->brightness, 0.0f);
  v.controller->lowBeamHeadLightsOn = true;
  head->defaultIntensity = 2.0f;
  Shown(head);  // lights the lamp; the flare waits its turn
  for (int i = 0; i < 3; ++i) Shown(head);
  // 8 m straight ahead of the lamp, dipped 10° below it: 4 / 8 × 1.5 × (300 − 30) / 300 / 3 × intensity 2.
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_NEAR(flare->brightness, 0.45f, 0.005f);

  head->refreshRate = 0;
  flare->brightness = 0.123f;
  for (int i = 0; i < 5; ++i) Shown(head);
  EXPECT_FLOAT_EQ(flare->brightness, 0.123f);
}

TEST_F(LightTest, ATrailStreaksWhileTheLampIsLitAndLampsFaceOutOfTheirEnd) {
  GameObject* object = GameObject::Create("Tail", v.object->transform());
  object->SetActive(false);
  object->transform()->SetLocalPosition(Vector3(0.5f, 0.8f, -2.0f));
  object->AddComponent<Light>()->intensity = 2.0f;
  auto* trail = GameObject::Create("Light Trail", object->transform())->AddComponent<TrailRenderer>();
  auto* brake = object->AddComponent<DVS_Light>();
  brake->lightType = Kind::BrakeLight;
  brake->inertia = 100.0f;
  object->SetActive(true);
  ASSERT_EQ(brake->trail.get(), trail);
  brake->LightSource()->color = Color(1.0f, 0.1f, 0.0f);
  v.controller->brakeInput = 1.0f;
  Shown(brake);
  Shown(brake);
  EXPECT_TRUE(trail->emitting);
  EXPECT_EQ(trail->startColor, brake->LightSource()->color);
  v.controller->brakeInput = 0.0f;
  Shown(brake);
  Shown(brake);
  EXPECT_FALSE(trail->emitting);

  // Set-up aid: a lamp behind the vehicle's middle turns to face back, one ahead faces forward.
  brake->CheckRotation();
  EXPECT_NEAR(Quaternion::Angle(brake->transform()->localRotation(), Quaternion::Euler(0.0f, 180.0f, 0.0f)), 0.0f, 0.01f);
  DVS_Light* head = Lamp(Kind::HeadLight, {0.5f, 0.6f, 2.0f});
  head->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  head->CheckRotation();
  EXPECT_NEAR(Quaternion::Angle(head->transform()->localRotation(), Quaternion::identity), 0.0f, 0.01f);
}

TEST_F(LightTest, LampsFollowTheirSwitchesWithoutAllocating) {
  DVS_Light* lamps[] = {Lamp(Kind::HeadLight, {0.5f, 0.6f, 2.0f}), Lamp(Kind::BrakeLight, {0.5f, 0.8f, -2.0f}),
                        Lamp(Kind::Indicator, {-1.0f, 0.8f, 2.0f}), Lamp(Kind::Interior, {0.0f, 1.0f, 0.0f})};
  DVS_Emission glow;
  glow.lightRenderer = Glass();
  lamps[1]->emission.push_back(glow);
  lamps[1]->useEmissionTexture = true;
  DVS_CarControllerV4& c = *v.controller;
  c.indicatorsOn = On::All;
  for (DVS_Light* lamp : lamps) Shown(lamp);  // the glass takes its material
  testing::AllocationCounter counter;
  for (int frame = 0; frame < 120; ++frame) {
    c.brakeInput = frame % 40 < 20 ? 1.0f : 0.0f;
    c.lowBeamHeadLightsOn = frame % 30 < 15;
    c.indicatorTimer += 0.02f;
    for (DVS_Light* lamp : lamps) Shown(lamp);
  }
  EXPECT_EQ(counter.count(), 0);
}

TEST_F(LightTest, ACopiedVehicleGlowsThroughGlassOfItsOwn) {
  cw::Material shared(Color(0.3f, 0.0f, 0.0f), "Tail Glass");
  MeshRenderer* glass = Glass(&shared);
  cw::Material* own = glass->material();
  EXPECT_EQ(glass->material(), own);  // made once
  EXPECT_EQ(own->color, shared.color);
  GameObject* copy = Instantiate(v.object, Vector3(10.0f, figures.restHeight(), 0.0f), Quaternion::identity);
  const MeshRenderer* copiedGlass = copy->transform()->Find("Glass")->GetComponent<MeshRenderer>();
  ASSERT_NE(copiedGlass->sharedMaterial.get(), nullptr);
  EXPECT_NE(copiedGlass->sharedMaterial.get(), own);
  own->SetColor("_EmissionColor", Color::red);
  EXPECT_EQ(copiedGlass->sharedMaterial->GetColor("_EmissionColor"), Color::black);
}

// A copy of a vehicle whose lamps have lit and glowed drives lights and glass of its own.
TEST_F(LightTest, ACopyOfALitVehicleLightsItsOwnLampsAndGlass) {
  cw::Material shared(Color(0.3f, 0.0f, 0.0f), "Tail Glass");
  MeshRenderer* glass = Glass(&shared);
  DVS_Light* brake = Lamp(Kind::BrakeLight, {0.5f, 0.8f, -2.0f});
  brake->useEmissionTexture = true;
  DVS_Emission entry;
  entry.lightRenderer = glass;
  brake->emission.push_back(entry);
  v.controller->brakeInput = 1.0f;
  Shown(brake);  // the glass takes its own material
  Shown(brake);  // and glows
  cw::Material* own = glass->sharedMaterial.get();

  GameObject* copy = Instantiate(v.object, Vector3(10.0f, figures.restHeight(), 0.0f), Quaternion::identity);
  auto* copiedController = copy->GetComponent<DVS_CarControllerV4>();
  DVS_Light* copiedBrake = copy->transform()->Find("Lamp")->GetComponent<DVS_Light>();
  ASSERT_NE(copiedBrake, brake);
  v.controller->brakeInput = 0.0f;
  copiedController->brakeInput = 1.0f;
  for (int frame = 0; frame < 2; ++frame) {
    brake->Update();
    copiedBrake->Update();
  }
  EXPECT_EQ(copiedBrake->LightSource(), copiedBrake->GetComponent<Light>());
  EXPECT_FLOAT_EQ(copiedBrake->LightSource()->intensity, 2.0f);
  EXPECT_FLOAT_EQ(brake->LightSource()->intensity, 0.0f) << "the original goes dark";
  EXPECT_EQ(own->GetColor("_EmissionColor"), Color(0.0f, 0.0f, 0.0f, 0.0f)) << "and so does its glass";
  const cw::Material* copiedGlass =
      copy->transform()->Find("Glass")->GetComponent<MeshRenderer>()->sharedMaterial.get();
  EXPECT_GT(copiedGlass->GetColor("_EmissionColor").r, 1.0f);
}

TEST_F(LightTest, TheLampGlassGlowsWithItsLightAndIsWrittenOnlyOnChange) {
  cw::Material shared(Color(0.3f, 0.0f, 0.0f), "Tail Glass");
  MeshRenderer* glass = Glass(&shared);
  DVS_Light* brake = Lamp(Kind::BrakeLight, {0.5f, 0.8f, -2.0f});
  brake->LightSource()->color = Color(1.0f, 0.1f, 0.0f);
  brake->useEmissionTexture = true;
  DVS_Emission entry;
  entry.lightRenderer = glass;
  entry.noTexture = true;
  entry.multiplier = 0.5f;
  brake->emission.push_back(entry);
  DVS_Emission missing;  // no renderer: an error, tried again each frame
  brake->emission.push_back(missing);

  v.controller->brakeInput = 1.0f;
  Shown(brake);  // the glass takes its own material first
  EXPECT_TRUE(log.Contains("No renderer assigned for emission!"));
  cw::Material* own = glass->sharedMaterial.get();
  ASSERT_NE(own, &shared);
  EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
  EXPECT_FALSE(shared.IsKeywordEnabled("_EMISSION"));
  Shown(brake);
  const Color glow = own->GetColor("_EmissionColor");
  EXPECT_NEAR(glow.r, 1.0f, 1e-5f);  // colour × intensity 2 × 0.5
  EXPECT_NEAR(glow.g, 0.1f, 1e-5f);
  const unsigned version = own->version();
  Shown(brake);
  EXPECT_EQ(own->version(), version);  // unchanged: not written again
  v.controller->brakeInput = 0.0f;
  Shown(brake);
  Shown(brake);
  EXPECT_EQ(own->GetColor("_EmissionColor"), Color(0.0f, 0.0f, 0.0f, 0.0f));
}

// Through whole frames: a settled lamp idles out of the frame, and the frame one of its
// switches changes, however long it rested, it shows what a lamp that never rested shows.
TEST_F(LightTest, ALampAtRestActsTheFrameItsSwitchChangesAsIfItHadNeverRested) {
  DVS_Light* brake = Lamp(Kind::BrakeLight, {0.5f, 0.8f, -2.0f});
  DVS_Light* left = Lamp(Kind::Indicator, {-1.0f, 0.8f, 2.0f});
  DVS_Light* saloon = Lamp(Kind::Interior, {0.0f, 1.0f, 0.0f}, 2.0f, 1.0f);  // eases over frames
  DVS_Light* external = Lamp(Kind::External, {0.0f, 1.2f, 0.0f});
  AudioSource* tick = testing::AudioObjects(v.object, "Indicator Sound AudioSource")[0]->GetComponent<AudioSource>();
  DVS_CarControllerV4& c = *v.controller;
  Run(3.0f);
  for (DVS_Light* lamp : {brake, left, saloon})
    EXPECT_TRUE(lamp->frameHooksIdle()) << static_cast<int>(lamp->lightType);
  EXPECT_FALSE(external->frameHooksIdle()) << "driven from outside, it never rests";
  EXPECT_FLOAT_EQ(c.indicatorTimer, 0.0f) << "held at 0 for the resting indicators";

  testing::Drive(&c, 0.0f, 0.5f);
  Steps(1);
  EXPECT_FLOAT_EQ(brake->LightSource()->intensity, 2.0f);

  // The indicator starts lit with its tick, and keeps the beat: dark from half a second on.
  c.indicatorsOn = On::Left;
  Steps(1);
  EXPECT_FLOAT_EQ(left->LightSource()->intensity, 2.0f);
  EXPECT_TRUE(tick->isPlaying());
  Steps(22);  // 0.46 s into the beat
  EXPECT_GT(left->LightSource()->intensity, 0.0f);
  Steps(3);
  EXPECT_FLOAT_EQ(left->LightSource()->intensity, 0.0f);

  c.interiorLightsOn = true;
  Steps(1);
  EXPECT_NEAR(saloon->LightSource()->intensity, 0.8f, 1e-5f);  // 40 % of the gap in a 0.02 s frame
  EXPECT_FALSE(saloon->frameHooksIdle());
  Run(2.0f);
  EXPECT_NEAR(saloon->LightSource()->intensity, 2.0f, 1e-5f);
  EXPECT_TRUE(saloon->frameHooksIdle()) << "at rest again once there";

  // A resting lamp that breaks goes dark; mended, it lights again.
  Run(0.5f);
  ASSERT_TRUE(brake->frameHooksIdle());
  brake->Break();
  Steps(1);
  EXPECT_FLOAT_EQ(brake->LightSource()->intensity, 0.0f);
  Run(0.5f);
  brake->Repair();
  Steps(1);
  EXPECT_FLOAT_EQ(brake->LightSource()->intensity, 2.0f);
}

// A lit flare follows the camera: its lamp stays awake, and rests only once the flare is out.
TEST_F(LightTest, ALitFlareKeepsItsLampAwakeUntilTheFlareIsOut) {
  MainCameraAhead();
  DVS_Light* head = Lamp(Kind::HeadLight, {0.0f, 0.8f, 2.0f});
  LensFlare* flare = head->gameObject()->AddComponent<LensFlare>();
  head->Initialize();
  head->defaultIntensity = 2.0f;
  v.controller->lowBeamHeadLightsOn = true;
  Run(1.0f);
  EXPECT_GT(flare->brightness, 0.0f);
  EXPECT_FALSE(head->frameHooksIdle());
  v.controller->lowBeamHeadLightsOn = false;
  Run(0.2f);
  EXPECT_FLOAT_EQ(flare->brightness, 0.0f);
  EXPECT_TRUE(head->frameHooksIdle());
}

}  // namespace
}  // namespace cw
