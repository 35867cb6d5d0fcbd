// The garage's turntable swipe: one finger dragged outside the widgets turns the target about
// its vertical axis by rotationSpeed degrees per pixel; anything else leaves it alone.

#include <cmath>

#include "engine/input/Touches.h"
#include "engine/math/Quaternion.h"
#include "game/menus/CityCamSwipe.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cw::testing {
namespace {

class GarageSwipeTest : public UiTest {
 protected:
  GarageSwipeTest() {
    target = GameObject::Create("cameraTarget")->transform();
    swipe = GameObject::Create("CityCamSwipe")->AddComponent<CityCamSwipe>();
    swipe->cameraTarget = target;
    // A button at the lower right, as the garage has its Buy button there.
    Box("Button", Vector2(700.0f, -400.0f), Vector2(300.0f, 150.0f));
    Frames(1);
  }

  // A finger as the platform reports it: to the touches and to the event system alike.
  void Down(int id, Vector2 at) {
    Touches::current().FingerDown(id, at);
    events().PointerDown(id, at);
    Frames(1);
  }
  void Move(int id, Vector2 at) {
    Touches::current().FingerMove(id, at);
    events().PointerMove(id, at);
    Frames(1);
  }
  void Up(int id, Vector2 at) {
    Touches::current().FingerUp(id, at);
    events().PointerUp(id, at);
    Frames(1);
  }

  // The target's turn about the vertical axis, in degrees (-180..180).
  float Yaw() const {
    const Vector3 forward = target->rotation() * Vector3::forward;
    return std::atan2(forward.x, forward.z) * 57.29578f;
  }

  static constexpr Vector2 kOpen{960.0f, 540.0f};     // no widget there
  static constexpr Vector2 kOnButton{1660.0f, 140.0f};  // the button's centre
  Transform* target = nullptr;
  CityCamSwipe* swipe = nullptr;
};

TEST_F(GarageSwipeTest, OneFingerTurnsByPixelsTimesSpeed) {
  struct Case {
    std::vector<float> moves;  // x offsets from the start, one frame each
    float degrees;
  };
  const Case cases[] = {
      {{50.0f}, 10.0f},               // the default 0.2 degrees per pixel
      {{20.0f}, 4.0f},                // a shorter drag turns less, with no threshold
      {{-50.0f}, -10.0f},             // leftwards turns the other way
      {{25.0f, 50.0f}, 10.0f},        // in steps: each from the last recorded place
      {{30.0f, 10.0f}, 2.0f},         // back again
  };
  for (const Case& c : cases) {
    target->SetRotation(Quaternion::identity);
    Down(0, kOpen);
    EXPECT_TRUE(swipe->isDragging);
    for (float x : c.moves) Move(0, kOpen + Vector2(x, 7.0f));  // vertical movement turns nothing
    EXPECT_NEAR(Yaw(), c.degrees, 1e-3f) << "after " << c.moves.size() << " moves to " << c.moves.back();
    EXPECT_FLOAT_EQ(swipe->lastTouchPosition.x, kOpen.x + c.moves.back());
    Up(0, kOpen + Vector2(c.moves.back(), 7.0f));
    EXPECT_FALSE(swipe->isDragging);
    EXPECT_NEAR(Yaw(), c.degrees, 1e-3f) << "the release turns nothing more";
  }
}

TEST_F(GarageSwipeTest, HoldingStillTurnsNothing) {
  Down(0, kOpen);
  Frames(5);
  EXPECT_TRUE(swipe->isDragging);
  EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
}

TEST_F(GarageSwipeTest, TwoFingersTurnNothing) {
  Down(0, kOpen);
  Down(1, kOpen + Vector2(-300.0f, 0.0f));
  Move(0, kOpen + Vector2(50.0f, 0.0f));
  EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
  // The finger left behind does not turn by the way it went while two were down...
  Up(1, kOpen + Vector2(-300.0f, 0.0f));
  Move(0, kOpen + Vector2(60.0f, 0.0f));
  EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
  Up(0, kOpen + Vector2(60.0f, 0.0f));
  // ...nor, when the first finger lifts, does the other one turn by the way between the two.
  Down(0, kOpen);
  Down(1, kOpen + Vector2(-300.0f, 0.0f));
  Up(0, kOpen);
  Move(1, kOpen + Vector2(-290.0f, 0.0f));
  EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
  // A new touch turns again.
  Up(1, kOpen + Vector2(-290.0f, 0.0f));
  Down(2, kOpen);
  Move(2, kOpen + Vector2(50.0f, 0.0f));
  EXPECT_NEAR(Yaw(), 10.0f, 1e-3f);
}

TEST_F(GarageSwipeTest, ADragOnAWidgetTurnsNothing) {
  Down(0, kOnButton);
  EXPECT_FALSE(swipe->isDragging);
  Move(0, kOnButton + Vector2(-50.0f, 0.0f));  // still on the button
  Move(0, kOnButton + Vector2(-400.0f, 0.0f));  // off it, but it began on the button
  EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
  Up(0, kOnButton + Vector2(-400.0f, 0.0f));
}

}  // namespace
}  // namespace cw::testing
