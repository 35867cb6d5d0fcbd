// The action system over the devices: composites, processors, the press interaction, the
// order of notifications within a frame, and the errors of a malformed asset.

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"

namespace cw::testing {
namespace {

// One map "M" with the given actions and bindings (JSON lists without the brackets).
std::string Asset(const std::string& actions, const std::string& bindings) {
  // The pieces are pasted in as they are, without escaping, so callers must pass valid JSON text.
  // Empty strings give empty lists.
  return R"({"name": "Test", "maps": [{"name": "M", "id": "m1", "actions": [)" + actions +
         R"(], "bindings": [)" + bindings + R"(]}], "controlSchemes": []})";
}
std::string Action(const std::string& name, const std::string& type, const std::string& interactions = "",
                   const std::string& processors = "", bool initialStateCheck = false) {
  // The line break inside the raw string lands between two JSON members, where white space has no
  // meaning.
  return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "id": "", "expectedControlType": "",
      "processors": ")" + processors + R"(", "interactions": ")" + interactions +
         R"(", "initialStateCheck": )" + (initialStateCheck ? "true" : "false") + "}";
}
std::string Binding(const std::string& action, const std::string& path, const std::string& processors = "",
                    const std::string& name = "", bool composite = false, bool part = false,
                    const std::string& groups = "") {
  // Interactions are left empty on each binding, so in these tests they come from the action
  // alone.
  return R"({"name": ")" + name + R"(", "id": "", "path": ")" + path + R"(", "interactions": "", "processors": ")" +
         processors + R"(", "groups": ")" + groups + R"(", "action": ")" + action + R"(", "isComposite": )" +
         (composite ? "true" : "false") + R"(, "isPartOfComposite": )" + (part ? "true" : "false") + "}";
}
std::string Axis(const std::string& action, const std::string& composite, const std::string& negative,
                 const std::string& positive, const std::string& processors = "") {
  // The composite's head must come first and its parts right after it, since a part belongs to the
  // head before it. The composite's own name and parameters travel in the path of the head, and so
  // do processors meant for the combined value.
  return Binding(action, composite, processors, "axis", true) + "," +
         Binding(action, negative, "", "negative", false, true) + "," +
         Binding(action, positive, "", "positive", false, true);
}

// Gives each test its own input system and a log of notifications. The usual order is to load an
// asset, report device changes, call input.Update() and only then read values, because reports do
// not show before the update.
class InputActionsTest : public ::testing::Test {
 protected:
  InputActionMap& Load(const std::string& json) {
    asset = InputActionAsset::FromJson(json);
    // The input system is attached before enabling, because enabling already looks at controls
    // that are held down.
    asset->SetInputSystem(&input);
    asset->Enable();
    return asset->actionMaps().front();
  }
  // Passing true makes a missing name throw, so the result can be dereferenced without a check.
  InputAction& Get(const char* name) { return *asset->FindAction(name, true); }
  void Key(const char* name, bool down) { input.keyboard().SetKey(name, down); }
  // Records every notification of an action as "started", "performed" or "canceled".
  void Record(InputAction& action) {
    // The handlers write into the fixture's log, which keeps growing over a test unless the test
    // clears it.
    action.started.Add([this](const InputActionContext&) { log.push_back("started"); });
    action.performed.Add([this](const InputActionContext& c) { log.push_back("performed"); });
    action.canceled.Add([this](const InputActionContext&) { log.push_back("canceled"); });
  }

  // Declared before the asset, which is given a pointer to it. Members are destroyed in reverse
  // order, so the asset goes first.
  InputSystem input;
  std::unique_ptr<InputActionAsset> asset;
  std::vector<std::string> log;
};

TEST_F(InputActionsTest, OneDimensionalAxisMapsOntoItsRange) {
  Load(Asset(Action("Steer", "Value") + "," + Action("Gas", "Value"),
             Axis("Steer", "1DAxis", "<Keyboard>/a", "<Keyboard>/d") + "," +
                 Axis("Gas", "1DAxis(minValue=0)", "", "<Gamepad>/rightTrigger")));
  // The pad arrives after the asset was enabled, so its trigger drives Gas only if the bindings
  // are matched again when a device is added.
  Gamepad& pad = input.AddGamepad();
  struct Case {
    bool a, d;
    float trigger;
    float steer, gas;
  };
  // Steer runs from -1 to 1 and Gas from 0 to 1. A driven axis starts at its midpoint, so a
  // trigger at 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and with both keys down Steer sits at its
  // midpoint, 0.
  const Case cases[] = {
      {false, false, 0.0f, 0.0f, 0.0f},  // nothing driven reads 0, not the midpoint
      {true, false, 0.0f, -1.0f, 0.0f},  {false, true, 1.0f, 1.0f, 1.0f},
      {true, true, 0.5f, 0.0f, 0.75f},   // both sides cancel; half a trigger is three quarters of 0..1
  };
  // The rows share one set of devices, so each one sets both keys and the trigger; otherwise state
  // would leak in from the row before.
  for (const Case& c : cases) {
    Key("a", c.a);
    Key("d", c.d);
    pad.SetAxis(Gamepad::Axis::RightTrigger, c.trigger);
    input.Update();
    EXPECT_FLOAT_EQ(Get("Steer").ReadValueFloat(), c.steer) << c.a << c.d;
    EXPECT_FLOAT_EQ(Get("Gas").ReadValueFloat(), c.gas) << c.trigger;
  }
}

TEST_F(InputActionsTest, ProcessorsShapeValues) {
  struct Case {
    const char* processors;
    Vector2 in, out;
  };
  // Parameters left out take defaults: Scale alone multiplies by 1, and InvertVector2 flips both
  // axes unless told otherwise. Normalize maps min to 0 and max to 1 even when min is the larger:
  // 0.5 becomes (0.5 - 1) / (-1 - 1) = 0.25. The stick's dead zone swallows 0.1 and stretches the
  // rest, so that full tilt still reads 1.
  const Case cases[] = {
      {"Scale(factor=2)", {0.25f, 0.0f}, {0.5f, 0.0f}},
      {"Scale", {0.25f, 0.0f}, {0.25f, 0.0f}},
      {"ScaleVector2(x=0.001,y=0.001),InvertVector2", {0.0f, 120.0f}, {0.0f, -0.12f}},
      {"InvertVector2(invertX=false)", {1.0f, 2.0f}, {1.0f, -2.0f}},
      {"Normalize(min=1,max=-1,zero=1)", {1.0f, 0.0f}, {0.0f, 0.0f}},  // a clutch pedal up
      {"Normalize(min=1,max=-1,zero=1)", {-1.0f, 0.0f}, {1.0f, 0.0f}},  // and fully down
      {"Normalize(min=1,max=-1,zero=1)", {0.5f, 0.0f}, {0.25f, 0.0f}},
      {"StickDeadzone", {0.1f, 0.0f}, {0.0f, 0.0f}},
      {"StickDeadzone", {0.0f, 0.525f}, {0.0f, 0.5f}},
      {"StickDeadzone", {0.0f, -1.0f}, {0.0f, -1.0f}},
  };
  for (const Case& c : cases) {
    Vector2 value = c.in;
    // Processors run in the order written, each taking the result of the one before: 120 becomes
    // 0.12 and then -0.12.
    for (const InputProcessor& p : ParseProcessors(c.processors)) value = p.Apply(value);
    EXPECT_NEAR(value.x, c.out.x, 1e-5f) << c.processors;
    EXPECT_NEAR(value.y, c.out.y, 1e-5f) << c.processors;
  }
}

TEST_F(InputActionsTest, ScrollAndPointerDeltaLastOneFrame) {
  Load(Asset(Action("Zoom", "Value", "Press", "ScaleVector2(x=0.001,y=0.001),InvertVector2", true) + "," +
                 Action("Orbit", "Value", "", "", true),
             Binding("Zoom", "<Mouse>/scroll") + "," +
                 Binding("Orbit", "<Mouse>/delta", "ScaleVector2(x=0.25,y=0.25)")));
  // The expected -0.12 means that one step of scroll reaches the processors as 120, which they
  // scale by 0.001 and invert.
  input.mouse().Scroll({0.0f, 1.0f});
  input.mouse().MoveBy({4.0f, 2.0f});
  // Moves within a frame add up: (8, 4) in all, scaled by 0.25 to (2, 1).
  input.mouse().MoveBy({4.0f, 2.0f});
  input.Update();
  EXPECT_NEAR(Get("Zoom").ReadValueVector2().y, -0.12f, 1e-6f);
  EXPECT_EQ(Get("Orbit").ReadValueVector2(), Vector2(2.0f, 1.0f));
  // Nothing was reported since the last update, so both deltas must fall back to zero by
  // themselves.
  input.Update();
  EXPECT_EQ(Get("Zoom").ReadValueVector2(), Vector2::zero);
  EXPECT_EQ(Get("Orbit").ReadValueVector2(), Vector2::zero);
}

TEST_F(InputActionsTest, PressPerformsOnPressAndCancelsOnRelease) {
  // Both keys are bound to one action, so the action counts as pressed while either of them is
  // down.
  Load(Asset(Action("Neutral", "Button", "Press"), Binding("Neutral", "<Keyboard>/n") + "," +
                                                       Binding("Neutral", "<Keyboard>/m")));
  Record(Get("Neutral"));
  Key("n", true);
  EXPECT_TRUE(log.empty()) << "reports show at the next update";
  input.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"started", "performed"}));
  EXPECT_EQ(Get("Neutral").phase(), InputActionPhase::Performed);
  // A second key on the same action while the first is held changes nothing.
  Key("m", true);
  input.Update();
  // The first key goes up while the second still holds the action, so no cancel may be sent until
  // that one is released too.
  Key("n", false);
  input.Update();
  EXPECT_EQ(log.size(), 2u);
  Key("m", false);
  input.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"started", "performed", "canceled"}));
  // A tap within one frame still gives both notifications, in order.
  log.clear();
  // Both reports arrive before one update. Looking only at the final state would show a key that
  // is up and miss the tap.
  Key("n", true);
  Key("n", false);
  input.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"started", "performed", "canceled"}));
  EXPECT_EQ(Get("Neutral").phase(), InputActionPhase::Waiting);
}

// What a reader that looks once a frame sees (the phone's Back on the ad screen): a key
// tapped within one frame was pressed this frame, and only this frame.
TEST_F(InputActionsTest, AKeyTappedWithinAFrameWasPressedThatFrame) {
  // The control is looked up once and read again after each update, so it must show the current
  // state and not a snapshot. The assertion stops the test before a null could be dereferenced.
  const InputControl* escape = input.keyboard().FindControl("escape");
  ASSERT_NE(escape, nullptr);
  Key("escape", true);
  Key("escape", false);
  input.Update();
  // isPressed tells the state at the end of the frame, while wasPressedThisFrame remembers a press
  // within it; after a tap the two differ.
  EXPECT_FALSE(escape->isPressed());
  EXPECT_TRUE(escape->wasPressedThisFrame());
  input.Update();
  EXPECT_FALSE(escape->wasPressedThisFrame());
  // Held over several frames: pressed in the first only.
  Key("escape", true);
  input.Update();
  EXPECT_TRUE(escape->wasPressedThisFrame());
  input.Update();
  EXPECT_TRUE(escape->isPressed());
  EXPECT_FALSE(escape->wasPressedThisFrame());
}

TEST_F(InputActionsTest, ValueActionsPerformOnEveryChange) {
  Load(Asset(Action("Gas", "Value", "", "", true), Binding("Gas", "<Gamepad>/rightTrigger")));
  Gamepad& pad = input.AddGamepad();
  Record(Get("Gas"));
  // The first 0.2 starts and performs, the second is no change and stays silent, 0.6 performs
  // again without a new start, and 0 cancels.
  for (float v : {0.2f, 0.2f, 0.6f, 0.0f}) {
    pad.SetAxis(Gamepad::Axis::RightTrigger, v);
    input.Update();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"started", "performed", "performed", "canceled"}));
}

TEST_F(InputActionsTest, HeldControlsAtEnableReportOnlyWithTheInitialStateCheck) {
  // Both keys are down and already processed before the asset exists, so no change on them is
  // pending when it is enabled.
  Key("w", true);
  Key("i", true);
  input.Update();
  Load(Asset(Action("Gas", "Value", "", "", true) + "," + Action("Engine", "Button", "Press"),
             Binding("Gas", "<Keyboard>/w") + "," + Binding("Engine", "<Keyboard>/i")));
  // No update comes between loading and this read: Gas asks for the initial state check, so
  // enabling alone picks up the held key.
  EXPECT_FLOAT_EQ(Get("Gas").ReadValueFloat(), 1.0f);
  EXPECT_EQ(Get("Gas").phase(), InputActionPhase::Performed);
  Record(Get("Engine"));
  // The action never started for this key, so letting go has nothing to cancel. Only the next full
  // press counts.
  Key("i", false);
  input.Update();
  EXPECT_TRUE(log.empty()) << "a key held before enabling is not a press";
  Key("i", true);
  input.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"started", "performed"}));
  // Disabling cancels what is under way, and a disabled action reads 0.
  asset->Disable();
  // The key is still down here, so the cancel comes from Disable itself, without waiting for an
  // update. Gas reads 0 although its key is held too.
  EXPECT_EQ(log.back(), "canceled");
  EXPECT_EQ(Get("Gas").ReadValueFloat(), 0.0f);
  EXPECT_EQ(Get("Engine").phase(), InputActionPhase::Disabled);
}

TEST_F(InputActionsTest, BindingMaskAndDevicesChooseTheControls) {
  // One action has a binding for each control scheme. The last has an empty path, which must load
  // and simply drive nothing.
  Load(Asset(Action("Engine", "Button", "Press"),
             Binding("Engine", "<Keyboard>/i", "", "", false, false, "Keyboard Mouse") + "," +
                 Binding("Engine", "<Gamepad>/buttonNorth", "", "", false, false, "Gamepad") + "," +
                 Binding("Engine", "", "", "", false, false, "G920")));
  Gamepad& pad = input.AddGamepad();
  // The mask is set while the action is enabled and must take effect at once: the key's binding is
  // outside the group, so pressing it does nothing.
  asset->SetBindingMask(InputBinding::MaskByGroup("Gamepad"));
  Key("i", true);
  input.Update();
  EXPECT_FALSE(Get("Engine").IsPressed());
  pad.SetButton(Gamepad::Button::North, true);
  input.Update();
  EXPECT_TRUE(Get("Engine").IsPressed());
  asset->SetBindingMask(std::nullopt);
  // With the mask gone and only the keyboard allowed, the key held since earlier in the test takes
  // over, so the action stays pressed as the pad's button is released.
  asset->SetDevices(std::vector<InputDevice*>{&input.keyboard()});
  pad.SetButton(Gamepad::Button::North, false);
  input.Update();
  EXPECT_TRUE(Get("Engine").IsPressed()) << "the keyboard still holds it";
  EXPECT_EQ(Get("Engine").activeControl(), input.keyboard().FindControl("i"));
  // Disconnecting a pad that drives an action lets it go.
  asset->SetDevices(std::nullopt);
  Key("i", false);
  // The key is released in the same frame, which leaves the pad as the only thing holding the
  // action before it is removed.
  pad.SetButton(Gamepad::Button::North, true);
  input.Update();
  ASSERT_TRUE(Get("Engine").IsPressed());
  input.RemoveDevice(&pad);
  input.Update();
  EXPECT_FALSE(Get("Engine").IsPressed());
}

// The asset does not load, and the error says `says`.
void ExpectRefused(const std::string& json, const char* says) {
  // A load that succeeds is recorded as a failure without throwing. An exception of another type
  // is not caught here and fails the test through the framework.
  try {
    InputActionAsset::FromJson(json);
    ADD_FAILURE() << "loaded: " << json;
  } catch (const InputSystemError& error) {
    EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
  }
}

TEST(InputActionAssetErrors, MalformedAssetsStopTheLoad) {
  // A sound action used in most rows, so that the binding or the duplicate beside it is the only
  // thing wrong.
  const std::string good = Action("A", "Button");
  const struct {
    std::string json;
    // Only a fragment of the message is compared, so the wording around it can change freely.
    const char* says;
  } cases[] = {
      {"{ not json", "not valid JSON"},
      {"[]", "is not an object"},
      {R"({"name": "T"})", "has no 'maps'"},
      {Asset(Action("A", "Sometimes"), ""), "Unknown action type"},
      {Asset(good, Binding("B", "<Keyboard>/a")), "which the map does not have"},
      {Asset(good, Binding("A", "<Keyboard>/a", "Wobble")), "Unknown processor 'Wobble'"},
      {Asset(good, Binding("A", "<Keyboard>/a", "Scale(factor=big)")), "not a number"},
      {Asset(Action("A", "Button", "Hold"), ""), "Unknown interaction 'Hold'"},
      {Asset(good, Binding("A", "Keyboard/a")), "Malformed control path"},
      {Asset(good, Binding("A", "3DCube", "", "", true)), "Unknown composite"},
      {Asset(good, Binding("A", "1DAxis", "", "", true) + "," + Binding("A", "<Keyboard>/a", "", "up", false, true)),
       "no part 'up'"},
      {Asset(good, Binding("A", "<Keyboard>/a", "", "positive", false, true)), "part of no composite"},
      {Asset(good + "," + good, ""), "Two actions are named"},
  };
  for (const auto& c : cases) ExpectRefused(c.json, c.says);
  auto asset = InputActionAsset::FromJson(Asset(good, ""));
  EXPECT_THROW(asset->FindActionMap("Vehicle", true), InputSystemError);
  EXPECT_THROW(asset->FindAction("M/Throttle", true), InputSystemError);
  // An action is found by map and name or by its bare name, and the case of the letters does not
  // matter.
  EXPECT_EQ(asset->FindAction("M/A"), asset->FindAction("a"));
}

// A parameter no float (or, for a mode, no int) holds would make every reading of its control
// meaningless, and an int made of a huge float is undefined: the load stops and names where.
TEST(InputActionAssetErrors, ParametersOutOfRangeNameTheBindingOrAction) {
  const std::string good = Action("A", "Button");
  // The limits differ by kind of parameter. 1e39 is above the largest float, about 3.4e38. 3e9
  // fits a float but not a 32-bit int, whose largest value is 2147483647, and -2147483904 is the
  // first float below the smallest int. The message names a binding by its name, or by its path
  // when it has none.
  const struct {
    std::string json;
    const char* says;
  } cases[] = {
      {Asset(good, Binding("A", "<Keyboard>/a", "Scale(factor=1e39)")),
       "'1e39' is out of range in 'Scale(factor=1e39)' (binding '<Keyboard>/a' of action map 'M')"},
      {Asset(good, Binding("A", "<Keyboard>/a", "Clamp(min=0,max=inf)", "clamped")),
       "'inf' is not a number in 'Clamp(min=0,max=inf)' (binding 'clamped' of action map 'M')"},
      {Asset(good, Axis("A", "1DAxis(minValue=nan)", "<Keyboard>/a", "<Keyboard>/b")),
       "'nan' is not a number in '1DAxis(minValue=nan)' (binding 'axis' of action map 'M')"},
      {Asset(good, Axis("A", "1DAxis(whichSideWins=1e30)", "<Keyboard>/a", "<Keyboard>/b")),
       "'1e30' is not a whole number in '1DAxis(whichSideWins=1e30)' (binding 'axis' of action map 'M')"},
      {Asset(good, Binding("A", "2DVector(mode=1e30)", "", "stick", true)),
       "'1e30' is not a whole number in '2DVector(mode=1e30)' (binding 'stick' of action map 'M')"},
      {Asset(good, Binding("A", "2DVector(mode=-2147483904)", "", "stick", true)), "is not a whole number"},
      {Asset(good, Binding("A", "2DVector(mode=1.5)", "", "stick", true)), "'1.5' is not a whole number"},
      {Asset(Action("A", "Button", "Press(pressPoint=-1e40)"), ""),
       "'-1e40' is out of range in 'Press(pressPoint=-1e40)' (action 'M/A')"},
      {Asset(Action("A", "Button", "Press(behavior=3e9)"), ""),
       "'3e9' is not a whole number in 'Press(behavior=3e9)' (action 'M/A')"},
  };
  for (const auto& c : cases) ExpectRefused(c.json, c.says);
  // The counterpart to the refusals: a whole number in range loads, even on a composite without
  // parts.
  EXPECT_NO_THROW(InputActionAsset::FromJson(Asset(good, Binding("A", "2DVector(mode=2)", "", "stick", true))));
}

TEST(InputDevices, KeysByNameAndTheDesktopHasNoAccelerometer) {
  InputSystem input;
  EXPECT_EQ(input.accelerometer(), nullptr);
  EXPECT_EQ(input.gamepad(), nullptr);
  // An unknown key name is answered with false instead of an error.
  EXPECT_FALSE(input.keyboard().SetKey("warp", true));
  ASSERT_TRUE(input.keyboard().SetKey("rightShift", true));
  // The raw report is visible at once, while the controls wait for the update. The right key also
  // drives the combined shift control, which is checked after it.
  EXPECT_TRUE(input.keyboard().IsKeyReportedDown("rightShift"));
  EXPECT_FALSE(input.keyboard().FindControl("shift")->isPressed()) << "not before the update";
  input.Update();
  EXPECT_TRUE(input.keyboard().FindControl("shift")->isPressed());
  // Resetting releases the key immediately; no update is needed before the next read.
  input.ResetDevices();
  EXPECT_FALSE(input.keyboard().FindControl("rightShift")->isPressed());
}

// The accelerometer starts switched off, like a phone's; a desktop gets a virtual one to tilt,
// and no reading, however wild, reaches the game as a NaN or beyond the sensor's range.
TEST(InputDevices, TheAccelerometerReadsOnlyWhenEnabledAndNeverNaN) {
  InputSystem input;
  // The first call creates the sensor, after which accelerometer() finds it; later calls return
  // the same one.
  Accelerometer& sensor = input.VirtualAccelerometer();
  EXPECT_EQ(input.accelerometer(), &sensor);
  EXPECT_EQ(&input.VirtualAccelerometer(), &sensor) << "one virtual sensor, kept";
  sensor.SetAcceleration({0.5f, -1.0f, 0.25f});
  input.Update();
  EXPECT_EQ(sensor.acceleration(), Vector3::zero) << "disabled";
  sensor.SetEnabled(true);
  // The reading was reported while the sensor was off, and it appears as soon as the sensor is
  // enabled, without another update.
  EXPECT_EQ(sensor.acceleration(), Vector3(0.5f, -1.0f, 0.25f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each component is treated by itself: NaN becomes 0, while huge finite values are held at the
  // limit with their sign.
  sensor.SetAcceleration({nan, 1e30f, -1e30f});
  input.Update();
  EXPECT_EQ(sensor.acceleration(), Vector3(0.0f, Accelerometer::kMostG, -Accelerometer::kMostG));
  // Infinity reads as 0 and not as the limit, unlike the finite 1e30 above, and the sound
  // components beside it pass unchanged.
  sensor.SetAcceleration({std::numeric_limits<float>::infinity(), 0.5f, 0.0f});
  input.Update();
  EXPECT_EQ(sensor.acceleration(), Vector3(0.0f, 0.5f, 0.0f));
}

}  // namespace
}  // namespace cw::testing
