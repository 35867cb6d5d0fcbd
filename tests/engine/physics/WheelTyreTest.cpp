// The tyre model's pieces against hand-worked numbers: curve, suspension, spin and grip.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/WheelSolver.h"

namespace cw {
namespace {

constexpr float kStep = 0.02f;

TEST(WheelFrictionCurveTest, FollowsRiseFallAndFlatTail) {
  const WheelFrictionCurve curve{0.375f, 1.0f, 0.8f, 0.5f, 1.0f};
  const WheelFrictionCurve steep{0.2f, 2.0f, 0.4f, 1.0f, 1.0f};
  struct Case {
    const WheelFrictionCurve* curve;
    float slip;
    float value;
  };
  const Case cases[] = {
      {&curve, 0.0f, 0.0f},     {&curve, 0.1875f, 0.75f},  // halfway up: 1·½·(2−½)
      {&curve, -0.1875f, 0.75f}, {&curve, 0.375f, 1.0f},    // the extremum, either sign
      {&curve, 0.5875f, 0.75f},  // halfway down: smoothstep ½
      {&curve, 0.8f, 0.5f},     {&curve, 3.0f, 0.5f},      // the asymptote and beyond
      {&steep, 0.05f, 0.875f},  // 2·¼·(2−¼)
      {&steep, 0.35f, 1.15625f},  // u = ¾: 2 − 1·(27/32)
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve->Evaluate(c.slip), c.value, 1e-5f) << "slip " << c.slip;
  }
  // The slip that gives a grip on the rising branch undoes the curve.
  EXPECT_NEAR(SlipForGrip(curve, 0.75f), 0.1875f, 1e-5f);
}

TEST(WheelSuspensionTest, SettlesAtTheSagAndStaysStableWhenStiff) {
  const JointSpring spring{45000.0f, 2500.0f, 0.5f};
  const float mass = 375.0f;
  const float sag = mass * 9.81f / spring.spring;
  EXPECT_NEAR(SuspensionForce(spring, 0.2f, 0.1f + sag, 0.0f, 9.81f, mass, kStep), mass * 9.81f, 1e-2f);

  // A stiff spring under a light load: sqrt(m/k)/dt = 0.5, far below what an explicit
  // step survives. The mass must come to rest at its sag, not ring or blow up.
  const JointSpring stiff{400000.0f, 500.0f, 0.0f};
  const float light = 40.0f;
  float compression = 0.0f, speed = 3.0f, peak = 0.0f;
  for (int i = 0; i < 500; ++i) {
    const float force = SuspensionForce(stiff, 0.3f, compression, speed, 9.81f, light, kStep);
    speed += kStep * (9.81f - force / light);
    compression += kStep * speed;
    peak = std::fmax(peak, std::fabs(speed));
  }
  EXPECT_LT(peak, 3.5f);
  EXPECT_NEAR(compression, light * 9.81f / stiff.spring, 1e-4f);
}

TyreInput CoachWheel() {
  TyreInput in;
  in.load = 50000.0f;
  in.radius = 0.5f;
  in.inertia = 0.5f * 40.0f * 0.25f;  // a 40 kg wheel
  in.sprungMass = 5000.0f;
  in.dampingRate = 0.25f;
  return in;
}

const WheelFrictionCurve kForward{0.375f, 1.0f, 0.8f, 0.5f, 1.0f};
const WheelFrictionCurve kSideways{0.275f, 1.0f, 0.5f, 0.75f, 1.0f};

TEST(WheelSpinTest, LightWheelUnderCoachRollsWithoutRinging) {
  TyreInput in = CoachWheel();
  float bodySpeed = 10.0f;
  in.angularVelocity = bodySpeed / in.radius;
  in.motorTorque = 3000.0f;
  float lastSlip = 0.0f;
  int signChanges = 0;
  for (int i = 0; i < 200; ++i) {
    in.forwardSpeed = bodySpeed;
    const TyreOutput out = SolveTyre(kForward, kSideways, in, kStep);
    ASSERT_TRUE(std::isfinite(out.angularVelocity));
    if (i > 0 && out.forwardSlip * lastSlip < 0.0f) ++signChanges;
    lastSlip = out.forwardSlip;
    in.angularVelocity = out.angularVelocity;
    bodySpeed += kStep * out.forwardForce / in.sprungMass;
  }
  EXPECT_EQ(signChanges, 0);
  // Well within grip: the torque reaches the road, the wheel rolls with a small slip.
  EXPECT_NEAR(bodySpeed, 10.0f + 200 * kStep * (3000.0f / 0.5f) / 5000.0f, 0.3f);
  EXPECT_GT(lastSlip, 0.0f);
  EXPECT_LT(lastSlip, 0.1f);
  EXPECT_NEAR(in.angularVelocity * in.radius, bodySpeed, 0.1f);
}

TEST(WheelSpinTest, BrakeHoldsAndStopsButNeverReverses) {
  struct Case {
    float angularVelocity, forwardSpeed, brakeTorque, motorTorque;
  };
  const Case cases[] = {
      {20.0f, 0.0f, 50000.0f, 0.0f},    // a spinning wheel on a held body: stops at zero
      {-20.0f, 0.0f, 50000.0f, 0.0f},   // the same backwards
      {0.0f, 10.0f, 100000.0f, 0.0f},   // locked on a moving body: the road cannot turn it
      {1.0f, 0.0f, 500.0f, -2000.0f},   // a motor stronger than the brake turns it, brake only slows
      {0.05f, 0.0f, 10.0f, 0.0f},       // a weak brake on a slow wheel: clamps at zero
  };
  for (const Case& c : cases) {
    TyreInput in = CoachWheel();
    in.angularVelocity = c.angularVelocity;
    in.forwardSpeed = c.forwardSpeed;
    in.brakeTorque = c.brakeTorque;
    in.motorTorque = c.motorTorque;
    const TyreOutput out = SolveTyre(kForward, kSideways, in, kStep);
    const float unbraked = SolveTyre(kForward, kSideways, {.load = in.load, .forwardSpeed = in.forwardSpeed,
                                                           .angularVelocity = in.angularVelocity,
                                                           .motorTorque = in.motorTorque, .dampingRate = 0.25f,
                                                           .radius = in.radius, .inertia = in.inertia,
                                                           .sprungMass = in.sprungMass},
                                   kStep)
                               .angularVelocity;
    // The brake moves the wheel toward zero from where it would be without it, never past zero.
    EXPECT_LE(std::fabs(out.angularVelocity), std::fabs(unbraked) + 1e-4f) << c.angularVelocity;
    EXPECT_GE(out.angularVelocity * unbraked, 0.0f) << c.angularVelocity;
  }
  EXPECT_EQ(BrakeTowardZero(3.0f, 5.0f), 0.0f);
  EXPECT_EQ(BrakeTowardZero(-3.0f, 1.0f), -2.0f);
}

TEST(WheelGripTest, SpinningOrLockedWheelLosesSidewaysForce) {
  TyreInput in = CoachWheel();
  in.forwardSpeed = 10.0f;
  in.sideSpeed = 1.0f;  // a slip angle of about 6°
  in.angularVelocity = in.forwardSpeed / in.radius;
  const float rolling = std::fabs(SolveTyre(kForward, kSideways, in, kStep).sideForce);
  EXPECT_GT(rolling, 0.5f * 50000.0f);

  TyreInput spinning = in;
  spinning.angularVelocity = 3.0f * in.angularVelocity;
  spinning.motorTorque = 50000.0f;  // twice what the road can take
  TyreInput locked = in;
  locked.angularVelocity = 0.0f;
  locked.brakeTorque = 1e6f;
  for (const TyreInput& wheel : {spinning, locked}) {
    const TyreOutput out = SolveTyre(kForward, kSideways, wheel, kStep);
    EXPECT_LT(std::fabs(out.sideForce), 0.3f * rolling);
    EXPECT_GT(std::fabs(out.forwardSlip), kForward.asymptoteSlip);
  }
}

TEST(WheelAnchorTest, HoldsWithinFrictionAndSlidesBeyond) {
  bool slid = true;
  const Vector2 held = AnchorForce({0.001f, 0.0f}, {0.0f, 0.0f}, {375.0f, 375.0f}, {3000.0f, 3000.0f}, kStep, slid);
  EXPECT_FALSE(slid);
  EXPECT_LT(held.x, 0.0f);  // pulls back toward the anchor
  const Vector2 limited = AnchorForce({0.0f, 0.0f}, {1.0f, 1.0f}, {375.0f, 375.0f}, {3000.0f, 1000.0f}, kStep, slid);
  EXPECT_TRUE(slid);
  EXPECT_NEAR(std::pow(limited.x / 3000.0f, 2.0f) + std::pow(limited.y / 1000.0f, 2.0f), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace cw
