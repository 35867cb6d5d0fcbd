// The vehicle controller as a component: the input step with reverse, the steering shaping
// and steer angle, the stability-control detection, indicators and the command events, the
// vehicle events, and the overturn recovery.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/controls/DVS_InputManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::TestVehicle;
using testing::Drive;
using testing::VehicleTest;
using Indicators = DVS_CarControllerV4::IndicatorsOn;

// Adds a signed road speed and a vehicle standing on asphalt to the VehicleTest fixture. The tests
// reach the controller in two ways. Some step the world, so that physics and the frame loop act on
// the pedals. Others set fields and call one method, such as Inputs, SteerAngle or ESPCheck, so
// that no step in between can change the numbers.
class ControllerTest : public VehicleTest {
 protected:
  // The velocity is turned from world axes into the vehicle's own, so the sign tells forward
  // (positive) from backward (negative) whichever way the vehicle faces.
  static float ForwardVelocity(const TestVehicle& v) {
    return v.object->transform()->InverseTransformDirection(v.body->velocity()).z;
  }
  TestVehicle Parked() { return VehicleOn(Material(content::kAsphaltMaterialPath)); }
};

TEST_F(ControllerTest, BrakeAtRestEngagesReverseWhereTheBrakeDrivesAndTheThrottleBrakesBackToFirst) {
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  // Half a second with no pedal lets the vehicle come to rest on the ground first, since it is
  // from rest that the brake asks for reverse.
  Run(0.5f);
  Drive(c, 0.0f, 1.0f);
  Steps(2);
  // The change has begun but not finished: direction keeps its old value until gearShiftingDelay
  // has passed, so the flag and the direction are checked on both sides of that delay.
  EXPECT_TRUE(c->changingGear);
  EXPECT_EQ(c->direction, 1);
  Run(c->gearShiftingDelay + 0.1f);
  EXPECT_EQ(c->direction, -1);
  EXPECT_EQ(c->currentGear, 0);

  Run(2.0f);  // the brake pedal now drives backwards
  EXPECT_FLOAT_EQ(c->throttleInput, 1.0f);
  EXPECT_FLOAT_EQ(c->brakeInput, 0.0f);
  EXPECT_LT(ForwardVelocity(v), -1.0f);

  Drive(c, 1.0f, 0.0f);  // and the throttle brakes
  Steps(1);
  // In reverse the two pedals swap roles before they reach the inputs, so a full throttle pedal
  // reads as brakeInput 1 and throttleInput 0.
  EXPECT_FLOAT_EQ(c->brakeInput, 1.0f);
  EXPECT_FLOAT_EQ(c->throttleInput, 0.0f);
  EXPECT_EQ(c->direction, -1);  // still rolling back faster than 1 m/s
  // Four seconds have to cover braking the backward roll, the delayed change to first and enough
  // driving to pass 0.5 m/s.
  Run(4.0f);
  EXPECT_EQ(c->direction, 1);
  EXPECT_GT(ForwardVelocity(v), 0.5f);  // first gear again, and the throttle drives
}

// With autoReverse off, a brake held all the way from motion to rest must not run on into reverse.
// canGoReverse stays false while the pedal is down and turns true once it is let off; only the
// next press changes direction.
TEST_F(ControllerTest, WithoutAutoReverseBrakingToAStopNeedsTheBrakeLetOffBeforeReverse) {
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  c->autoReverse = false;
  Run(0.3f);
  v.body->SetVelocity({0.0f, 0.0f, 4.0f});
  Drive(c, 0.0f, 1.0f);
  // The brake is held well beyond the stop, so a reverse engaged by the held pedal would show up
  // in the direction checked below.
  Run(4.0f);
  EXPECT_LT(std::abs(ForwardVelocity(v)), 0.1f);
  EXPECT_EQ(c->direction, 1);
  EXPECT_FALSE(c->canGoReverse());
  Drive(c, 0.0f, 0.0f);
  // The release has to be seen by the controller in a step of its own; pressing again straight
  // away would look like one unbroken press.
  Steps(2);
  EXPECT_TRUE(c->canGoReverse());
  Drive(c, 0.0f, 1.0f);
  Run(c->gearShiftingDelay + 0.1f);
  EXPECT_EQ(c->direction, -1);
}

TEST_F(ControllerTest, TheDriverWithoutControlGetsTheHandbrakeAndNoPedals) {
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  // Every pedal and the steering are given non-zero values, so the zeros below can only come from
  // the loss of control and not from an idle driver.
  Drive(c, 1.0f, 0.5f, 1.0f);
  c->canControl = false;
  c->Inputs();
  EXPECT_FLOAT_EQ(c->throttleInput, 0.0f);
  EXPECT_FLOAT_EQ(c->brakeInput, 0.0f);
  EXPECT_FLOAT_EQ(c->steerInput, 0.0f);
  EXPECT_FLOAT_EQ(c->handbrakeInput, 1.0f);
  // An external driver's own values are left alone.
  c->externalController = true;
  // canControl is still false here, so the 0.6 survives only because externalController keeps
  // Inputs from overwriting it.
  c->throttleInput = 0.6f;
  c->Inputs();
  EXPECT_FLOAT_EQ(c->throttleInput, 0.6f);
}

// The limit is 1 − |slip|. At slip 0.3 a full lock of 1 is cut to 0.7, while 0.5 at slip −0.3 is
// already inside the limit and passes unchanged. Beyond a slip of 1 the limit turns negative and
// the result takes the sign of the slip: 1.5 gives 0.5 even though the driver steers −1. At
// exactly 1 nothing is left.
TEST_F(ControllerTest, TheSteeringLimiterKeepsTheInputWithinOneLessTheSlipAndCounterSteersAHardSlide) {
  struct Case {
    float slip, steer, want;
  };
  const Case cases[] = {
      {0.3f, 1.0f, 0.7f}, {0.3f, -1.0f, -0.7f}, {-0.3f, 0.5f, 0.5f}, {0.0f, 1.0f, 1.0f},
      // Sliding hard the wheels turn toward the slide, whatever the driver asks.
      {1.5f, -1.0f, 0.5f}, {-1.5f, 1.0f, -0.5f}, {1.0f, 1.0f, 0.0f},
  };
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  // Sensitivity would move the input by only a small amount per call and counter steering would
  // add its own share, so both are off to leave the limiter's result alone.
  c->useSteeringSensitivity = false;
  c->useCounterSteering = false;
  c->useSteeringLimiter = true;
  for (const Case& k : cases) {
    // Each wheel gets the same slip, so the expected value does not depend on which wheels the
    // limiter reads.
    for (DVS_WheelCollider* w : v.wheels) w->wheelSlipAmountSideways = k.slip;
    Drive(c, 0.0f, 0.0f, k.steer);
    c->Inputs();
    EXPECT_NEAR(c->steerInput, k.want, 1e-5f) << "slip " << k.slip << " steer " << k.steer;
  }
}

// The rate falls linearly with the share of the full steer angle in use: 10 − 5 × 1 = 5 per second
// at full angle and 10 − 5 × 0 = 10 with the wheels straight.
TEST_F(ControllerTest, SteeringSensitivityTurnsTheWheelAtTenPerSecondWhenTheAngleIsSmallAndFiveAtFullAngle) {
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  c->useSteeringLimiter = false;
  c->useCounterSteering = false;
  c->steeringSensitivityFactor = 1.0f;
  Drive(c, 0.0f, 0.0f, 1.0f);
  for (float ratio : {1.0f, 0.0f}) {
    // Starting from zero makes the value after the call equal to one step's movement; without the
    // reset the second ratio would add to the first.
    c->steerInput = 0.0f;
    c->steerAngle = c->DefaultSteerAngle() * ratio;
    c->Inputs();
    EXPECT_NEAR(c->steerInput, Time::deltaTime() * (10.0f - 5.0f * ratio), 1e-5f) << ratio;
  }
}

TEST_F(ControllerTest, SimpleSteeringNarrowsLinearlyToTheHighSpeedAngle) {
  struct Case {
    float speed, angle;
  };
  // From 40° down to 5° over 120 km/h is 35° in all. At 60 km/h half of that is gone, 40 − 17.5 =
  // 22.5, and past 120 the angle stays at 5 instead of shrinking further.
  const Case cases[] = {{0.0f, 40.0f}, {60.0f, 22.5f}, {120.0f, 5.0f}, {200.0f, 5.0f}};
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  // The expected angles are worked from a default of 40°, so another default ends the test here
  // instead of failing row after row.
  ASSERT_FLOAT_EQ(c->DefaultSteerAngle(), 40.0f);
  c->steeringType = DVS_CarControllerV4::SteeringType::Simple;
  c->highspeedsteerAngle = 5.0f;
  c->highspeedsteerAngleAtspeed = 120.0f;
  for (const Case& k : cases) {
    c->speed = k.speed;
    c->SteerAngle();
    EXPECT_NEAR(c->steerAngle, k.angle, 1e-4f) << k.speed;
  }
  // speed still holds 200 from the last row, so getting 40° back shows that the constant type
  // ignores speed.
  c->steeringType = DVS_CarControllerV4::SteeringType::Constant;
  c->SteerAngle();
  EXPECT_FLOAT_EQ(c->steerAngle, 40.0f);
}

// Each axle's two slips are added and the size of the sum is held against the threshold of 0.5.
// Front 0.3 + 0.3 = 0.6 means understeer; rear −0.25 − 0.25 = −0.5 already means oversteer, so
// reaching the threshold is enough and the sign does not matter. Two axles at 0.4 stay below it,
// and both flags can be set together.
TEST_F(ControllerTest, StabilityControlFindsUnderAndOverSteerFromTheAxleSlipSums) {
  struct Case {
    bool esp, broken;
    float front, rear;  // per wheel
    bool under, over;
  };
  // The rows share one controller and their order matters: the row that sets both flags comes just
  // before the two with stability control off or broken, which therefore also show that old flags
  // and slip sums are cleared.
  const Case cases[] = {
      {true, false, 0.3f, 0.0f, true, false},   {true, false, 0.0f, -0.25f, false, true},
      {true, false, 0.2f, 0.2f, false, false},  {true, false, -0.4f, 0.4f, true, true},
      {false, false, 0.9f, 0.9f, false, false}, {true, true, 0.9f, 0.9f, false, false},
  };
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  c->ESPThreshold = 0.5f;
  for (const Case& k : cases) {
    c->ESP = k.esp;
    c->ESPBroken = k.broken;
    v.wheels[0]->wheelSlipAmountSideways = v.wheels[1]->wheelSlipAmountSideways = k.front;
    v.wheels[2]->wheelSlipAmountSideways = v.wheels[3]->wheelSlipAmountSideways = k.rear;
    c->ESPCheck();
    EXPECT_EQ(c->underSteering, k.under) << k.front << " " << k.rear;
    EXPECT_EQ(c->overSteering, k.over) << k.front << " " << k.rear;
    EXPECT_EQ(c->ESPAct, k.under || k.over);
    const bool off = !k.esp || k.broken;
    // The stored sums keep their sign, unlike the threshold test, and drop to zero when the system
    // is off or broken.
    EXPECT_FLOAT_EQ(c->frontSlip, off ? 0.0f : 2.0f * k.front);
    EXPECT_FLOAT_EQ(c->rearSlip, off ? 0.0f : 2.0f * k.rear);
  }
}

TEST_F(ControllerTest, IndicatorsAndLightsToggleFromTheirCommandsOnlyWhileTheDriverHasControl) {
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  Steps(1);
  DVS_InputManager::onIndicatorLeft.Invoke();
  EXPECT_EQ(c->indicatorsOn, Indicators::Left);
  // Right replaces left directly; the indicator state holds one value, so no step through Off is
  // needed.
  DVS_InputManager::onIndicatorRight.Invoke();
  EXPECT_EQ(c->indicatorsOn, Indicators::Right);
  c->ToggleRightIndicator();
  EXPECT_EQ(c->indicatorsOn, Indicators::Off);
  c->ToggleHazardIndicators();
  EXPECT_EQ(c->indicatorsOn, Indicators::All);
  DVS_InputManager::onIndicatorHazard.Invoke();
  EXPECT_EQ(c->indicatorsOn, Indicators::Off);
  DVS_InputManager::onLowBeamHeadlights.Invoke();
  DVS_InputManager::onInteriorlights.Invoke();
  EXPECT_TRUE(c->lowBeamHeadLightsOn);
  EXPECT_TRUE(c->interiorLightsOn);
  // The neutral command carries its state, true while held and false on release, where the light
  // commands flip whatever is set.
  DVS_InputManager::onNGear.Invoke(true);
  EXPECT_TRUE(c->NGear);
  DVS_InputManager::onNGear.Invoke(false);
  EXPECT_FALSE(c->NGear);

  // The first pass takes control away from the driver, the second gives it back but marks the
  // vehicle as externally driven. Either alone must block the commands, including a direct call to
  // ToggleLeftIndicator.
  for (bool external : {false, true}) {
    c->canControl = external;
    c->externalController = external;
    c->ToggleLeftIndicator();
    DVS_InputManager::onIndicatorHazard.Invoke();
    DVS_InputManager::onHighBeamHeadlights.Invoke();
    DVS_InputManager::onStartStopEngine.Invoke();
    EXPECT_EQ(c->indicatorsOn, Indicators::Off);
    EXPECT_FALSE(c->highBeamHeadLightsOn);
    EXPECT_TRUE(c->engineRunning);
  }

  // Control is restored first, so that being inactive is the only reason left for ignoring the
  // command.
  c->canControl = true;
  c->externalController = false;
  v.object->SetActive(false);  // a disabled vehicle no longer listens
  DVS_InputManager::onIndicatorLeft.Invoke();
  EXPECT_EQ(c->indicatorsOn, Indicators::Off);
}

TEST_F(ControllerTest, AVehicleIsAnnouncedAtTheEndOfTheFrameItWasEnabledInUnlessExternallyDrivenAndWhenDestroyed) {
  std::vector<DVS_CarControllerV4*> spawned, destroyed;
  auto a = DVS_CarControllerV4::onDVSPlayerSpawned.Add([&](DVS_CarControllerV4* c) { spawned.push_back(c); });
  auto b = DVS_CarControllerV4::onDVSPlayerDestroyed.Add([&](DVS_CarControllerV4* c) { destroyed.push_back(c); });
  TestVehicle player = Parked();
  TestVehicle ai = Vehicle({10.0f, figures.restHeight(), 0.0f});
  // Switching the object off and on again places the external flag before the enabling that
  // counts, and still within the same frame, ahead of the deferred announcement.
  ai.object->SetActive(false);
  ai.controller->externalController = true;
  ai.object->SetActive(true);
  // Both vehicles are already enabled, yet nothing is reported until the frame ends inside
  // Steps(1).
  EXPECT_TRUE(spawned.empty());
  Steps(1);
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], player.controller);
  Object::Destroy(player.object);
  Steps(1);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0], player.controller);
  DVS_CarControllerV4::onDVSPlayerSpawned.Remove(a);
  DVS_CarControllerV4::onDVSPlayerDestroyed.Remove(b);
}

TEST_F(ControllerTest, OverridingInputsKeepsTheGivenRecordUntilReleased) {
  TestVehicle v = Parked();
  DVS_CarControllerV4* c = v.controller;
  DVS_InputManager::Instance();
  // The manager fills its record every frame; here the on-screen controls hand it in.
  DVS_Inputs onScreen;
  // The two records carry different throttles, 0.25 and 0.75, so the value read back tells which
  // source the vehicle used.
  onScreen.throttleInput = 0.25f;
  DVS_Settings::Instance()->mobileControllerEnabled = true;
  DVS_InputManager::SetMobileRecord(&onScreen);
  Steps(2);  // the manager may fill its record after the vehicle has read it this frame
  EXPECT_FLOAT_EQ(c->inputs.throttleInput, 0.25f);
  DVS_Inputs record;
  record.throttleInput = 0.75f;
  // The second argument also marks the vehicle as externally driven, and the matching argument on
  // release takes that mark off again.
  c->OverrideInputs(record, true);
  EXPECT_TRUE(c->overrideInputs);
  EXPECT_TRUE(c->externalController);
  c->DisableOverrideInputs(true);
  EXPECT_FALSE(c->externalController);
  c->OverrideInputs(record);
  Steps(1);
  EXPECT_FLOAT_EQ(c->inputs.throttleInput, 0.75f);
  c->DisableOverrideInputs();
  Steps(2);
  EXPECT_FLOAT_EQ(c->inputs.throttleInput, 0.25f);
  // The manager holds a pointer to a local record, so it has to be cleared before onScreen goes
  // out of scope.
  DVS_InputManager::SetMobileRecord(nullptr);
}

// Waits for the one step in which the vehicle jumps up, then checks the delay, the height gained
// and the attitude. Roll and pitch go to zero while the 30° heading is kept, so the vehicle is set
// upright facing the way it lay.
TEST_F(ControllerTest, AVehicleOnItsSideIsRightedThreeMetresHigherJustAfterThreeSecondsUnlessKinematic) {
  DVS_Settings::Instance()->autoReset = true;
  Ground(Material(content::kAsphaltMaterialPath));
  TestVehicle v = Vehicle({0.0f, 1.2f, 0.0f});
  v.object->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 90.0f));
  v.body->SetRotation(Quaternion::Euler(0.0f, 30.0f, 90.0f));
  float elapsed = 0.0f;  // since the count last stood at zero (it starts once the body lies still)
  float total = 0.0f;
  Vector3 before;
  bool righted = false;
  while (total < 6.0f && !righted) {
    // Sampled before every step, so the rise is measured over one step only; the threshold of 2 m
    // tells the 3 m lift from settling or bouncing.
    before = v.object->transform()->position();
    if (v.controller->overturnTimer() == 0.0f) elapsed = 0.0f;
    Steps(1);
    elapsed += kStep;
    total += kStep;
    righted = v.object->transform()->position().y - before.y > 2.0f;
  }
  // Without a righting, before and elapsed would describe an ordinary step and the checks below
  // would mean nothing.
  ASSERT_TRUE(righted);
  EXPECT_GT(elapsed, 3.0f);
  EXPECT_LT(elapsed, 3.1f);
  EXPECT_FLOAT_EQ(v.controller->overturnTimer(), 0.0f);
  const Vector3 after = v.object->transform()->position();
  EXPECT_NEAR(after.y - before.y, 3.0f, 0.1f);
  const Vector3 euler = v.object->transform()->eulerAngles();
  // DeltaAngle takes the shortest way round, so an angle of 359.9° counts as 0.1° off and not as
  // nearly a full turn.
  EXPECT_NEAR(Mathf::DeltaAngle(euler.x, 0.0f), 0.0f, 0.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(euler.z, 0.0f), 0.0f, 0.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(euler.y, 30.0f), 0.0f, 2.0f);

  TestVehicle still = Vehicle({20.0f, 1.2f, 0.0f});
  still.body->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
  still.body->SetIsKinematic(true);
  // Four seconds is longer than the three-second delay, so a kinematic body that was being counted
  // would have been righted by now.
  Run(4.0f);
  EXPECT_FLOAT_EQ(still.controller->overturnTimer(), 0.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(still.object->transform()->eulerAngles().z, 90.0f), 0.0f, 0.5f);
}

}  // namespace
}  // namespace cw
