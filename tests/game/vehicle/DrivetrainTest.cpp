// The drivetrain model's pieces against hand-worked numbers: gearing, engine speed and its
// smoothing, torque at the wheels and its cuts, the automatic clutch and gearbox, fuel, heat
// and turbo. No world: each is a function of its numbers.

#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicle/Drivetrain.h"

namespace cw::drivetrain {
namespace {

// Fifty steps a second. The expected values of the engine, clutch and turbo steps below are worked
// for this length, so changing it means working them again.
constexpr float kStep = 0.02f;
// Lets the first top-speed check use a wheel of radius 1/π, whose circumference is exactly 2 m.
constexpr float kPi = 3.14159265f;

TEST(DrivetrainGearingTest, RatiosComeFromTheTableAndSpeedsFromTheGearing) {
  struct RatioCase {
    int gears, index;
    float ratio;
  };
  // The index counts from zero, so 5 is the last gear of six. A gear count of 0 or 9, an index one
  // past the last gear and a negative index all give a ratio of 0 instead of reading outside the
  // table.
  const RatioCase ratios[] = {{1, 0, 1.0f},  {6, 0, 4.35f}, {6, 5, 0.85f}, {8, 7, 0.72f},
                              {4, 3, 0.72f}, {0, 0, 0.0f},  {9, 0, 0.0f},  {6, 6, 0.0f}, {6, -1, 0.0f}};
  for (const RatioCase& c : ratios) EXPECT_FLOAT_EQ(GearRatio(c.gears, c.index), c.ratio) << c.gears << "/" << c.index;

  // Wheels of 2 m round at 3000 rpm through 1 × 3: 1000 wheel rpm, 2 km a minute.
  EXPECT_NEAR(TopSpeedKmh(1.0f / kPi, 3000.0f, 1.0f, 3.0f), 120.0f, 1e-3f);
  // The reference coach: 0.55 m wheels, 2300 rpm, 0.75 × 5.
  EXPECT_NEAR(TopSpeedKmh(0.55f, 2300.0f, 0.75f, 5.0f), 127.17f, 0.01f);

  struct TopCase {
    float topRatio, topKmh, ratio;
    int kmh;
  };
  // A gear's top speed is the top gear's scaled by the ratio between them: 1 × 120 / 2 = 60. The
  // result is cut to a whole number and not rounded, as 0.85 × 240 / 4.35 = 46.9 gives 46.
  const TopCase tops[] = {{1.0f, 120.0f, 2.0f, 60}, {1.0f, 120.0f, 3.0f, 40}, {0.85f, 240.0f, 4.35f, 46},
                          {0.85f, 240.0f, 0.85f, 240}};
  for (const TopCase& c : tops) EXPECT_EQ(GearTopSpeedKmh(c.topRatio, c.topKmh, c.ratio), c.kmh) << c.ratio;
}

// The clutch value blends two speeds, 0 taking the wheels' and 1 the throttle's. Engaged, 300
// wheel rpm × 3.23 × 1 = 969, whatever the pedal says. Pressed, half throttle gives 0.5 × 7000 =
// 3500. Half way, 0.5 × 2000 from the wheels and 0.5 × 7000 from the throttle make 4500.
TEST(DrivetrainEngineTest, TheTargetFollowsTheWheelsWithTheClutchInAndTheThrottleWithItOut) {
  struct Case {
    const char* what;
    float fuel, throttle, clutch, speedKmh, wheelRPM, finalRatio, gearRatio;
    float rpm;
  };
  // Idle is 800 rpm and the highest speed 7000. At 10 km/h with the clutch engaged, the wheels'
  // 100 × 2 × 2 = 400 is added on top of idle, giving 1200. An empty tank gives 0 even with full
  // throttle and the clutch pressed, so neither idle nor pedal keeps the target up.
  const Case cases[] = {
      {"no fuel", 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 3.23f, 1.0f, 0.0f},
      {"pressed, full throttle", 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 3.23f, 1.0f, 7000.0f},
      {"pressed, idle at a standstill", 1.0f, 0.0f, 1.0f, 0.0f, 500.0f, 3.23f, 1.0f, 800.0f},
      {"pressed, half throttle when moving", 1.0f, 0.5f, 1.0f, 20.0f, 500.0f, 3.23f, 1.0f, 3500.0f},
      {"engaged: wheels, not throttle", 1.0f, 1.0f, 0.0f, 50.0f, 300.0f, 3.23f, 1.0f, 969.0f},
      {"engaged below 15 km/h: wheels above idle", 1.0f, 0.0f, 0.0f, 10.0f, 100.0f, 2.0f, 2.0f, 1200.0f},
      {"half clutch: half of each", 1.0f, 1.0f, 0.5f, 20.0f, 1000.0f, 2.0f, 1.0f, 4500.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EngineSpeedTarget(c.fuel, c.throttle, c.clutch, c.speedKmh, 800.0f, 7000.0f, c.wheelRPM,
                                  c.finalRatio, c.gearRatio),
                c.rpm, 1e-2f)
        << c.what;
  }
}

// Three factors act on the base time of 0.15 s: 0.75 throughout, 1 + 0.2 × clutch for the pedal,
// and 1 + k × rpm / maxRPM for the speed. Half pressed at 7000 rpm this makes 0.15 × 0.75 × 1.1 ×
// 0.75 = 0.0928125.
TEST(DrivetrainEngineTest, TheSmoothingTimeGrowsWithThePedalAndShrinksWithEngineSpeed) {
  struct Case {
    float clutch, rpm;
    float seconds;
  };
  // k does not fade in step with the pedal: it is still −¼ at a clutch of 0.75, where 3500 rpm
  // gives a factor of 0.875, and 0 at 1, where engine speed no longer shortens the time.
  const Case cases[] = {
      {0.0f, 0.0f, 0.1125f},       // 0.15 × 0.75
      {0.0f, 7000.0f, 0.084375f},  // and × (1 − ¼) at the highest speed
      {0.5f, 7000.0f, 0.0928125f},
      {0.75f, 3500.0f, 0.113203125f},  // k = −¼ still at three quarters
      {1.0f, 7000.0f, 0.135f},         // fully pressed: k = 0, × 1.2
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EngineSmoothTime(0.15f, c.clutch, c.rpm, 7000.0f), c.seconds, 1e-6f) << c.clutch << " " << c.rpm;
  }
}

// The raw speed moves toward the target by critically damped smoothing and is then clamped; the
// shown speed closes part of its gap to that clamped result. With a maximum of 7000 the ceiling is
// 7500, so a raw speed of 8000 becomes 7500 and a shown 7000 moves half the remaining 500, to
// 7250.
TEST(DrivetrainEngineTest, AStepSmoothsTheRawSpeedClampsItAndTheShownSpeedFollowsSlowerWithTheClutchIn) {
  struct Case {
    const char* what;
    EngineSpeed now;
    float target, clutch, dt;
    EngineSpeed next;
  };
  // In the first row ω is 2 / 0.1 s and x is ω × 0.02. With no initial rate of change the gap of
  // 1000 grows to 1000 × (1 + 0.4) = 1400 before the decay, which leaves 1000 − 938.44 = 61.56. In
  // the shown rows raw already equals the target, so only the second smoothing moves.
  const Case cases[] = {
      // ω = 20, x = 0.4: decay 1 / 1.49184; 1000 − 1400 × decay.
      {"critically damped step", {0.0f, 0.0f}, 1000.0f, 0.0f, kStep, {61.5616f, 30.7808f}},
      {"at the target", {1000.0f, 1000.0f}, 1000.0f, 0.0f, kStep, {1000.0f, 1000.0f}},
      {"above the ceiling", {8000.0f, 7000.0f}, 8000.0f, 0.0f, kStep, {7500.0f, 7250.0f}},
      {"never below zero", {0.0f, 0.0f}, -1000.0f, 0.0f, kStep, {0.0f, 0.0f}},
      {"shown: half the gap, clutch out", {2000.0f, 1000.0f}, 2000.0f, 0.0f, kStep, {2000.0f, 1500.0f}},
      {"shown: an eighth, clutch in", {2000.0f, 1000.0f}, 2000.0f, 1.0f, kStep, {2000.0f, 1125.0f}},
      {"shown: an eighth at most", {2000.0f, 1000.0f}, 2000.0f, 0.9f, kStep, {2000.0f, 1125.0f}},
      {"shown: all of it on a long step", {2000.0f, 1000.0f}, 2000.0f, 0.0f, 0.1f, {2000.0f, 2000.0f}},
  };
  for (const Case& c : cases) {
    const EngineSpeed next = StepEngineSpeed(c.now, c.target, 0.1f, c.clutch, 7000.0f, c.dt);
    EXPECT_NEAR(next.raw, c.next.raw, 1e-2f) << c.what;
    EXPECT_NEAR(next.shown, c.next.shown, 1e-2f) << c.what;
  }
}

// The limits are 0.985 × 7000 = 6895 and 0.985 × 2300 = 2265.5. Each maximum has a row just below
// and one just above its limit, which shows that the cut scales with the engine and is not a fixed
// margin in rpm.
TEST(DrivetrainEngineTest, TheRevLimiterCutsFromNinetyEightAndAHalfPercent) {
  struct Case {
    float rpm, maxRPM;
    bool cut;
  };
  const Case cases[] = {{6890.0f, 7000.0f, false}, {6896.0f, 7000.0f, true}, {7500.0f, 7000.0f, true},
                        {2265.0f, 2300.0f, false}, {2266.0f, 2300.0f, true}};
  for (const Case& c : cases) EXPECT_EQ(RevLimiterCuts(c.rpm, c.maxRPM), c.cut) << c.rpm << " of " << c.maxRPM;
}

// 1700 × 5.4 × 5 = 45900 N·m is what full throttle sends through the gearing; the clutch takes its
// share and the driven wheels split the rest. Two wheels get 22950 each, and half throttle on four
// gives 45900 × 0.5 / 4 = 5737.5. Direction works as a factor of 1, 0 or −1. With no driven wheel
// the divisor is 1, which avoids a division by zero.
TEST(DrivetrainTorqueTest, TheEngineTorqueGoesThroughTheGearingLessTheClutchSharedAmongTheWheels) {
  struct Case {
    const char* what;
    float throttle;
    int direction;
    float clutch, boost;
    int wheels;
    float torque;
  };
  // The reference coach in first: 1700 N·m × 5.4 × 5.
  const Case cases[] = {
      {"two driven wheels", 1.0f, 1, 0.0f, 0.0f, 2, 22950.0f},
      {"reverse", 1.0f, -1, 0.0f, 0.0f, 2, -22950.0f},
      {"neutral", 1.0f, 0, 0.0f, 0.0f, 2, 0.0f},
      {"half clutch", 1.0f, 1, 0.5f, 0.0f, 2, 11475.0f},
      {"clutch pressed", 1.0f, 1, 1.0f, 0.0f, 2, 0.0f},
      {"full boost doubles", 1.0f, 1, 0.0f, 1.0f, 2, 45900.0f},
      {"no driven wheel counts as one", 1.0f, 1, 0.0f, 0.0f, 0, 45900.0f},
      {"half throttle on four", 0.5f, 1, 0.0f, 0.0f, 4, 5737.5f},
  };
  for (const Case& c : cases) {
    // Torques of tens of thousands leave a float only a few digits after the point, hence the
    // wider tolerance.
    EXPECT_NEAR(WheelDriveTorque(c.throttle, c.direction, c.clutch, c.boost, 5.0f, 1700.0f, 5.4f, c.wheels), c.torque,
                0.05f)
        << c.what;
  }
}

// Any one condition is enough to cut the drive, and each limit counts as passed when it is just
// reached. The rim speed is compared by size, so −80 trips a gear top of 80. In reverse the limit
// is 0.65 × 40 = 26 km/h: −26 cuts and −25.9 does not, while 30 km/h forward in the same gear is
// still below its full 40.
TEST(DrivetrainTorqueTest, DriveIsCutAtTheSpeedCapsTheGearsTopAndInReverseAtTwoThirdsOfFirst) {
  struct Case {
    const char* what;
    bool running, limit;
    float speedKmh, maxKmh;
    int gear, direction;
    float gearTopKmh, rimKmh;
    bool cut;
  };
  // The speed cap of 100 passed below counts only where limit is set, so 150 km/h goes through
  // without it. A negative gear top stands for a gear outside the table and sets no rim limit;
  // otherwise a rim speed of 1000 would always exceed it.
  const Case cases[] = {
      {"engine off", false, false, 0.0f, 240.0f, 0, 1, 40.0f, 0.0f, true},
      {"below every limit", true, true, 99.9f, 240.0f, 2, 1, 120.0f, 99.0f, false},
      {"at the speed cap", true, true, 100.0f, 240.0f, 2, 1, 120.0f, 99.0f, true},
      {"past the cap, but no cap set", true, false, 150.0f, 240.0f, 4, 1, 200.0f, 150.0f, false},
      {"at the gearing's top speed", true, false, 240.0f, 240.0f, 5, 1, 300.0f, 240.0f, true},
      {"the rim at the gear's top", true, false, 70.0f, 240.0f, 1, 1, 80.0f, 80.0f, true},
      {"the rim at the gear's top, rolling back", true, false, 70.0f, 240.0f, 1, 1, 80.0f, -80.0f, true},
      {"reverse at 65 % of first", true, false, 20.0f, 240.0f, 0, -1, 40.0f, -26.0f, true},
      {"reverse below 65 % of first", true, false, 20.0f, 240.0f, 0, -1, 40.0f, -25.9f, false},
      {"forward in first past 65 %", true, false, 20.0f, 240.0f, 0, 1, 40.0f, 30.0f, false},
      {"a gear outside the table", true, false, 20.0f, 240.0f, 7, 1, -1.0f, 1000.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DriveTorqueCut(c.running, c.limit, 100.0f, c.speedKmh, c.maxKmh, c.gear, c.direction, c.gearTopKmh,
                             c.rimKmh),
              c.cut)
        << c.what;
  }
}

// Above first gear the target is simply 1 during a change and 0 after it. In first, before the
// launch, it is 1 / speed, with 1 at a standstill: 4 km/h gives 0.25. After the launch the pedal
// sets the bite, from 1 down to the inertia of 0.4 at full pedal, so half pedal gives 0.7; the
// target then falls to 0 as the wheels gain speed.
TEST(DrivetrainClutchTest, TheTargetOpensForAChangeBitesByThePedalAndClosesAsTheWheelsComeUpToSpeed) {
  struct Case {
    const char* what;
    int gear;
    bool changing;
    float launched, throttle, wheelRPM, firstTopKmh, speedKmh;
    float target;
  };
  // At 0.5 km/h the target is 1 / 0.5 = 2, left unclamped because StepClutch limits the result.
  // The throttle counts by size, so −1 reads as a full pedal. A first-gear top of 0 leaves no
  // speed to compare with and gives a closed clutch.
  const Case cases[] = {
      {"third, changing", 2, true, 1.0f, 1.0f, 0.0f, 20.0f, 50.0f, 1.0f},
      {"third, settled", 2, false, 1.0f, 1.0f, 0.0f, 20.0f, 50.0f, 0.0f},
      {"before the launch, standing", 0, false, 0.1f, 1.0f, 0.0f, 20.0f, 0.0f, 1.0f},
      {"before the launch, 4 km/h", 0, false, 0.1f, 1.0f, 0.0f, 20.0f, 4.0f, 0.25f},
      {"before the launch, creeping: above 1 until the step clamps it", 0, false, 0.1f, 1.0f, 0.0f, 20.0f, 0.5f, 2.0f},
      {"full pedal at rest: clutchInertia", 0, false, 1.0f, 1.0f, 0.0f, 20.0f, 0.0f, 0.4f},
      {"full pedal reversing reads the same", 0, false, 1.0f, -1.0f, 0.0f, 20.0f, 0.0f, 0.4f},
      {"half pedal at rest", 0, false, 1.0f, 0.5f, 0.0f, 20.0f, 0.0f, 0.7f},
      {"half way up to speed", 0, false, 1.0f, 1.0f, 10.0f, 20.0f, 5.0f, 0.1f},
      {"up to speed", 0, false, 1.0f, 1.0f, 20.0f, 20.0f, 10.0f, 0.0f},
      {"no first-gear top: closed", 0, false, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AutomaticClutchTarget(c.gear, c.changing, c.launched, c.throttle, c.wheelRPM, c.firstTopKmh,
                                      c.speedKmh, 0.4f),
                c.target, 1e-5f)
        << c.what;
  }
}

// One step may move the clutch by at most 20 × 0.02 = 0.4 and stops at the target: with a step of
// 0.1 s the allowance is 2, yet 0 goes to 0.7 and no further. Holding skips the rate and gives 1
// at once. For a target of 2, 0.9 + 0.4 = 1.3 is clamped to 1.
TEST(DrivetrainClutchTest, AStepMovesAtTwentyPerSecondStaysWithinRangeAndOpensWhenHeld) {
  struct Case {
    float clutch, target;
    bool held;
    float dt;
    float next;
  };
  const Case cases[] = {{0.0f, 1.0f, false, kStep, 0.4f}, {1.0f, 0.0f, false, kStep, 0.6f},
                        {0.5f, 0.5f, false, kStep, 0.5f}, {0.0f, 0.0f, true, kStep, 1.0f},
                        {0.9f, 2.0f, false, kStep, 1.0f}, {0.0f, 0.7f, false, 0.1f, 0.7f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(StepClutch(c.clutch, c.target, c.held, c.dt), c.next, 1e-6f) << c.clutch << " to " << c.target;
  }
}

// AutomaticShift returns the gear to be in next, so a refused shift returns the current one, even
// the out-of-table 7. Going up needs road speed and engine speed both above their limits, going
// down needs both below theirs.
TEST(DrivetrainGearboxTest, ShiftsUpOnSpeedAndRevsDownOnBothAndNeverPastTheEnds) {
  // Second gear of six, fast and revving enough to go up.
  ShiftInput up;
  up.currentGear = 1;
  up.gearCount = 6;
  up.speedKmh = 60.0f;
  up.engineRPM = 1950.0f;
  up.upSpeedKmh = 40.0f;
  up.downSpeedKmh = 20.0f;
  up.shiftUpRPM = 1900.0f;
  up.shiftDownRPM = 1100.0f;
  // Third gear, slow and low enough to come down.
  ShiftInput down = up;
  down.currentGear = 2;
  down.speedKmh = 30.0f;
  down.engineRPM = 1000.0f;
  down.upSpeedKmh = 60.0f;
  down.downSpeedKmh = 40.0f;

  struct Case {
    const char* what;
    ShiftInput in;
    int gear;
  };
  // Takes its record by value, so each row changes its own copy and up and down stay as set above.
  // With one field changed per row, a refusal can have only that field as its cause.
  auto with = [](ShiftInput in, auto change) {
    change(in);
    return in;
  };
  const Case cases[] = {
      {"up", up, 2},
      {"not up: engine below the up-shift speed", with(up, [](ShiftInput& s) { s.engineRPM = 1800.0f; }), 1},
      {"not up: road speed below the gear's", with(up, [](ShiftInput& s) { s.speedKmh = 39.0f; }), 1},
      {"not up: a change not settled", with(up, [](ShiftInput& s) { s.ready = false; }), 1},
      {"not up: in reverse", with(up, [](ShiftInput& s) { s.direction = -1; }), 1},
      {"not up: in the last gear", with(up, [](ShiftInput& s) { s.currentGear = 5; }), 5},
      {"down", down, 1},
      {"down in neutral", with(down, [](ShiftInput& s) { s.direction = 0; }), 1},
      {"not down: in reverse", with(down, [](ShiftInput& s) { s.direction = -1; }), 2},
      {"not down: engine above the down-shift speed", with(down, [](ShiftInput& s) { s.engineRPM = 1200.0f; }), 2},
      {"not down: from first", with(down, [](ShiftInput& s) { s.currentGear = 0; }), 0},
      {"not down: a change under way", with(down, [](ShiftInput& s) { s.ready = false; }), 2},
      {"no gears", with(up, [](ShiftInput& s) { s.gearCount = 0; }), 1},
      {"a gear outside the table", with(up, [](ShiftInput& s) { s.currentGear = 7; }), 7},
  };
  for (const Case& c : cases) EXPECT_EQ(AutomaticShift(c.in), c.gear) << c.what;
}

TEST(DrivetrainConsumablesTest, FuelHeatAndTurboMoveByTheirRatesWithinTheirRanges) {
  struct FuelCase {
    float tank, rpm, dt, left;
  };
  // A full tank of 62 at 7000 rpm and rate 0.1 loses 0.07 a second.
  const FuelCase fuel[] = {{62.0f, 7000.0f, 1.0f, 61.93f}, {0.01f, 7000.0f, 1.0f, 0.0f}, {70.0f, 0.0f, 1.0f, 62.0f}};
  for (const FuelCase& c : fuel) EXPECT_NEAR(FuelAfterStep(c.tank, 62.0f, c.rpm, 0.1f, c.dt), c.left, 1e-5f) << c.tank;

  struct HeatCase {
    float heat, rate, after;
  };
  // One second at 10000 rpm: +rate, −1 past 90 °C, −0.1 always, within 15..120.
  const HeatCase heat[] = {{15.0f, 0.0f, 15.0f}, {50.0f, 1.0f, 50.9f}, {95.0f, 1.0f, 94.9f}, {120.0f, 50.0f, 120.0f}};
  for (const HeatCase& c : heat) {
    EXPECT_NEAR(EngineHeatAfterStep(c.heat, 10000.0f, c.rate, 1.0f, 90.0f, 1.0f), c.after, 1e-4f) << c.heat;
  }

  struct TurboCase {
    float boost, throttle, rpm, after;
  };
  // Toward throttle¹⁰ × 30 + (rpm / max)¹⁰ × 30, kept within 30, at 10 per second.
  const TurboCase turbo[] = {{0.0f, 1.0f, 0.0f, 0.2f},
                             {0.0f, 0.5f, 3500.0f, 0.05859375f},
                             {30.0f, 1.0f, 7000.0f, 30.0f},
                             {10.0f, 0.0f, 0.0f, 9.8f}};
  for (const TurboCase& c : turbo) {
    EXPECT_NEAR(TurboBoostAfterStep(c.boost, c.throttle, c.rpm, 7000.0f, kStep), c.after, 1e-5f) << c.boost;
  }
}

}  // namespace
}  // namespace cw::drivetrain
