// The shipped action asset through its wrapper: what each device and key gives, the command
// actions' performed and canceled, and a wrapper build that cannot find its maps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/controls/DVS_InputActionsWrapper.h"

namespace cw {
namespace {

// Tests the shipped input actions from device to callback: a test sets keys, axes or buttons on
// simulated devices, lets the input system update, and reads an action's value or counts its
// callbacks through the wrapper. A change counts once an update has run, so Key and Added run one
// themselves, while tests that set axes call it by hand. The input system is shared between tests,
// so the fixture disposes the wrapper, removes the devices it added and resets the rest. A last
// test without the fixture gives the wrapper broken texts and expects a fitting error.
class InputActionsWrapperTest : public ::testing::Test {
 protected:
  InputActionsWrapperTest() { wrapper.Enable(); }
  // The wrapper goes first, so its actions are done with before their devices are removed. The
  // reset matters because some tests end with keys held, such as n after the wheel's neutral test.
  ~InputActionsWrapperTest() override {
    wrapper.Dispose();
    for (InputDevice* device : added) input.RemoveDevice(device);
    input.ResetDevices();
  }
  void Key(const char* name, bool down) {
    input.keyboard().SetKey(name, down);
    input.Update();
  }
  template <class T>
  T& Added(T& device) {
    added.push_back(&device);
    input.Update();
    return device;
  }
  // Counts performed and canceled of an action.
  struct Counts {
    int performed = 0, canceled = 0;
  };
  Counts& Watch(InputAction* action) {
    // The callbacks keep a reference to this entry, so entries must not move when another action
    // is watched; a deque leaves its elements in place on emplace_back, where a vector may move
    // them.
    Counts& counts = watched.emplace_back();
    action->performed.Add([&counts](const InputActionContext&) { ++counts.performed; });
    action->canceled.Add([&counts](const InputActionContext&) { ++counts.canceled; });
    return counts;
  }

  InputSystem& input = InputSystem::current();
  DVS_InputActionsWrapper wrapper;
  std::vector<InputDevice*> added;
  std::deque<Counts> watched;
};

TEST_F(InputActionsWrapperTest, KeyboardDrivesThrottleBrakeAndSteering) {
  const auto vehicle = wrapper.Vehicle();
  for (const char* key : {"w", "upArrow"}) {
    Key(key, true);
    EXPECT_FLOAT_EQ(vehicle.Throttle()->ReadValue<float>(), 1.0f) << key;
    Key(key, false);
    EXPECT_FLOAT_EQ(vehicle.Throttle()->ReadValue<float>(), 0.0f) << key;
  }
  const struct {
    const char* key;
    float steer;
  } steering[] = {{"a", -1.0f}, {"d", 1.0f}, {"leftArrow", -1.0f}, {"rightArrow", 1.0f}};
  for (const auto& c : steering) {
    Key(c.key, true);
    EXPECT_FLOAT_EQ(vehicle.Steering()->ReadValue<float>(), c.steer) << c.key;
    Key(c.key, false);
  }
  Key("s", true);
  Key("space", true);
  Key("f", true);
  EXPECT_FLOAT_EQ(vehicle.Brake()->ReadValue<float>(), 1.0f);
  EXPECT_FLOAT_EQ(vehicle.Handbrake()->ReadValue<float>(), 1.0f);
  EXPECT_FLOAT_EQ(vehicle.NOS()->ReadValue<float>(), 1.0f);
  // The keys s, space and f are held together and each drives its own action; steering, whose keys
  // were released, stays at 0.
  EXPECT_FLOAT_EQ(vehicle.Steering()->ReadValue<float>(), 0.0f);
  EXPECT_FLOAT_EQ(vehicle.Clutch()->ReadValue<float>(), 0.0f) << "no control drives the clutch";
}

TEST_F(InputActionsWrapperTest, HeldCommandsPerformOnPressAndCancelOnRelease) {
  struct Case {
    InputAction* action;
    const char* key;
  };
  const Case cases[] = {{wrapper.Vehicle().NGear(), "n"},
                        {wrapper.Camera().LookBack(), "b"},
                        {wrapper.Optional().SlowMotion(), "g"},
                        {wrapper.Vehicle().StartStopEngine(), "i"},
                        {wrapper.Vehicle().GearShiftUp(), "rightShift"}};
  for (const Case& c : cases) {
    Counts& counts = Watch(c.action);
    Key(c.key, true);
    Key(c.key, true);  // a repeated report is no second press
    EXPECT_EQ(counts.performed, 1) << c.key;
    EXPECT_EQ(counts.canceled, 0) << c.key;
    Key(c.key, false);
    EXPECT_EQ(counts.canceled, 1) << c.key;
  }
}

TEST_F(InputActionsWrapperTest, TheWheelsEmptyNeutralBindingNeverFires) {
  Wheel& wheel = Added(input.AddWheel());
  Counts& neutral = Watch(wrapper.Vehicle().NGear());
  Counts& first = Watch(wrapper.Vehicle()._1stGear());
  for (int button = 1; button <= Joystick::kButtons; ++button) {
    // Each button is pressed alone with an update on both sides, so it makes a separate press; the
    // buttons are numbered from 1 to kButtons inclusive.
    wheel.SetButton(button, true);
    input.Update();
    wheel.SetButton(button, false);
    input.Update();
  }
  for (auto direction : {Joystick::HatDirection::Up, Joystick::HatDirection::Down, Joystick::HatDirection::Left,
                         Joystick::HatDirection::Right}) {
    wheel.SetHat(direction, true);
    input.Update();
    wheel.SetHat(direction, false);
    input.Update();
  }
  EXPECT_EQ(neutral.performed, 0);
  EXPECT_EQ(first.performed, 1) << "button 13 is the direct first gear";
  // The control for the zero above: the same counter does rise when a bound key is pressed.
  Key("n", true);
  EXPECT_EQ(neutral.performed, 1) << "neutral comes from the keyboard's n only";
}

TEST_F(InputActionsWrapperTest, TheWheelsPedalsAndSteering) {
  Wheel& wheel = Added(input.AddWheel());
  const auto vehicle = wrapper.Vehicle();
  // Pedals at rest: accelerator -1, brake 1, clutch 1.
  wheel.SetStick({0.5f, -1.0f});
  wheel.SetAxis("z", 1.0f);
  wheel.SetAxis("rz", 1.0f);
  input.Update();
  EXPECT_FLOAT_EQ(vehicle.Steering()->ReadValue<float>(), 0.5f);
  EXPECT_NEAR(vehicle.Throttle()->ReadValue<float>(), 0.0f, 1e-6f);
  EXPECT_NEAR(vehicle.Brake()->ReadValue<float>(), 0.0f, 1e-6f);
  EXPECT_NEAR(vehicle.Clutch()->ReadValue<float>(), 0.0f, 1e-6f);
  // Halfway down, then fully down.
  wheel.SetStick({0.0f, 0.01f});
  wheel.SetAxis("z", 0.5f);
  wheel.SetAxis("rz", 0.001f);  // the wheel's axes never rest exactly at 0
  input.Update();
  EXPECT_NEAR(vehicle.Throttle()->ReadValue<float>(), 0.505f, 1e-5f);
  EXPECT_NEAR(vehicle.Brake()->ReadValue<float>(), 0.5f, 1e-5f);
  EXPECT_NEAR(vehicle.Clutch()->ReadValue<float>(), 0.4995f, 1e-5f);
  wheel.SetStick({0.0f, 1.0f});
  // Fully down is one small step away from 0, which gives about 0.99998; the brake's tolerance is
  // 1e-4 to allow for it.
  wheel.SetAxis("z", 1.0f / 65536.0f);
  wheel.SetAxis("rz", -1.0f);
  input.Update();
  EXPECT_NEAR(vehicle.Throttle()->ReadValue<float>(), 1.0f, 1e-5f);
  EXPECT_NEAR(vehicle.Brake()->ReadValue<float>(), 1.0f, 1e-4f);
  EXPECT_NEAR(vehicle.Clutch()->ReadValue<float>(), 1.0f, 1e-5f);
}

TEST_F(InputActionsWrapperTest, GamepadAndMouseThroughTheirProcessors) {
  Gamepad& pad = Added(input.AddGamepad());
  pad.SetAxis(Gamepad::Axis::RightTrigger, 1.0f);
  pad.SetAxis(Gamepad::Axis::LeftStickX, -0.4f);
  pad.SetAxis(Gamepad::Axis::RightStickY, 0.05f);  // inside the stick's dead zone
  input.mouse().Scroll({0.0f, 2.0f});
  input.Update();
  EXPECT_FLOAT_EQ(wrapper.Vehicle().Throttle()->ReadValue<float>(), 1.0f);
  EXPECT_FLOAT_EQ(wrapper.Vehicle().Steering()->ReadValue<float>(), -0.4f);
  EXPECT_EQ(wrapper.Camera().Orbit()->ReadValue<Vector2>(), Vector2::zero);
  // Zoom: two notches of 120, times 0.001, negated.
  EXPECT_NEAR(wrapper.Camera().Zoom()->ReadValue<Vector2>().y, -0.24f, 1e-6f);
  EXPECT_EQ(wrapper.Camera().Zoom()->ReadValue<Vector2>().x, 0.0f);
  // The mouse reaches the same Orbit action that the stick left at zero, scaled by a quarter: 8
  // and −4 give 2 and −1.
  input.mouse().MoveBy({8.0f, -4.0f});
  input.Update();
  EXPECT_EQ(wrapper.Camera().Orbit()->ReadValue<Vector2>(), Vector2(2.0f, -1.0f));
  EXPECT_EQ(wrapper.Camera().Zoom()->ReadValue<Vector2>(), Vector2::zero) << "scroll lasts one frame";
}

TEST_F(InputActionsWrapperTest, ListenersSchemesAndMaps) {
  struct Listener : DVS_InputActionsWrapper::IOptionalActions {
    std::vector<std::string> seen;
    void OnSlowMotion(const InputActionContext& c) override { seen.push_back(c.performed() ? "slow+" : "slow"); }
    void OnRecord(const InputActionContext&) override { seen.push_back("record"); }
    void OnReplay(const InputActionContext&) override { seen.push_back("replay"); }
  } listener;
  const auto optional = wrapper.Optional();
  optional.AddCallbacks(&listener);
  // Had the second add counted, one press would record four entries instead of two.
  optional.AddCallbacks(&listener);  // once only
  Key("r", true);
  EXPECT_EQ(listener.seen, (std::vector<std::string>{"record", "record"})) << "started, then performed";
  optional.RemoveCallbacks(&listener);
  Key("r", false);
  EXPECT_EQ(listener.seen.size(), 2u);

  EXPECT_EQ(wrapper.KeyboardMouseScheme().bindingGroup, "Keyboard Mouse");
  ASSERT_EQ(wrapper.KeyboardMouseScheme().devices.size(), 1u);
  EXPECT_EQ(wrapper.KeyboardMouseScheme().devices[0].devicePath, "<Keyboard>");
  EXPECT_EQ(wrapper.G920Scheme().name, "G920");
  EXPECT_EQ(wrapper.OculusQuestScheme().devices.size(), 0u);
  EXPECT_EQ(wrapper.actions().size(), 31u);
  EXPECT_TRUE(wrapper.Vehicle().enabled() && wrapper.Camera().enabled() && optional.enabled());
  optional.Disable();
  EXPECT_FALSE(optional.enabled());
  // The action's own name holds a slash, so the path must be split at the first slash only: map
  // Vehicle, action Start/Stop Engine.
  EXPECT_EQ(wrapper.FindAction("Vehicle/Start/Stop Engine"), wrapper.Vehicle().StartStopEngine());
}

TEST(InputActionsWrapperBuild, AMissingMapOrActionOrBadTextStopsTheBuild) {
  std::string json = DVS_InputActionsWrapper::AssetJson();
  // Every mention of a name changed, so the asset itself still holds together.
  const auto broken = [&](const std::string& from, const std::string& to) {
    std::string text = json;
    // The search goes on after the inserted text, so a replacement that contained the name again
    // would not be found twice and loop for ever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  // The quotes are part of the searched text, so just whole names change. The third case cuts the
  // text in half, which fails as JSON before a map can be looked up.
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {broken(R"("name": "Optional")", R"("name": "Optionals")"), "Cannot find action map 'Optional'"},
      {broken(R"("Look Back")", R"("Look Behind")"), "Cannot find action 'Look Back'"},
      {json.substr(0, json.size() / 2), "not valid JSON"},
  };
  for (const auto& c : cases) {
    try {
      // The constructor has to throw here; reaching the next line is the failure. Another
      // exception type is not caught and fails the test as well.
      DVS_InputActionsWrapper wrapper(c.text);
      ADD_FAILURE() << "built";
    } catch (const InputSystemError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace cw
