// The small car of the first story level on the proving ground: lighter and quicker than the
// coaches, it stops straight, and it has door mirrors like theirs.

#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/SceneBuilders.h"
#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/controls/DVS_Inputs.h"
#include "game/effects/DVS_Mirror.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SmallCarTest : public ::testing::Test {
 protected:
  SmallCarTest() {
    Debug::SetStderrEnabled(false);
    content::RegisterVehicleAssets();
    SceneCatalogue::Add("ProvingGround", 8, content::BuildProvingGroundScene);
  }
  ~SmallCarTest() override {
    SceneCatalogue::Clear();
    Debug::SetStderrEnabled(true);
  }

  // The pad without its coach, and the car on a clear stretch facing +z.
  void SetUp() override {
    ASSERT_TRUE(engine.LoadSceneNow("ProvingGround"));
    engine.FindByName("ProvingCoach")->SetActive(false);
    car = Instantiate(content::VehicleTemplate(content::VehicleKind::SmallCar), Vector3(-600.0f, 0.0f, -1400.0f),
                      Quaternion::identity);
    controller = car->GetComponent<DVS_CarControllerV4>();
    body = car->GetComponent<Rigidbody>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(body, nullptr);
    controller->StartEngine(true);
    Drive(0.0f, 0.0f);
    Run(2.0f);
  }

  void Drive(float throttle, float brake) {
    controller->OverrideInputs(DVS_Inputs::Driving(throttle, brake));
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
  }
  // Seconds of running until the speed passes `kmh` (or `limit` seconds).
  float RunUntilFaster(float kmh, float limit) {
    float t = 0.0f;
    for (; t < limit && controller->speed < kmh; t += kFrame) engine.Frame(kFrame);
    return t;
  }

  ScopedLogCapture log;
  Engine engine;
  GameObject* car = nullptr;
  DVS_CarControllerV4* controller = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(SmallCarTest, PullsAwayQuickerThanACoachAndStopsStraight) {
  EXPECT_LT(body->mass(), 2000.0f);
  Drive(1.0f, 0.0f);
  const float toFifty = RunUntilFaster(50.0f, 30.0f);
  EXPECT_LT(toFifty, 8.0f);  // the coaches take about 9 s and more
  EXPECT_GT(toFifty, 3.0f);  // a small car, not a sports car
  RecordProperty("zero_to_fifty_s", std::to_string(toFifty));

  // Full brakes from 50 km/h: a short, straight stop.
  const float x = body->position().x;
  const float v0 = controller->speed / 3.6f;
  Drive(0.0f, 0.85f);
  float t = 0.0f;
  for (; t < 10.0f && controller->speed > 0.5f; t += kFrame) engine.Frame(kFrame);
  EXPECT_LT(controller->speed, 0.5f);
  EXPECT_GT(v0 / t, 6.0f) << "mean deceleration, m/s²";
  EXPECT_LT(std::fabs(body->position().x - x), 0.5f);
  RecordProperty("braking_mps2", std::to_string(v0 / t));
}

// Each door mirror stands clear of the body's side beside the windscreen pillar, its camera
// behind its own glass looking back along that side; it draws while the car is driven and
// not once the car is out of the driver's control.
TEST_F(SmallCarTest, HasADoorMirrorEachSideLookingBackAlongIt) {
  const auto mirrors = car->GetComponentsInChildren<DVS_Mirror>(true);
  ASSERT_EQ(mirrors.size(), 2u);
  const float halfWidth = content::FiguresOf(content::VehicleKind::SmallCar).widthM * 0.5f;
  Transform* root = car->transform();
  for (DVS_Mirror* mirror : mirrors) {
    SCOPED_TRACE(mirror->gameObject()->name());
    const float side = mirror->gameObject()->name() == "LeftMirror" ? -1.0f : 1.0f;
    const Vector3 at = root->InverseTransformPoint(mirror->transform()->position());
    EXPECT_GT(at.x * side, halfWidth);
    EXPECT_GT(at.y, 0.8f);
    EXPECT_LT(at.y, 1.2f);
    EXPECT_GT(at.z, 0.3f);
    const Vector3 looks = root->InverseTransformDirection(mirror->transform()->forward());
    EXPECT_LT(looks.z, -0.95f);
    EXPECT_GT(looks.x * side, 0.05f) << "turned out from the body";
    ASSERT_NE(mirror->glass.get(), nullptr);
    const Vector3 glass = root->InverseTransformPoint(mirror->glass->transform()->position());
    EXPECT_GT(glass.z, at.z) << "the camera sits behind its glass";
    auto* camera = mirror->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->enabled());
  }
  EXPECT_NE(mirrors[0]->gameObject()->name(), mirrors[1]->gameObject()->name());
  controller->canControl = false;
  Run(0.1f);
  for (DVS_Mirror* mirror : mirrors) EXPECT_FALSE(mirror->GetComponent<Camera>()->enabled());
}

}  // namespace
}  // namespace cw
