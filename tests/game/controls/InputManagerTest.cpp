// The input manager over the real action maps: keys, mouse and wheel into its record, the
// command keys into its events (once per press, held ones true then false), the on-screen
// controls' record joining the keyboard's driving values, the scene manager's slow motion, and a
// second manager of the process that neither loses nor doubles the events.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/controls/DVS_InputActionsWrapper.h"
#include "game/controls/DVS_InputManager.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::VehicleTest;
using M = DVS_InputManager;

// Each test sets the state of the input devices, steps the engine so the manager gathers it, then
// reads the manager's record or what its events raised. The events are static members of the
// manager, so they outlive a test. Count and Record therefore note how to detach every listener
// they attach, and the destructor runs those notes.
class InputManagerTest : public VehicleTest {
 protected:
  InputManagerTest() {
    // The shipped settings drive from the screen; these tests start at a desktop's keyboard.
    DVS_Settings::Instance()->mobileControllerEnabled = false;
    manager = M::Instance();
    Steps(1);  // the first gather builds the process's action maps
  }
  ~InputManagerTest() override {
    // The listeners hold references into counts and states. They have to go while those members
    // still exist, which holds in the destructor's body.
    for (auto& remove : removals) remove();
    for (InputDevice* device : added) input.RemoveDevice(device);
    input.ResetDevices();
    // A test may have handed over the address of a local record, which is gone by now. Clearing it
    // keeps the next test's first gather from reading a dead object.
    M::SetMobileRecord(nullptr);
  }

  // Each call runs a frame of its own, so two calls are two frames. To change several keys within
  // one frame, call SetKey for each and step once.
  void Key(const char* name, bool down) {
    input.keyboard().SetKey(name, down);
    Steps(1);
  }

  // Counts the raises of an event for the length of the test.
  int& Count(Event<>& event) {
    int& count = counts.emplace_back(0);
    const auto token = event.Add([&count] { ++count; });
    removals.push_back([&event, token] { event.Remove(token); });
    return count;
  }
  // Keeps the whole sequence of states, not just the last, so a repeated true or a missing false
  // shows up.
  std::vector<bool>& Record(Event<bool>& event) {
    std::vector<bool>& seen = states.emplace_back();
    const auto token = event.Add([&seen](bool state) { seen.push_back(state); });
    removals.push_back([&event, token] { event.Remove(token); });
    return seen;
  }

  InputSystem& input = InputSystem::current();
  M* manager = nullptr;
  std::vector<InputDevice*> added;
  // Deques, because growing one at the end leaves references to its elements valid. A vector could
  // move them and leave the attached listeners writing to freed memory.
  std::deque<int> counts;
  std::deque<std::vector<bool>> states;
  std::vector<std::function<void()>> removals;
};

TEST_F(InputManagerTest, KeysFillTheRecordAndLetGoBackToZero) {
  ASSERT_NE(M::Actions(), nullptr);
  struct Case {
    const char* key;
    // A pointer to member lets one loop check a different field of the record for each key.
    float DVS_Inputs::*field;
    float value;
  };
  const Case cases[] = {
      {"w", &DVS_Inputs::throttleInput, 1.0f},   {"upArrow", &DVS_Inputs::throttleInput, 1.0f},
      {"s", &DVS_Inputs::brakeInput, 1.0f},      {"downArrow", &DVS_Inputs::brakeInput, 1.0f},
      {"a", &DVS_Inputs::steerInput, -1.0f},     {"d", &DVS_Inputs::steerInput, 1.0f},
      {"leftArrow", &DVS_Inputs::steerInput, -1.0f}, {"rightArrow", &DVS_Inputs::steerInput, 1.0f},
      {"space", &DVS_Inputs::handbrakeInput, 1.0f},  {"f", &DVS_Inputs::boostInput, 1.0f},
  };
  for (const Case& c : cases) {
    Key(c.key, true);
    EXPECT_FLOAT_EQ(manager->inputs.*c.field, c.value) << c.key;
    Key(c.key, false);
    EXPECT_FLOAT_EQ(manager->inputs.*c.field, 0.0f) << c.key;
  }
  // Both steering keys at once cancel out; the record's other fields stay at rest.
  Key("a", true);
  // "a" is still down here, so the two keys give -1 + 1 = 0.
  Key("d", true);
  EXPECT_FLOAT_EQ(manager->inputs.steerInput, 0.0f);
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 0.0f);
  EXPECT_FLOAT_EQ(manager->inputs.clutchInput, 0.0f);
  EXPECT_EQ(manager->inputs.gearInput, 0);
}

TEST_F(InputManagerTest, MouseMotionOrbitsAndTheWheelZoomsScaledAndInverted) {
  // Motion and scroll are both set before the single step, so one gather sees them together. The
  // expected orbit is a quarter of the motion: 8 gives 2 and -4 gives -1.
  input.mouse().MoveBy({8.0f, -4.0f});
  input.mouse().Scroll({0.0f, 1.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(manager->inputs.orbitX, 2.0f);
  EXPECT_FLOAT_EQ(manager->inputs.orbitY, -1.0f);
  EXPECT_FLOAT_EQ(manager->inputs.scroll.y, -0.001f * Mouse::kScrollPerNotch);
  Steps(1);  // motion and scroll last one frame
  EXPECT_FLOAT_EQ(manager->inputs.orbitX, 0.0f);
  EXPECT_FLOAT_EQ(manager->inputs.scroll.y, 0.0f);
}

TEST_F(InputManagerTest, EachCommandKeyRaisesItsEventOncePerPress) {
  struct Case {
    const char* key;
    Event<>* event;
  };
  const Case cases[] = {
      {"i", &M::onStartStopEngine},   {"l", &M::onLowBeamHeadlights}, {"k", &M::onHighBeamHeadlights},
      {"c", &M::onChangeCamera},      {"q", &M::onIndicatorLeft},     {"e", &M::onIndicatorRight},
      {"z", &M::onIndicatorHazard},   {"m", &M::onInteriorlights},    {"leftShift", &M::onGearShiftUp},
      {"leftCtrl", &M::onGearShiftDown}, {"r", &M::onRecord},         {"p", &M::onReplay},
      {"t", &M::onTrailerDetach},
  };
  std::vector<int*> all;
  // Every event gets its listener before the first press, so a key that raises some other
  // command's event is caught too.
  for (const Case& c : cases) all.push_back(&Count(*c.event));
  for (size_t i = 0; i < std::size(cases); ++i) {
    Key(cases[i].key, true);
    Steps(3);  // holding it is still one press
    Key(cases[i].key, false);
    // After key i, the events up to i have been raised once and the later ones not at all. After
    // "k" (i = 2) the counts read 1, 1, 1, 0 and so on.
    for (size_t j = 0; j < all.size(); ++j) EXPECT_EQ(*all[j], j <= i ? 1 : 0) << cases[i].key << " / " << cases[j].key;
  }
}

TEST_F(InputManagerTest, HeldCommandsRaiseTrueOnPressAndFalseOnRelease) {
  struct Case {
    const char* key;
    Event<bool>* event;
  };
  for (const Case& c : {Case{"n", &M::onNGear}, Case{"b", &M::onLookBack}, Case{"g", &M::onSlowMotion}}) {
    std::vector<bool>& seen = Record(*c.event);
    Key(c.key, true);
    Steps(3);
    EXPECT_EQ(seen, std::vector<bool>{true}) << c.key;
    Key(c.key, false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << c.key;
  }
}

TEST_F(InputManagerTest, TheKeyboardDrivesTheVehicleAndWorksItsCommands) {
  testing::TestVehicle v = VehicleOn(Material(content::kAsphaltMaterialPath));
  DVS_CarControllerV4* c = v.controller;
  Run(0.5f);
  ASSERT_TRUE(c->engineRunning);

  // SetKey rather than Key, because Run steps the frames itself while the key stays down.
  input.keyboard().SetKey("w", true);
  Run(3.0f);
  EXPECT_FLOAT_EQ(c->throttleInput, 1.0f);
  EXPECT_GT(c->speed, 5.0f);
  Key("w", false);

  Key("n", true);
  EXPECT_TRUE(c->NGear);
  Key("n", false);
  EXPECT_FALSE(c->NGear);

  // One event both stops and starts the engine. The first full press turns it off and the second
  // turns it on again.
  Key("i", true);
  Key("i", false);
  EXPECT_FALSE(c->engineRunning);
  Key("i", true);
  Key("i", false);
  Run(1.1f);  // the starter takes a second
  EXPECT_TRUE(c->engineRunning);
}

TEST_F(InputManagerTest, HoldingSlowMotionRunsTheSceneAtAFifthUntilLetGo) {
  DVS_SceneManager* scene = DVS_SceneManager::Instance();
  ASSERT_NE(scene, nullptr);
  Steps(1);
  // The scale is read rather than taken to be 1, so the test checks that letting go restores what
  // was there before.
  const float start = Time::timeScale();
  Key("g", true);
  EXPECT_FLOAT_EQ(Time::timeScale(), DVS_SceneManager::kSlowMotionTimeScale);
  Key("g", false);
  EXPECT_FLOAT_EQ(Time::timeScale(), start);

  scene->gameObject()->SetActive(false);  // a disabled scene manager no longer listens
  Key("g", true);
  EXPECT_FLOAT_EQ(Time::timeScale(), start);
  Key("g", false);
}

TEST_F(InputManagerTest, OnScreenControlsTakeTheDrivingValuesWhileCommandsStillComeFromKeys) {
  // A wheel's clutch pedal, most of the way down, before the switch.
  Wheel& wheel = input.AddWheel();
  added.push_back(&wheel);
  Steps(1);
  wheel.SetAxis("rz", -0.5f);
  Steps(1);
  // The expected clutch comes from the action itself, so the test does not depend on how the axis
  // maps to a pedal value.
  const float clutch = M::Actions()->Vehicle().Clutch()->ReadValue<float>();
  EXPECT_GT(clutch, 0.0f);
  EXPECT_FLOAT_EQ(manager->inputs.clutchInput, clutch);

  DVS_Inputs onScreen;
  onScreen.throttleInput = 0.25f;
  onScreen.brakeInput = 0.5f;
  onScreen.steerInput = -0.75f;
  onScreen.handbrakeInput = 1.0f;
  onScreen.boostInput = 0.125f;
  onScreen.clutchInput = 0.9f;  // never copied
  // The manager is given the address of this local, so onScreen must stay alive for every step
  // that follows.
  M::SetMobileRecord(&onScreen);
  const_cast<DVS_Settings*>(manager->GetSettings())->mobileControllerEnabled = true;
  int& engine = Count(M::onStartStopEngine);

  input.mouse().MoveBy({8.0f, 8.0f});
  // The pedal moves after the switch. If the manager still gathered the clutch, its value would
  // leave the one read above.
  wheel.SetAxis("rz", 1.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 0.25f);
  EXPECT_FLOAT_EQ(manager->inputs.brakeInput, 0.5f);
  EXPECT_FLOAT_EQ(manager->inputs.steerInput, -0.75f);
  EXPECT_FLOAT_EQ(manager->inputs.handbrakeInput, 1.0f);
  EXPECT_FLOAT_EQ(manager->inputs.boostInput, 0.125f);
  EXPECT_FLOAT_EQ(manager->inputs.clutchInput, clutch) << "the clutch keeps the wheel's last value";
  EXPECT_FLOAT_EQ(manager->inputs.orbitX, 0.0f);

  // The keyboard still drives beside the screen: the stronger pedal wins, steerings add up.
  input.keyboard().SetKey("w", true);
  // With "w" and "d" down, throttle is the larger of 1 and 0.25, brake the larger of 0 and 0.5,
  // and steering -0.75 + 1 = 0.25.
  input.keyboard().SetKey("d", true);
  Steps(1);
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 1.0f);
  EXPECT_FLOAT_EQ(manager->inputs.brakeInput, 0.5f);
  EXPECT_FLOAT_EQ(manager->inputs.steerInput, 0.25f);
  input.keyboard().SetKey("w", false);
  input.keyboard().SetKey("d", false);
  Steps(1);
  // Back at 0.25, so the keyboard's share is worked out afresh and leaves nothing behind in the
  // on-screen value.
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 0.25f);

  Key("i", true);
  Key("i", false);
  EXPECT_EQ(engine, 1);
}

TEST_F(InputManagerTest, ALaterManagerKeepsTheEventsWithoutDoublingThem) {
  int& engine = Count(M::onStartStopEngine);
  std::vector<bool>& look = Record(M::onLookBack);
  // From here on manager points at a destroyed object, so later reads go through second.
  Object::Destroy(manager->gameObject());
  Steps(1);
  Key("i", true);
  Key("i", false);
  EXPECT_EQ(engine, 1) << "the callbacks outlive the manager that attached them";

  M* second = M::Instance();
  ASSERT_NE(second, nullptr);
  Steps(1);
  Key("i", true);
  Key("b", true);
  // The total is 2 because the new manager adds one raise for one press. Had it attached the
  // callbacks again, this press would have counted twice and given 3.
  EXPECT_EQ(engine, 2);
  EXPECT_EQ(look, std::vector<bool>{true});
  Key("w", true);
  EXPECT_FLOAT_EQ(second->inputs.throttleInput, 1.0f);
}

}  // namespace
}  // namespace cw
