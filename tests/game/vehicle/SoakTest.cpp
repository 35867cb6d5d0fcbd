// Long runs of the reference coach on the proving ground: random driving at several physics
// rates must never produce NaN or a runaway state, and a coach circling at full lock must not
// gain speed from its assists.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "content/scenes/SceneBuilders.h"
#include "content/vehicle/VehicleAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/controls/DVS_Inputs.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ProvingGroundRun : public ::testing::Test {
 protected:
  ProvingGroundRun() {
    Debug::SetStderrEnabled(false);
    content::RegisterVehicleAssets();
    SceneCatalogue::Add("ProvingGround", 8, content::BuildProvingGroundScene);
  }
  ~ProvingGroundRun() override {
    SceneCatalogue::Clear();
    Debug::SetStderrEnabled(true);
  }

  // Loads the pad with the reference coach standing at `at`, facing +z, at `stepsPerSecond`.
  void Load(int stepsPerSecond, const Vector3& at) {
    ASSERT_TRUE(engine.LoadSceneNow("ProvingGround"));
    // After the load: the scene manager sets the settings' step when it wakes.
    Time::SetFixedDeltaTime(1.0f / static_cast<float>(stepsPerSecond));
    coach = engine.FindByName("ProvingCoach");
    ASSERT_NE(coach, nullptr);
    controller = coach->GetComponent<DVS_CarControllerV4>();
    body = coach->GetComponent<Rigidbody>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(body, nullptr);
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / static_cast<float>(stepsPerSecond));
    engine.Teleport(coach, at, Quaternion::identity);
    Drive(0.0f, 0.0f, 0.0f, 0.0f);
  }

  void Drive(float throttle, float brake, float steer, float handbrake) {
    controller->OverrideInputs(DVS_Inputs::Driving(throttle, brake, steer, handbrake));
  }

  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
  }

  ScopedLogCapture log;
  Engine engine;
  GameObject* coach = nullptr;
  DVS_CarControllerV4* controller = nullptr;
  Rigidbody* body = nullptr;
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class RandomDrivingSoak : public ProvingGroundRun, public ::testing::WithParamInterface<int> {};

// Ten minutes of throttle, brake, steering and handbrake changing every 0.5 to 2 s, kept on a
// clear part of the pad (the coach is brought back to its middle when it strays).
TEST_P(RandomDrivingSoak, TenMinutesOfRandomInputsStayFiniteAndBounded) {
  const int stepsPerSecond = GetParam();
  const Vector3 home(-800.0f, 0.0f, -800.0f);
  Load(stepsPerSecond, home);
  std::mt19937 random(4242u + static_cast<unsigned>(stepsPerSecond));
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> hold(0.5f, 2.0f);

  const float maxRPM = controller->maxEngineRPM;
  const float maxAngular = body->maxAngularVelocity();
  float topSpeed = 0.0f, topRPM = 0.0f, topAngular = 0.0f, lowest = 1e9f, highest = -1e9f;
  int changes = 0;
  for (float t = 0.0f; t < 600.0f; ++changes) {
    // Mostly driving on (long runs up to the limiter), mostly small steering with now and then
    // full lock, sometimes braking hard, now and then the handbrake.
    const float throttle = unit(random) < 0.8f ? 0.4f + 0.6f * unit(random) : 0.0f;
    const float brake = unit(random) < 0.15f ? unit(random) : 0.0f;
    const float lock = unit(random) * 2.0f - 1.0f;
    const float steer = unit(random) < 0.2f ? lock : lock * lock * lock;
    const float handbrake = unit(random) < 0.05f ? 1.0f : 0.0f;
    Drive(throttle, brake, steer, handbrake);
    const float span = hold(random);
    for (float s = 0.0f; s < span; s += kFrame, t += kFrame) {
      engine.Frame(kFrame);
      const Vector3 position = body->position();
      const Vector3 velocity = body->velocity();
      const Vector3 angular = body->angularVelocity();
      ASSERT_TRUE(Finite(position) && Finite(velocity) && Finite(angular) && std::isfinite(controller->engineRPM) &&
                  std::isfinite(controller->speed))
          << "at " << t << " s";
      topSpeed = std::max(topSpeed, controller->speed);
      topRPM = std::max(topRPM, controller->engineRPM);
      topAngular = std::max(topAngular, angular.magnitude());
      lowest = std::min(lowest, position.y);
      highest = std::max(highest, position.y);
      ASSERT_LT(controller->speed, 110.0f) << "at " << t << " s";
      ASSERT_GE(controller->engineRPM, 0.0f) << "at " << t << " s";
      ASSERT_LE(controller->engineRPM, maxRPM * 1.1f) << "at " << t << " s";
      // The body's origin is on the ground under its middle; an overturned coach is set back
      // upright 3 m up.
      ASSERT_GT(position.y, -0.5f) << "at " << t << " s";
      ASSERT_LT(position.y, 4.5f) << "at " << t << " s";
      ASSERT_LE(angular.magnitude(), maxAngular * 1.01f) << "at " << t << " s";
      if (std::abs(position.x - home.x) > 500.0f || std::abs(position.z - home.z) > 500.0f) {
        engine.Teleport(coach, home, Quaternion::Euler(0.0f, body->rotation().eulerAngles().y, 0.0f));
      }
    }
  }
  EXPECT_GT(changes, 300);
  EXPECT_GE(Time::time(), 600.0f);
  RecordProperty("top_speed_kmh", std::to_string(topSpeed));
  RecordProperty("top_rpm", std::to_string(topRPM));
  RecordProperty("top_angular", std::to_string(topAngular));
  RecordProperty("height_range", std::to_string(lowest) + " " + std::to_string(highest));
}

INSTANTIATE_TEST_SUITE_P(StepsPerSecond, RandomDrivingSoak, ::testing::Values(30, 50, 60),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Hz"; });

// Full lock at walking pace with the engine's drive cut at 6 km/h by the speed limit: the
// steering helper at its stock strengths holds the coach on its circle without winding it up,
// and once the throttle is released it rolls to a stop.
TEST_F(ProvingGroundRun, TheSteeringHelperAddsNoSpeedAtFullLock) {
  Load(50, Vector3(-600.0f, 0.0f, -1000.0f));
  EXPECT_FLOAT_EQ(controller->steerHelperAngularVelStrength, 0.1f);
  EXPECT_FLOAT_EQ(controller->steerHelperLinearVelStrength, 0.1f);
  controller->limitMaxSpeedAt = 6.0f;
  Run(2.0f);
  Drive(1.0f, 0.0f, 1.0f, 0.0f);
  float top = 0.0f;
  for (int second = 0; second < 40; ++second) {
    Run(1.0f);
    if (second >= 10) top = std::max(top, controller->speed);
  }
  EXPECT_GT(top, 5.0f);
  EXPECT_LT(top, 7.0f);

  Drive(0.0f, 0.0f, 1.0f, 0.0f);
  float previous = controller->speed;
  for (int second = 0; second < 15; ++second) {
    Run(1.0f);
    EXPECT_LE(controller->speed, previous + 0.05f) << "coasting, second " << second;
    previous = controller->speed;
  }
  EXPECT_LT(controller->speed, 1.0f);
}

}  // namespace
}  // namespace cw
