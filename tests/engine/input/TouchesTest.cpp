// Finger events become per-frame touches: Began, then Moved or Stationary, then Ended, then gone.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Touches.h"

namespace cw::testing {
namespace {

class TouchesTest : public ::testing::Test {
 protected:
  TouchesTest() { Debug::SetStderrEnabled(false); }
  ~TouchesTest() override { Debug::SetStderrEnabled(true); }

  void Frame() { engine.Frame(1.0f / 60.0f); }
  Touches& touches() { return Touches::current(); }
  // The phases of this frame's touches, in order.
  std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> phases;
    for (int i = 0; i < Touches::touchCount(); ++i) phases.push_back(Touches::GetTouch(i).phase);
    return phases;
  }

  Engine engine;
};

TEST_F(TouchesTest, AFingerAgesThroughEveryPhase) {
  touches().FingerDown(7, {100, 200});
  EXPECT_EQ(Touches::touchCount(), 0) << "events show from the next frame's start";
  Frame();
  ASSERT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
  EXPECT_EQ(Touches::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Touches::GetTouch(0).position, Vector2(100, 200));

  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});

  // Moves within a frame add up to one Moved with the whole delta.
  touches().FingerMove(7, {120, 200});
  touches().FingerMove(7, {150, 190});
  Frame();
  ASSERT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Moved});
  EXPECT_EQ(Touches::GetTouch(0).position, Vector2(150, 190));
  EXPECT_EQ(Touches::GetTouch(0).deltaPosition, Vector2(50, -10));

  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
  EXPECT_EQ(Touches::GetTouch(0).deltaPosition, Vector2::zero);

  touches().FingerUp(7, {160, 190});
  Frame();
  ASSERT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  EXPECT_EQ(Touches::GetTouch(0).position, Vector2(160, 190));
  Frame();
  EXPECT_EQ(Touches::touchCount(), 0);
}

TEST_F(TouchesTest, FingersAreFollowedApartAndShortTapsShowEveryPhase) {
  touches().FingerDown(0, {10, 10});
  touches().FingerDown(1, {500, 10});
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));

  touches().FingerMove(1, {520, 10});
  touches().FingerUp(0, {10, 10});
  touches().FingerUp(9, {0, 0});  // never down: ignored
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Moved}));
  Frame();
  ASSERT_EQ(Touches::touchCount(), 1);
  EXPECT_EQ(Touches::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Touches::GetTouch(0).phase, TouchPhase::Stationary);

  // Down and up within one frame: Began on this frame, Ended on the next.
  touches().FingerDown(2, {300, 300});
  touches().FingerUp(2, {300, 300});
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began}));
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Ended}));

  // Lifted and down again within one frame: it ends first, then begins anew.
  touches().FingerUp(1, {520, 10});
  touches().FingerDown(1, {700, 10});
  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  Frame();
  ASSERT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
  EXPECT_EQ(Touches::GetTouch(0).position, Vector2(700, 10));
}

TEST(TouchesWithoutEngineTest, NoEngineMeansNoTouches) { EXPECT_EQ(Touches::touchCount(), 0); }

}  // namespace
}  // namespace cw::testing
