// The automation commands that work the keyboard and tilt the device:
//
//   key NAME down|up     a key by the input system's key name (w, upArrow, space, i, shift, ...)
//   tilt X Y Z           the accelerometer reads this acceleration, in g (the device's own, or a
//                        virtual one where it has none); a NaN reads 0, a huge value 16 g
//
// Both reach the devices at the next frame's start, as a real key press or reading would.

#include <string>

#include "app/CommandWords.h"
#include "app/ScriptRunner.h"
#include "engine/core/StringUtil.h"
#include "engine/input/InputSystem.h"

namespace cw::app {
namespace {

void RegisterInputCommands() {
  ScriptCommands::Register("key", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 2, 2, "key NAME down|up", seen)) return false;
    const std::string& name = line.words[1];
    const std::string& state = line.words[2];
    if (state != "down" && state != "up") {
      seen = Str("'", state, "' is not down or up");
      return false;
    }
    if (!Keyboard::IsKeyName(name)) {
      seen = Str("'", name, "' is no key name (keys are named like w, upArrow, space, leftShift, digit1, f1)");
      return false;
    }
    Keyboard& keyboard = InputSystem::current().keyboard();
    const bool down = state == "down";
    if (keyboard.IsKeyReportedDown(name) == down) {
      seen = Str("key '", name, "' is already ", state);
      return false;
    }
    keyboard.SetKey(name, down);
    return true;
  });
  ScriptCommands::Register(
      "tilt",
      [](ScriptContext&, const ScriptLine& line, std::string& seen) {
        double x = 0.0, y = 0.0, z = 0.0;
        if (!Arguments(line, 3, 3, "tilt X Y Z", seen) || !Number(line.words[1], x, seen) ||
            !Number(line.words[2], y, seen) || !Number(line.words[3], z, seen)) {
          return false;
        }
        InputSystem::current().VirtualAccelerometer().SetAcceleration(
            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        return true;
      },
      true);
}

// The app links its sources whole, so the command is there for every script run.
const bool registeredInputCommands = (RegisterInputCommands(), true);

}  // namespace
}  // namespace cw::app
