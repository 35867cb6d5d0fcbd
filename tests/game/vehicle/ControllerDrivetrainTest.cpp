// The vehicle's drivetrain: the gear table, the creation clamps, engine speed against the
// wheels, the rev limiter, fuel and the empty tank, and shifting under full and part throttle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::TestVehicle;
using testing::Drive;
using testing::VehicleTest;

// Offers two ways to test: a bare controller whose methods are called directly for pure
// arithmetic, and the base fixture's whole vehicle stepped through physics where wheels and body
// matter.
class ControllerDrivetrainTest : public VehicleTest {
 protected:
  // A controller on a bare object, its fields set before it wakes.
  DVS_CarControllerV4* BareController(float engineInertia = 0.15f, float threshold = 0.75f) {
    GameObject* object = GameObject::Create("Bare");
    // The range limits are applied when the controller wakes, so the values must be in place
    // first. Adding it to an active object would wake it with its defaults.
    object->SetActive(false);
    auto* controller = object->AddComponent<DVS_CarControllerV4>();
    controller->engineInertia = engineInertia;
    controller->gearShiftingThreshold = threshold;
    object->SetActive(true);
    return controller;
  }

};

// 240 / 6 gives 40 for each gear, so the tops are 40, 80 and so on up to 240. The up-shift target
// is the default threshold of 0.75 times that: 30, 60 and on to 180.
TEST_F(ControllerDrivetrainTest, SixGearsAt240GiveEvenSpeedsAndThreeQuarterUpShiftTargets) {
  DVS_CarControllerV4* c = BareController();
  c->maxspeed = 240.0f;
  c->totalGears = 6;
  c->InitGears();
  ASSERT_EQ(c->gears.size(), 6u);
  const float ratios[] = {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(c->gears[i].maxSpeed, 40 * (i + 1)) << "gear " << i + 1;
    EXPECT_EQ(c->gears[i].targetSpeedForNextGear, 30 * (i + 1)) << "gear " << i + 1;
    EXPECT_FLOAT_EQ(c->gears[i].maxRatio, ratios[i]);
  }
}

// The top speeds come from the powered wheels' radius, the engine's top rpm and the gearing:
// each step that any of them changed (a flat tyre, a tuned engine, a rebuilt table) works them
// out anew, and one that nothing changed leaves them as they are.
TEST_F(ControllerDrivetrainTest, TopSpeedsFollowTheWheelRadiusEngineAndTableWheneverOneChanges) {
  TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  DVS_CarControllerV4* c = v.controller;
  Steps(2);
  const float top = c->maxspeed;
  const int firstGear = c->gears[0].maxSpeed;
  ASSERT_GT(top, 0.0f);
  Steps(1);
  // Compared exactly: a step without a change must leave the number as it is, not work it out
  // again to nearly the same value.
  EXPECT_EQ(c->maxspeed, top);

  for (DVS_WheelCollider* wheel : c->AllWheelColliders()) {
    // At a given engine speed the road speed grows with the wheel radius, so powered wheels at 0.8
    // of their size give 0.8 of the top speed. Unpowered wheels are left alone.
    if (wheel->canPower) wheel->WheelColliderComponent()->radius *= 0.8f;
  }
  Steps(1);
  EXPECT_NEAR(c->maxspeed, 0.8f * top, 0.01f * top);
  EXPECT_LT(c->gears[0].maxSpeed, firstGear);

  const float smaller = c->maxspeed;
  // Measured from the reduced top speed: 0.8 x 1.25 = 1, so this brings it back to about where it
  // began.
  c->maxEngineRPM *= 1.25f;
  Steps(1);
  EXPECT_NEAR(c->maxspeed, 1.25f * smaller, 0.01f * smaller);

  // A table rebuilt by hand (its speeds from the old top speed) is worked out again.
  c->InitGears();
  // A value no real table would give, so it can go away only if the speeds are worked out anew.
  c->gears[0].maxSpeed = 1;
  Steps(1);
  // A gear's top is the vehicle's top speed times the last ratio over its own, cut to a whole
  // number. With ratios 4.35 and 0.85 and a top of 240, first gear gets 204 / 4.35 = 46.9, stored
  // as 46.
  EXPECT_EQ(c->gears[0].maxSpeed, static_cast<int>(c->gears.back().maxRatio * c->maxspeed / c->gears[0].maxRatio));
}

TEST_F(ControllerDrivetrainTest, EveryGearCountHasItsRatioTableAndOutOfRangeCountsAreKeptWithinOneToEight) {
  struct Case {
    int gears;
    float first;
    float last;
    size_t built;
  };
  // The last two rows ask for counts outside the range: 0 is built as one gear and 12 as eight,
  // with the same ratios as those counts.
  const Case cases[] = {{1, 1.0f, 1.0f, 1}, {2, 2.0f, 1.0f, 2},   {3, 2.0f, 1.0f, 3},   {4, 2.86f, 0.72f, 4},
                        {5, 4.23f, 1.0f, 5}, {7, 4.5f, 0.8f, 7},  {8, 4.6f, 0.72f, 8},  {0, 1.0f, 1.0f, 1},
                        {12, 4.6f, 0.72f, 8}};
  // One controller serves all the rows, so the size check also shows that InitGears replaces the
  // old table and does not add to it.
  DVS_CarControllerV4* c = BareController();
  for (const Case& k : cases) {
    c->totalGears = k.gears;
    c->InitGears();
    // Ends the test on a wrong size, because front and back below need at least one gear.
    ASSERT_EQ(c->gears.size(), k.built) << k.gears;
    EXPECT_FLOAT_EQ(c->gears.front().maxRatio, k.first) << k.gears;
    EXPECT_FLOAT_EQ(c->gears.back().maxRatio, k.last) << k.gears;
    for (const auto& gear : c->gears) EXPECT_GT(gear.maxRatio, 0.0f);
  }
}

TEST_F(ControllerDrivetrainTest, CreationKeepsEngineInertiaAndShiftThresholdInRange) {
  struct Case {
    float inertia, threshold;
    float wantInertia, wantThreshold;
  };
  // Inertia is not simply cut to the nearest limit: 0.5 comes back as 0.15 although 0.3 is
  // accepted, while 0.01 is raised to 0.02. The threshold is held between 0.25 and 1.
  const Case cases[] = {{0.5f, 0.75f, 0.15f, 0.75f}, {0.01f, 0.1f, 0.02f, 0.25f}, {0.3f, 1.5f, 0.3f, 1.0f}};
  for (const Case& k : cases) {
    DVS_CarControllerV4* c = BareController(k.inertia, k.threshold);
    EXPECT_FLOAT_EQ(c->engineInertia, k.wantInertia);
    EXPECT_FLOAT_EQ(c->gearShiftingThreshold, k.wantThreshold);
  }
}

TEST_F(ControllerDrivetrainTest, TheGeneratedTorqueCurveFollowsTheEngineValuesWhenTheyChange) {
  TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  DVS_CarControllerV4* c = v.controller;
  Steps(2);
  EXPECT_FLOAT_EQ(c->engineTorqueCurve.Evaluate(c->maxEngineTorqueAtRPM), c->maxEngineTorque);
  // All four engine values change together, and one step must rebuild the curve from them.
  c->maxEngineTorque = 1700.0f;
  c->maxEngineTorqueAtRPM = 1300.0f;
  c->minEngineRPM = 600.0f;
  c->maxEngineRPM = 2300.0f;
  Steps(1);
  // The curve runs from half the peak at the lowest rpm (1700 / 2 = 850), through the full 1700 at
  // its own rpm, to the peak divided by 1.5 at the highest, about 1133.
  EXPECT_FLOAT_EQ(c->engineTorqueCurve.Evaluate(600.0f), 850.0f);
  EXPECT_FLOAT_EQ(c->engineTorqueCurve.Evaluate(1300.0f), 1700.0f);
  EXPECT_NEAR(c->engineTorqueCurve.Evaluate(2300.0f), 1700.0f / 1.5f, 1e-3f);
}

TEST_F(ControllerDrivetrainTest, WithTheClutchEngagedTheEngineFollowsTheWheelsNotTheThrottle) {
  for (float throttle : {0.0f, 0.3f}) {
    // The offset puts the second vehicle at x = 60, clear of the first, which is still standing in
    // the scene.
    TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath), {throttle * 200.0f, 0.0f, 0.0f});
    DVS_CarControllerV4* c = v.controller;
    // With both automatics off the clutch stays engaged and the gear stays first, which the
    // expected value relies on.
    c->automaticClutch = false;
    c->automaticGear = false;
    v.body->SetVelocity({0.0f, 0.0f, 10.0f});  // 36 km/h, above the idle floor of 15 km/h
    Drive(c, throttle);
    Run(2.0f);
    // Confirms that two seconds of rolling have not dropped the speed to the idle floor, where the
    // engine would no longer follow the wheels.
    ASSERT_GT(c->speed, 15.0f);
    ASSERT_FLOAT_EQ(c->clutchInput, 0.0f);
    // The mean speed of wheels 2 and 3, multiplied by the final and first gear ratios, is the
    // engine speed that a closed clutch forces.
    const float wheels = (std::abs(v.collider(2)->rpm()) + std::abs(v.collider(3)->rpm())) / 2.0f;
    const float expected = wheels * c->finalRatio * c->gears[0].maxRatio;
    EXPECT_NEAR(c->engineRPMRaw, expected, 0.05f * expected) << "throttle " << throttle;
  }
}

TEST_F(ControllerDrivetrainTest, TheRevLimiterCutsTheGasFromNinetyEightAndAHalfPercent) {
  TestVehicle v = Vehicle({0.0f, 50.0f, 0.0f});  // in the air, nothing holds the engine back
  DVS_CarControllerV4* c = v.controller;
  // Without gravity the vehicle stays in the air for the whole run, so its wheels meet no ground.
  v.body->SetUseGravity(false);
  c->NGear = true;  // clutch open: the engine follows the throttle
  Drive(c, 1.0f);
  bool cut = false;
  float highest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    // The flag must agree with the limit on each step, on and off. With a top of 7000 rpm the gas
    // is cut from 6895.
    EXPECT_EQ(c->cutGas, c->engineRPM >= 0.985f * c->maxEngineRPM) << "step " << i;
    cut = cut || c->cutGas;
    highest = std::max(highest, c->engineRPM);
  }
  // Without this the loop would also pass if the engine never came near the limit, both sides
  // being false throughout.
  EXPECT_TRUE(cut);
  EXPECT_LT(highest, c->maxEngineRPM + 500.0f);
}

TEST_F(ControllerDrivetrainTest, AFullTankAt7000RpmLosesSevenHundredthsPerSecondAndAnEmptyOneStopsTheEngine) {
  DVS_CarControllerV4* c = BareController();
  c->useFuelConsumption = true;
  c->engineRPM = 7000.0f;
  // The number of fixed steps in one second, rounded; a step of 0.02 s gives 50. Fuel is called
  // directly, so the engine speed set above stays put.
  const int steps = static_cast<int>(1.0f / Time::fixedDeltaTime() + 0.5f);
  for (int i = 0; i < steps; ++i) c->Fuel();
  EXPECT_NEAR(c->fuelTank, 62.0f - 0.07f, 1e-4f);

  // Less than a single step burns at this engine speed, so the tank must stop at zero and not go
  // below it.
  c->fuelTank = 1e-6f;
  c->Fuel();
  EXPECT_FLOAT_EQ(c->fuelTank, 0.0f);
  EXPECT_FLOAT_EQ(c->fuelInput, 0.0f);
  EXPECT_TRUE(c->engineRunning);  // until the next input step
  // The pedal is held down so that the zero throttle below comes from the stopped engine and not
  // from a released pedal.
  Drive(c, 1.0f);
  c->Inputs();
  EXPECT_FALSE(c->engineRunning);
  EXPECT_FLOAT_EQ(c->throttleInput, 0.0f);
}

TEST_F(ControllerDrivetrainTest, EngineHeatRisesWithRpmCoolsPastTheThresholdAndStaysWithinItsRange) {
  DVS_CarControllerV4* c = BareController();
  c->useEngineHeat = true;
  c->engineRPM = 7000.0f;
  // A high rate and thousands of calls push the heat to its extremes, so the limits are tested and
  // not just the direction of change.
  c->engineHeatRate = 50.0f;
  for (int i = 0; i < 5000; ++i) c->EngineHeat();
  EXPECT_LE(c->engineHeat, 120.0f);
  EXPECT_GT(c->engineHeat, c->engineCoolingWaterThreshold);
  // At zero rpm it has to cool all the way to the floor of 15 and stay there.
  c->engineRPM = 0.0f;
  for (int i = 0; i < 50000; ++i) c->EngineHeat();
  EXPECT_FLOAT_EQ(c->engineHeat, 15.0f);
}

TEST_F(ControllerDrivetrainTest, TheStartUpSequenceRunsTheEngineOneSecondLater) {
  TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  DVS_CarControllerV4* c = v.controller;
  // Stopped first, so that a running engine afterwards can only be the work of StartEngine.
  c->StopEngine();
  EXPECT_FALSE(c->engineRunning);
  c->StartEngine();
  Run(0.9f);
  EXPECT_FALSE(c->engineRunning);
  Run(0.2f);
  EXPECT_TRUE(c->engineRunning);
  EXPECT_FLOAT_EQ(c->fuelInput, 1.0f);
  // The second half covers the immediate start: passing true skips the one second wait.
  c->StopEngine();
  c->StartEngine(true);
  EXPECT_TRUE(c->engineRunning);
}

TEST_F(ControllerDrivetrainTest, FullThrottleOnTheFlatShiftsUpInOrderWithoutHuntingAndStaysFinite) {
  GameObject* runway = testing::MakeGround({{-20.0f, 0.0f}, {1500.0f, 0.0f}}, 10.0f, 20.0f);
  runway->GetComponent<MeshCollider>()->sharedMaterial = Material(content::kAsphaltMaterialPath);
  TestVehicle v = Vehicle({0.0f, figures.restHeight(), 0.0f});
  DVS_CarControllerV4* c = v.controller;
  Drive(c, 1.0f);
  // Records the starting gear and then each change, so the order of shifts can be checked after
  // the run.
  std::vector<int> gears{c->currentGear};
  for (int i = 0; i < static_cast<int>(25.0f / kStep); ++i) {
    Steps(1);
    ASSERT_TRUE(std::isfinite(c->engineRPM) && std::isfinite(c->speed) && std::isfinite(c->clutchInput)) << i;
    if (c->currentGear != gears.back()) gears.push_back(c->currentGear);
  }
  EXPECT_GE(gears.size(), 3u) << "speed " << c->speed;
  // Each change must be exactly one gear up. A skipped gear fails, and so does a drop back, which
  // is how hunting between two gears would show.
  for (size_t i = 1; i < gears.size(); ++i) EXPECT_EQ(gears[i], gears[i - 1] + 1) << "change " << i;
  EXPECT_GT(c->speed, 80.0f);
}

TEST_F(ControllerDrivetrainTest, AtPartPedalTheFirstGearClutchClosesOnceRollingSoTheBoxShiftsUp) {
  // A clutch held open by a part pedal would slip for ever: the engine would never reach its
  // up-shift speed and the vehicle would stay in first gear at its top.
  for (float throttle : {0.3f, 0.5f}) {
    GameObject* runway = testing::MakeGround({{-20.0f, 0.0f}, {1500.0f, 0.0f}}, 10.0f, 20.0f);
    runway->GetComponent<MeshCollider>()->sharedMaterial = Material(content::kAsphaltMaterialPath);
    // Each pass lays its own runway, at x = 60 and then x = 100, so the second vehicle does not
    // meet the first.
    runway->transform()->SetPosition({throttle * 200.0f, 0.0f, 0.0f});
    TestVehicle v = Vehicle({throttle * 200.0f, figures.restHeight(), 0.0f});
    DVS_CarControllerV4* c = v.controller;
    Drive(c, throttle);
    float firstGearClutch = 1.0f;  // once rolling at 10 km/h or more
    // Ends at the first shift out of gear index 0, or after 30 s if the shift never comes.
    for (int i = 0; i < static_cast<int>(30.0f / kStep) && c->currentGear == 0; ++i) {
      Steps(1);
      // Keeps the lowest clutch value seen once rolling. It starts at 1, fully open, so a vehicle
      // that never reaches 10 km/h fails the check below as well.
      if (c->speed >= 10.0f) firstGearClutch = std::min(firstGearClutch, c->clutchInput);
    }
    EXPECT_LT(firstGearClutch, 0.05f) << "throttle " << throttle;
    EXPECT_GE(c->currentGear, 1) << "throttle " << throttle << ", speed " << c->speed;
  }
}

}  // namespace
}  // namespace cw
