// The dashboard: its readings as a table (needle stops, units, gear letter, lamps), the
// display copying a player vehicle's state onto its texts and lamps, the buttons' toggles,
// cycles and lever, the slow-motion button's exact return to 1, and the info label's 1.5 s.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/vehicle/Coaches.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/DVS_DashboardColors.h"
#include "game/controls/DVS_DashboardInputs.h"
#include "game/controls/DVS_DashboardObjects.h"
#include "game/controls/DVS_InfoLabel.h"
#include "game/controls/DVS_UI_DashboardButton.h"
#include "game/controls/DVS_UI_DashboardDisplay.h"
#include "game/controls/DashboardReadings.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::VehicleTest;
using Type = DVS_UI_DashboardButton::ButtonType;
using IndicatorsOn = DVS_CarControllerV4::IndicatorsOn;
namespace dash = dashboard;

// Checks the dashboard at two levels. The first test feeds plain numbers to the reading functions
// and compares angles, texts and lamp colours. The fixture tests then use a player vehicle
// registered with the scene manager, set its fields directly and watch the inputs, display,
// buttons, info label and in-cabin dials. Components are mostly updated by hand, because a physics
// step between setting a value and reading it could change the value; steps and runs are used
// where time, cameras or start-up matter. Units and time scale are shared between tests and have
// to be put back.
std::string Speed(float kmh, bool mph) {
  char buffer[32];
  return std::string(dash::SpeedText(kmh, mph, buffer, sizeof buffer));
}
std::string Gear(bool neutral, bool changing, int gear, int direction) {
  char buffer[16];
  return std::string(dash::GearText(neutral, changing, gear, direction, buffer, sizeof buffer));
}

TEST(DashboardReadingsTest, NeedlesStopsUnitsGearAndLamps) {
  // The scale is 0.02° per revolution: 4500 gives 90°, and 9500 would give 190° but is held at
  // 180°.
  EXPECT_FLOAT_EQ(dash::RpmNeedleDegrees(9500.0f), 180.0f);  // the rev needle stops at 180°
  EXPECT_FLOAT_EQ(dash::RpmNeedleDegrees(4500.0f), 90.0f);
  EXPECT_FLOAT_EQ(dash::RpmNeedleDegrees(-300.0f), 0.0f);
  EXPECT_FLOAT_EQ(dash::SpeedNeedleDegrees(250.0f, false), 250.0f);  // no stop on the speedometer
  EXPECT_FLOAT_EQ(dash::SpeedNeedleDegrees(100.0f, true), 62.0f);
  // Half a tank gives half of a 270° sweep. The next line has a zero capacity, where a bare
  // division would not give a finite angle.
  EXPECT_FLOAT_EQ(dash::FuelNeedleDegrees(31.0f, 62.0f), 135.0f);
  EXPECT_FLOAT_EQ(dash::FuelNeedleDegrees(31.0f, 0.0f), 0.0f);  // no tank: no turn, no NaN
  EXPECT_FLOAT_EQ(dash::HeatNeedleDegrees(110.0f), 270.0f);
  EXPECT_FLOAT_EQ(dash::RpmNeedleDegrees(NAN), 0.0f);  // a broken value rests the needle
  EXPECT_FLOAT_EQ(dash::SpeedNeedleDegrees(INFINITY, false), 0.0f);

  EXPECT_EQ(Speed(100.0f, true), "62\nMPH");
  EXPECT_EQ(Speed(100.0f, false), "100\nKMH");
  EXPECT_EQ(Speed(49.5f, false), "50\nKMH");  // half away from zero
  EXPECT_EQ(Speed(-0.2f, false), "0\nKMH");   // never "-0"
  EXPECT_EQ(Speed(NAN, false), "0\nKMH");
  EXPECT_EQ(Speed(-2.0e12f, false), "-1000000000\nKMH");  // held at a billion either way
  {
    // Six bytes hold five characters and the terminator, so the seven characters of 100, newline,
    // KMH lose their last two.
    char small[6];  // cut to what fits, and ended
    EXPECT_EQ(dash::SpeedText(100.0f, false, small, sizeof small), "100\nK");
    EXPECT_EQ(small[5], '\0');
  }

  EXPECT_EQ(Gear(true, false, 2, 1), "N");
  EXPECT_EQ(Gear(false, true, 2, 1), "N");
  // R comes from the direction, not from the gear number. Forward gears count from 0 inside and
  // from 1 on the display.
  EXPECT_EQ(Gear(false, false, 0, -1), "R");
  EXPECT_EQ(Gear(false, false, 0, 1), "1");
  EXPECT_EQ(Gear(false, false, 5, 1), "6");

  // The limits differ at their edge: the fuel lamp lights only below 10, so 10.0 is still dim,
  // while the heat and rev lamps light at 100 and 6500 themselves.
  EXPECT_EQ(dash::FuelLamp(9.9f), dash::lamps::kRed);  // bright below 10 litres
  EXPECT_EQ(dash::FuelLamp(10.0f), dash::lamps::kWarningDim);
  EXPECT_EQ(dash::HeatLamp(99.9f), dash::lamps::kWarningDim);
  EXPECT_EQ(dash::HeatLamp(100.0f), dash::lamps::kRed);
  EXPECT_EQ(dash::RpmLamp(6499.0f, 7000.0f), dash::lamps::kWarningDim);
  EXPECT_EQ(dash::RpmLamp(6500.0f, 7000.0f), dash::lamps::kRed);
}

// A player vehicle and a dashboard of labels, lamps and needles, updated by hand after the
// vehicle's values are set, so the values shown are the ones set.
class DashboardTest : public VehicleTest {
 protected:
  // The car is registered as the player first, since the inputs are never handed a vehicle here
  // and reach it through the scene manager.
  DashboardTest() {
    Ground(Material(content::kAsphaltMaterialPath));
    car = Vehicle(Vector3(0.0f, 0.6f, 0.0f)).controller;
    manager = DVS_SceneManager::Instance();
    manager->RegisterPlayer(car, true, true);
    Steps(2);

    GameObject* hud = GameObject::Create("Hud");
    inputs = hud->AddComponent<DVS_DashboardInputs>();
    display = hud->AddComponent<DVS_UI_DashboardDisplay>();
    display->RPMLabel = Child<Text>("RPMLabel");
    display->KMHLabel = Child<Text>("KMHLabel");
    display->GearLabel = Child<Text>("GearLabel");
    display->ABS = Child<Image>("ABS");
    display->Park = Child<Image>("Park");
    display->Headlights = Child<Image>("Headlights");
    display->leftIndicator = Child<Image>("Left");
    display->rightIndicator = Child<Image>("Right");
    display->fuelIndicator = Child<Image>("Fuel");
    inputs->RPMNeedle = GameObject::Create("RPMNeedle");
    inputs->KMHNeedle = GameObject::Create("KMHNeedle");
    inputs->fuelGauge = GameObject::Create("FuelGauge");
  }
  // The time scale is global, so a test that left it slowed would slow the tests after it.
  ~DashboardTest() override { Time::SetTimeScale(1.0f); }

  template <class T>
  T* Child(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
  }
  // Keeps a frame's order, Update before LateUpdate, without stepping the physics, so the car's
  // fields stay as the test set them.
  void Show() {
    inputs->Update();
    display->LateUpdate();
  }
  DVS_UI_DashboardButton* Button(Type type) {
    auto* button = GameObject::Create("Button")->AddComponent<DVS_UI_DashboardButton>();
    button->_buttonType = type;
    return button;
  }
  // A camera at `at` looking along +z, in the views from the next frame on.
  static GameObject* Eye(const Vector3& at) {
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition(at);
    eye->AddComponent<Camera>();
    return eye;
  }
  static float NeedleDegrees(const GameObject* needle) {
    // A needle turns clockwise, which is a negative z angle that comes back wrapped: 100°
    // clockwise reads as 260, and 360 − 260 is 100. Zero is kept apart so that a resting needle
    // does not read as 360.
    const float z = needle->transform()->localEulerAngles().z;  // 0..360
    return z > 0.0f ? 360.0f - z : 0.0f;
  }

  DVS_CarControllerV4* car = nullptr;
  DVS_SceneManager* manager = nullptr;
  DVS_DashboardInputs* inputs = nullptr;
  DVS_UI_DashboardDisplay* display = nullptr;
};

TEST_F(DashboardTest, TextsLampsAndNeedlesFollowThePlayerVehicle) {
  car->engineRPM = 9500.0f;
  car->speed = 100.0f;
  car->currentGear = 2;
  car->direction = 1;
  car->NGear = false;
  car->changingGear = false;
  car->ABSAct = true;
  car->handbrakeInput = 0.5f;
  car->lowBeamHeadLightsOn = true;
  car->indicatorsOn = IndicatorsOn::Left;
  car->fuelTank = 5.0f;
  car->useFuelConsumption = false;
  Show();
  EXPECT_EQ(display->RPMLabel->text, "9500");
  EXPECT_EQ(display->KMHLabel->text, "100\nKMH");
  EXPECT_EQ(display->GearLabel->text, "3");
  EXPECT_EQ(display->ABS->color, display->color_On);
  EXPECT_EQ(display->Park->color, dash::lamps::kRed);
  EXPECT_EQ(display->Headlights->color, dash::lamps::kGreen);
  EXPECT_EQ(display->leftIndicator->color, dash::lamps::kIndicatorLit);
  EXPECT_EQ(display->rightIndicator->color, dash::lamps::kIndicatorDim);
  EXPECT_EQ(display->fuelIndicator->color, dash::lamps::kRed);
  EXPECT_NEAR(NeedleDegrees(inputs->RPMNeedle.get()), 180.0f, 0.01f);
  EXPECT_NEAR(NeedleDegrees(inputs->KMHNeedle.get()), 100.0f, 0.01f);
  EXPECT_FALSE(inputs->fuelGauge->activeSelf());  // no fuel use: no fuel gauge

  // The settings object is shared, so the units go back to KMH on the last line; the checks
  // between are EXPECTs, which do not return early and so cannot skip that.
  DVS_Core::GetSettings()->units = DVS_Settings::Units::MPH;
  car->direction = -1;
  car->ABSAct = false;
  car->indicatorsOn = IndicatorsOn::All;
  Show();
  EXPECT_EQ(display->KMHLabel->text, "62\nMPH");
  EXPECT_NEAR(NeedleDegrees(inputs->KMHNeedle.get()), 62.0f, 0.01f);
  EXPECT_EQ(display->GearLabel->text, "R");
  EXPECT_EQ(display->ABS->color, display->color_Off);
  EXPECT_EQ(display->rightIndicator->color, dash::lamps::kIndicatorLit);
  DVS_Core::GetSettings()->units = DVS_Settings::Units::KMH;
}

TEST_F(DashboardTest, NothingShownWithoutAControllablePlayerVehicle) {
  car->canControl = false;
  // The engine speed is set, but the inputs skip a car that cannot be controlled and keep their 0.
  car->engineRPM = 3000.0f;
  inputs->Update();
  EXPECT_EQ(inputs->RPM, 0.0f);  // not copied

  manager->DeRegisterPlayer();
  // The display has a vehicle pointer of its own, so it is cleared along with the manager's
  // player.
  display->vehicle = nullptr;
  Show();
  EXPECT_EQ(display->RPMLabel->text, "");
  Button(Type::ABS)->OnClicked();  // a vehicle button without a vehicle does nothing
}

TEST_F(DashboardTest, PanelsFollowTheDisplayType) {
  display->controllerButtons = GameObject::Create("Buttons");
  display->gauges = GameObject::Create("Gauges");
  display->customizationMenu = GameObject::Create("Customize");
  struct Case {
    DVS_UI_DashboardDisplay::DisplayType type;
    bool buttons, gauges, customize;
  };
  using D = DVS_UI_DashboardDisplay::DisplayType;
  // Only Full shows the buttons and gauges, and only Customization shows the menu; the other two
  // types hide all three panels.
  for (const Case& c : {Case{D::Customization, false, false, true}, Case{D::Full, true, true, false},
                        Case{D::TopButtonsOnly, false, false, false}, Case{D::Off, false, false, false}}) {
    display->SetDisplayType(static_cast<int>(c.type));
    display->Update();
    EXPECT_EQ(display->controllerButtons->activeSelf(), c.buttons);
    EXPECT_EQ(display->gauges->activeSelf(), c.gauges);
    EXPECT_EQ(display->customizationMenu->activeSelf(), c.customize);
  }
}

TEST_F(DashboardTest, TogglesCyclesAndIndicators) {
  // Both beams start off, so three presses walk the whole cycle: low, low with high, off.
  car->lowBeamHeadLightsOn = car->highBeamHeadLightsOn = false;
  DVS_UI_DashboardButton* lights = Button(Type::Headlights);
  auto* face = lights->gameObject()->AddComponent<Image>();
  lights->OnClicked();
  EXPECT_TRUE(car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn);
  EXPECT_EQ(face->color, DVS_UI_DashboardButton::kToggleOn);
  lights->OnClicked();
  EXPECT_TRUE(car->lowBeamHeadLightsOn && car->highBeamHeadLightsOn);
  lights->OnClicked();
  EXPECT_TRUE(!car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn);  // three presses: all off again
  EXPECT_EQ(face->color, DVS_UI_DashboardButton::kToggleOff);

  const bool abs = car->ABS;
  Button(Type::ABS)->OnClicked();
  EXPECT_EQ(car->ABS, !abs);

  car->indicatorsOn = IndicatorsOn::Off;
  Button(Type::LeftIndicator)->OnClicked();
  EXPECT_EQ(car->indicatorsOn, IndicatorsOn::Left);
  // Hazard overrides the left indicator, and a second press gives Off, not the Left that was set
  // before. The state is the car's, so a fresh button object per press makes no difference.
  Button(Type::HazardLights)->OnClicked();
  EXPECT_EQ(car->indicatorsOn, IndicatorsOn::All);
  Button(Type::HazardLights)->OnClicked();
  EXPECT_EQ(car->indicatorsOn, IndicatorsOn::Off);
  Button(Type::RightIndicator)->OnClicked();
  Button(Type::RightIndicator)->OnClicked();
  EXPECT_EQ(car->indicatorsOn, IndicatorsOn::Off);

  const bool running = car->engineRunning;
  Button(Type::Start)->OnClicked();
  EXPECT_EQ(car->engineRunning, !running);
}

TEST_F(DashboardTest, SlowMotionTwiceRestoresExactlyOne) {
  DVS_UI_DashboardButton* slowMo = Button(Type::SlowMo);
  // The scale from before is not restored: 0.5 and 0 both end at 1 after two presses. Only a start
  // at 0.2 comes back to 0.2. The comparison is exact, so a value merely near 1 would not pass.
  for (float before : {1.0f, 0.5f, 0.2f, 0.0f}) {
    Time::SetTimeScale(before);
    slowMo->OnClicked();
    slowMo->OnClicked();
    EXPECT_EQ(Time::timeScale(), before == 0.2f ? 0.2f : 1.0f) << "from " << before;
  }
}

TEST_F(DashboardTest, CustomizeButtonsSetThePlayerDisplayAndRecordSaysItIsNotBuilt) {
  // These buttons are given no display of their own and act on the manager's active canvas, so it
  // has to be set first.
  manager->activePlayerCanvas = display;
  Button(Type::CustomizeOn)->OnClicked();
  EXPECT_EQ(display->displayType, DVS_UI_DashboardDisplay::DisplayType::Customization);
  Button(Type::CustomizeOff)->OnClicked();
  EXPECT_EQ(display->displayType, DVS_UI_DashboardDisplay::DisplayType::Full);

  ScopedLogCapture log;
  Button(Type::Record)->OnClicked();
  Button(Type::Restore)->OnClicked();  // a vehicle without a customizer: nothing to restore
  EXPECT_TRUE(log.Contains("record and replay are not in this build yet"));
}

TEST_F(DashboardTest, GearLeverActsOnlyOnAChangeOfThird) {
  GameObject* holder = GameObject::Create("GearButton");
  holder->SetActive(false);  // woken once the lever below exists
  auto* lever = holder->AddComponent<DVS_UI_DashboardButton>();
  lever->_buttonType = Type::Gear;
  Scrollbar* shifter = GameObject::Create("Lever", holder->transform())->AddComponent<Scrollbar>();
  holder->SetActive(true);

  shifter->SetValue(0.1f);  // second third: neutral
  EXPECT_EQ(lever->gearDirection, 1);
  EXPECT_TRUE(car->NGear);
  // Cleared by hand, so a lever that acted again inside neutral would set it and be caught. Of the
  // values used here, 0.0 is drive, 0.1 and 0.4 are neutral and 0.9 is reverse.
  car->NGear = false;
  shifter->SetValue(0.4f);  // same third: nothing
  EXPECT_FALSE(car->NGear);
  shifter->SetValue(0.9f);  // reverse
  EXPECT_EQ(lever->gearDirection, 2);
  // The new direction is read after a second of simulation, as the shift need not be finished when
  // SetValue returns.
  Run(1.0f);
  EXPECT_EQ(car->direction, -1);
  shifter->SetValue(0.0f);  // drive
  EXPECT_EQ(lever->gearDirection, 0);
  Run(1.0f);
  EXPECT_EQ(car->direction, 1);
}

TEST_F(DashboardTest, InfoLabelShowsForOneAndAHalfSecondsAndRestarts) {
  GameObject* holder = GameObject::Create("Info");
  Text* text = holder->AddComponent<Text>();
  holder->AddComponent<DVS_InfoLabel>();
  Steps(1);
  DVS_InfoLabel* info = DVS_InfoLabel::Instance();
  ASSERT_EQ(info->gameObject(), holder);
  EXPECT_FALSE(text->enabled());

  info->ShowInfo("Engine on");
  Run(1.0f);
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(text->text, "Engine on");
  info->ShowInfo("Lights on");  // restarts the 1.5 s
  // 2.2 s after the first message the label would be gone without the restart; the last 0.4 s
  // bring the second message to 1.6 s, past its limit.
  Run(1.2f);
  EXPECT_TRUE(text->enabled());
  Run(0.4f);
  EXPECT_FALSE(text->enabled());
}

TEST_F(DashboardTest, InsideNeedlesTurnFromTheirRestAndInteriorLightsFollowTheLowBeam) {
  GameObject* cabin = GameObject::Create("Cabin", car->transform());
  GameObject* needle = GameObject::Create("Needle", cabin->transform());
  needle->transform()->SetLocalEulerAngles(Vector3(30.0f, 0.0f, 0.0f));
  Light* lamp = GameObject::Create("Lamp", cabin->transform())->AddComponent<Light>();
  // Switched off while the dial and lamp are filled in, so that the component wakes with both in
  // place and takes the needle's tilted rest from there.
  cabin->SetActive(false);
  auto* objects = cabin->AddComponent<DVS_DashboardObjects>();
  objects->speedDial.dial = needle;
  objects->interiorLights.push_back({.light = lamp, .intensity = 0.8f});
  cabin->SetActive(true);
  // Needles are turned only while some camera sees the car, so one is placed 20 behind it, looking
  // forward, and a step puts it in the views.
  Eye(Vector3(0.0f, 1.0f, -20.0f));
  Steps(1);

  car->speed = 40.0f;
  car->lowBeamHeadLightsOn = true;
  objects->Update();
  // The turn is multiplied on the right, which makes it a turn about the needle's own tilted axis;
  // the other order would turn it about the parent's z.
  const Quaternion expected = Quaternion::Euler(30.0f, 0.0f, 0.0f) * Quaternion::AngleAxis(-40.0f, Vector3(0, 0, 1));
  EXPECT_NEAR(Quaternion::Angle(needle->transform()->localRotation(), expected), 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(lamp->intensity, 0.8f);
  car->lowBeamHeadLightsOn = false;
  objects->Update();
  EXPECT_FLOAT_EQ(lamp->intensity, 0.0f);
}

TEST_F(DashboardTest, HudColourComesFromTheSlidersAndAnEmptyListSwitchesItOff) {
  auto* idle = GameObject::Create("NoHuds")->AddComponent<DVS_DashboardColors>();
  auto* colours = GameObject::Create("Colours")->AddComponent<DVS_DashboardColors>();
  Image* hud = Child<Image>("Hud");
  colours->huds = {hud, nullptr};  // an empty entry is skipped
  colours->hudColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
  colours->hudColor_R = Child<Slider>("R");
  colours->hudColor_G = Child<Slider>("G");
  colours->hudColor_B = Child<Slider>("B");
  // The first step copies hudColor to the sliders and disables the component without huds. After
  // it the sliders lead: moving red to 1 keeps green at 0.4 and blue at 0.6.
  Steps(1);
  EXPECT_FALSE(idle->enabled());
  EXPECT_FLOAT_EQ(colours->hudColor_G->value(), 0.4f);  // the sliders start at the colour
  colours->hudColor_R->SetValue(1.0f);
  Steps(1);
  EXPECT_EQ(hud->color, Color(1.0f, 0.4f, 0.6f, 1.0f));
}

TEST_F(DashboardTest, EveryGarageCoachTurnsItsOwnBoardsNeedles) {
  Eye(Vector3(20.0f, 50.0f, -60.0f));
  Steps(1);
  for (int i = 0; i < content::kGarageCoachCount; ++i) {
    SCOPED_TRACE(i);
    GameObject* coach =
        Instantiate(content::GarageCoachTemplate(i), Vector3(20.0f * i, 50.0f, 0.0f), Quaternion::identity);
    auto* board = coach->GetComponentInChildren<DVS_DashboardObjects>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->rPMDial.dial && board->speedDial.dial);
    auto* controller = coach->GetComponent<DVS_CarControllerV4>();
    controller->engineRPM = 2000.0f;  // 100° clockwise from its rest at 90° (pointing left)
    controller->speed = 30.0f;        // 30° clockwise from its rest at 135°
    board->Update();
    // 90° − 100° is −10°, which the wrapped angle gives as 350. This board turns 100° for 2000
    // revolutions, a wider sweep than the 0.02° per revolution of the other rev needle.
    EXPECT_NEAR(board->rPMDial.dial->transform()->localEulerAngles().z, 350.0f, 0.05f);
    EXPECT_NEAR(board->speedDial.dial->transform()->localEulerAngles().z, 105.0f, 0.05f);
  }
}

// Out of every camera's view a coach's needles are left as they were; the first frame a camera
// sees the coach again they show its present readings.
TEST_F(DashboardTest, ACoachsNeedlesSeenAgainShowItsReadingsFromTheFirstFrame) {
  GameObject* coach = Instantiate(content::GarageCoachTemplate(0), Vector3(0.0f, 60.0f, 300.0f), Quaternion::identity);
  auto* board = coach->GetComponentInChildren<DVS_DashboardObjects>();
  auto* controller = coach->GetComponent<DVS_CarControllerV4>();
  ASSERT_TRUE(board && board->speedDial.dial);
  const Transform* needle = board->speedDial.dial->transform();
  Steps(5);
  // Every camera off (the coach's mirrors look along its body), then one behind the coach.
  std::vector<GameObject*> cameras;
  // The objects are copied out first, because switching a camera off takes it out of allCameras,
  // the list being walked.
  for (Camera* camera : Camera::allCameras()) cameras.push_back(camera->gameObject());
  for (GameObject* camera : cameras) camera->SetActive(false);
  GameObject* eye = Eye(Vector3(0.0f, 60.0f, 270.0f));
  eye->SetActive(false);
  Steps(1);
  const Quaternion left = needle->localRotation();
  // A fall of 0.6 s reaches nearly 6 m/s, about 21 km/h, so a needle that was turned unseen would
  // be well away from where it was left.
  Run(0.6f);  // falling, unseen: the speed needle stays as it was left
  ASSERT_TRUE(Camera::allCameras().empty());
  ASSERT_GT(controller->speed, 15.0f);
  EXPECT_EQ(needle->localRotation(), left);

  eye->SetActive(true);
  // A single step is allowed: the needle must jump to the present speed, 135° minus one degree per
  // km/h, without easing in from its old angle.
  Steps(1);
  EXPECT_NEAR(needle->localEulerAngles().z, 135.0f - controller->speed, 0.05f);
}

}  // namespace
}  // namespace cw
