// The on-screen controls as the driving scenes build them, worked through the event system
// with fingers: the pedals' rise and fall, NOS, opposite buttons, a disabled button, the wheel's
// dead zone and return, a tapped wheel, the joystick's rim, the layouts and tilt, and bad input
// (a lift that never landed, touches off screen, a screen of size 0, a NaN from the sensor).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/scenes/MobileControlsHud.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/controls/DVS_InputManager.h"
#include "game/controls/mobile/DVS_MobileButtons.h"
#include "game/controls/mobile/DVS_UI_Controller.h"
#include "game/controls/mobile/DVS_UI_Joystick.h"
#include "game/controls/mobile/DVS_UI_SteeringWheelController.h"
#include "game/vehicle/DVS_API.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using Kind = DVS_Settings::MobileController;
using testing::TestVehicle;

class MobileControlsTest : public testing::VehicleTest {
 protected:
  MobileControlsTest() {
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    settings = DVS_Settings::Instance();
    settings->mobileControllerEnabled = true;
    settings->mobileController = Kind::TouchScreen;
    DVS_InputManager::Instance();
    content::AddMobileControlsCanvas();
    buttons = Find<DVS_MobileButtons>("MobileControls");
    Steps(1);
  }
  ~MobileControlsTest() override {
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    DVS_MobileButtons::mobileInputs = DVS_Inputs();
    if (Accelerometer* sensor = InputSystem::current().accelerometer()) InputSystem::current().RemoveDevice(sensor);
  }

  template <class T>
  T* Find(const char* name) {
    GameObject* object = engine.FindByName(name);
    return object ? object->GetComponent<T>() : nullptr;
  }
  static Vector2 Centre(const Component* widget) { return widget->GetComponent<RectTransform>()->screenCenter(); }
  EventSystem& events() { return EventSystem::current(); }
  const DVS_Inputs& out() const { return DVS_MobileButtons::mobileInputs; }

  DVS_Settings* settings = nullptr;
  DVS_MobileButtons* buttons = nullptr;
};

TEST_F(MobileControlsTest, PedalsRiseAtTheSensitivityAndFallAtTheGravity) {
  ASSERT_NE(buttons, nullptr);
  DVS_UI_Controller* gas = buttons->gasButton.get();
  settings->UIButtonSensitivity = 5.0f;  // full in 0.2 s
  settings->UIButtonGravity = 2.5f;      // empty in 0.4 s
  events().PointerDown(0, Centre(gas));
  Steps(5);  // 0.1 s
  EXPECT_NEAR(gas->input, 0.5f, 0.02f);
  Steps(6);
  EXPECT_FLOAT_EQ(gas->input, 1.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(out().throttleInput, 1.0f);
  events().PointerUp(0, Centre(gas));
  Steps(10);  // 0.2 s
  EXPECT_NEAR(gas->input, 0.5f, 0.06f);
  Steps(12);
  EXPECT_FLOAT_EQ(gas->input, 0.0f);
}

// Two fingers at once, each case from rest: what the record reads after 0.5 s.
TEST_F(MobileControlsTest, FingersTogetherGiveTheRecordItsValues) {
  // NOS shows only when the player's vehicle has boost.
  TestVehicle coach = Vehicle({0.0f, 5.0f, 0.0f});
  coach.controller->useNOS = true;
  DVS_API::RegisterPlayerVehicle(coach.controller);
  Steps(1);
  settings->mobileController = Kind::TouchScreen;  // the vehicle set the stored choice at its start
  Steps(1);
  DVS_UI_Controller* nos = buttons->NOSButton.get();
  ASSERT_TRUE(nos->gameObject()->activeInHierarchy());
  struct Case {
    const char* what;
    DVS_UI_Controller* first;
    DVS_UI_Controller* second;
    float throttle, steer, boost;
  };
  const Case cases[] = {
      {"NOS alone raises the throttle with the boost", nos, nullptr, 1.0f, 0.0f, 1.0f},
      {"left and right together steer straight", buttons->leftButton.get(), buttons->rightButton.get(), 0.0f, 0.0f,
       0.0f},
      {"gas and right", buttons->gasButton.get(), buttons->rightButton.get(), 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events().PointerDown(0, Centre(c.first));
    if (c.second) events().PointerDown(1, Centre(c.second));
    Steps(25);
    EXPECT_FLOAT_EQ(out().throttleInput, c.throttle);
    EXPECT_FLOAT_EQ(out().steerInput, c.steer);
    EXPECT_FLOAT_EQ(out().boostInput, c.boost);
    events().PointerUp(0, Centre(c.first));
    if (c.second) events().PointerUp(1, Centre(c.second));
    Steps(25);
    EXPECT_FLOAT_EQ(out().throttleInput, 0.0f);
  }
}

TEST_F(MobileControlsTest, AButtonThatIsNotInteractableReadsZeroWhileHeld) {
  DVS_UI_Controller* brake = buttons->brakeButton.get();
  events().PointerDown(3, Centre(brake));
  Steps(10);
  EXPECT_FLOAT_EQ(out().brakeInput, 1.0f);
  brake->GetComponent<Button>()->interactable = false;
  Steps(2);
  EXPECT_FLOAT_EQ(brake->input, 0.0f);
  EXPECT_FLOAT_EQ(out().brakeInput, 0.0f);
  EXPECT_FALSE(brake->pressing);
}

TEST_F(MobileControlsTest, TheWheelTurnsOutsideItsDeadZoneAndSpringsBack) {
  settings->mobileController = Kind::SteeringWheel;
  Steps(1);
  DVS_UI_SteeringWheelController* wheel = buttons->steeringWheel.get();
  ASSERT_TRUE(wheel->gameObject()->activeInHierarchy());
  const Vector2 c = Centre(wheel);
  // Pressed inside a wide dead zone and moved in it, then carried straight out: the angle is
  // tracked inside the zone, so leaving it does not jump.
  wheel->steeringWheelCenterDeadZoneRadius = 40.0f;
  events().PointerDown(0, c + Vector2(0.0f, 20.0f));
  events().PointerMove(0, c + Vector2(25.0f, 25.0f));
  Steps(1);
  events().PointerMove(0, c + Vector2(150.0f, 150.0f));
  Steps(1);
  EXPECT_NEAR(wheel->wheelAngle(), 0.0f, 0.01f);
  events().PointerMove(0, c + Vector2(150.0f, 0.0f));  // an eighth of a turn clockwise
  Steps(2);
  EXPECT_NEAR(wheel->wheelAngle(), 45.0f, 0.01f);
  EXPECT_NEAR(wheel->input, 0.17f, 1e-6f) << "45 / 270 in hundredths";
  Steps(1);  // the record reads the widgets as they stood at the last frame's end
  EXPECT_NEAR(out().steerInput, 0.17f, 1e-6f);
  events().PointerUp(0, c + Vector2(150.0f, 0.0f));
  Steps(1);  // 2000 degrees a second, 40 a step
  EXPECT_NEAR(wheel->wheelAngle(), 5.0f, 0.01f);
  Steps(1);
  EXPECT_FLOAT_EQ(wheel->wheelAngle(), 0.0f) << "under 20 degrees it snaps to the centre";
  Steps(1);
  EXPECT_FLOAT_EQ(wheel->input, 0.0f);

  // A tap (no drag) lets go of the wheel too.
  events().PointerDown(2, c + Vector2(0.0f, 150.0f));
  events().PointerUp(2, c + Vector2(0.0f, 150.0f));
  EXPECT_FALSE(wheel->wheelPressed());
}

TEST_F(MobileControlsTest, TheJoystickStopsAtItsRimAndCentresWhenLetGo) {
  settings->mobileController = Kind::Joystick;
  Steps(1);
  DVS_UI_Joystick* stick = buttons->joystick.get();
  ASSERT_TRUE(stick->gameObject()->activeInHierarchy());
  const Vector2 c = Centre(stick);
  const float radius = stick->backgroundSprite->screenRect().width * 0.5f;
  events().PointerDown(0, c + Vector2(radius * 0.5f, 0.0f));
  EXPECT_NEAR(stick->InputHorizontal(), 0.5f, 1e-4f);
  events().PointerMove(0, c + Vector2(radius * 3.0f, radius * 4.0f));
  EXPECT_NEAR(stick->InputHorizontal(), 0.6f, 1e-4f);
  EXPECT_NEAR(stick->InputVertical(), 0.8f, 1e-4f);
  EXPECT_NEAR(stick->handleSprite->anchoredPosition().magnitude(), stick->backgroundSprite->rect().width * 0.5f, 0.01f);
  Steps(1);
  EXPECT_NEAR(out().steerInput, 0.6f, 1e-4f);
  events().PointerUp(0, c);
  EXPECT_EQ(stick->InputHorizontal(), 0.0f);
  EXPECT_EQ(stick->handleSprite->anchoredPosition(), Vector2::zero);
}

TEST_F(MobileControlsTest, TiltSteersAndSwitchingToTouchPutsTheBrakeBack) {
  RectTransform* brake = buttons->brakeButton->GetComponent<RectTransform>();
  const Vector2 home = brake->anchoredPosition();
  Accelerometer& sensor = InputSystem::current().VirtualAccelerometer();
  settings->mobileController = Kind::Gyro;
  settings->gyroSensitivity = 2.0f;
  sensor.SetAcceleration({0.25f, 0.0f, -1.0f});
  Steps(60);
  EXPECT_TRUE(DVS_InputManager::Instance()->gyroUsed);
  EXPECT_TRUE(sensor.isEnabled());
  EXPECT_NEAR(out().steerInput, 0.5f, 0.01f);
  EXPECT_FALSE(buttons->leftButton->gameObject()->activeSelf());
  EXPECT_EQ(brake->anchoredPosition(), buttons->leftButton->GetComponent<RectTransform>()->anchoredPosition());

  // A sensor gone wild gives no NaN.
  sensor.SetAcceleration({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
  Steps(5);
  EXPECT_TRUE(std::isfinite(out().steerInput));

  settings->mobileController = Kind::TouchScreen;
  Steps(1);
  EXPECT_FALSE(sensor.isEnabled());
  EXPECT_FALSE(DVS_InputManager::Instance()->gyroUsed);
  EXPECT_EQ(buttons->gyroValue(), 0.0f);
  EXPECT_EQ(brake->anchoredPosition(), home);
  EXPECT_TRUE(buttons->leftButton->gameObject()->activeSelf());
}

TEST_F(MobileControlsTest, BadPointersAndAScreenOfSizeZeroLeaveNothingStuck) {
  DVS_UI_Controller* gas = buttons->gasButton.get();
  events().PointerUp(7, Centre(gas));  // a finger lifted that never went down
  events().PointerDown(8, {-500.0f, 99999.0f});
  events().PointerMove(8, Centre(gas));
  events().PointerUp(8, {1e9f, -1e9f});
  Steps(5);
  EXPECT_FALSE(gas->pressing);
  EXPECT_FLOAT_EQ(out().throttleInput, 0.0f);

  settings->mobileController = Kind::Joystick;
  Steps(1);
  const Vector2 at = Centre(buttons->joystick.get()) + Vector2(10.0f, 0.0f);
  Screen::SetResolution(0, 0);
  Steps(1);
  events().PointerDown(0, at);
  events().PointerMove(0, at + Vector2(5.0f, 5.0f));
  Steps(1);
  EXPECT_TRUE(std::isfinite(out().steerInput));
  events().PointerUp(0, at);
  Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
  Steps(1);
  EXPECT_FLOAT_EQ(out().steerInput, 0.0f);
}

}  // namespace
}  // namespace cw
