// The automation commands that drive the player vehicle.
//
//   drive THROTTLE BRAKE STEER HANDBRAKE   the vehicle reads these instead of the input
//                                          manager (pedals and handbrake 0..1, steer -1..1)
//   drive off                              it reads the input manager again

#include <string>

#include "app/CommandWords.h"
#include "app/ScriptRunner.h"
#include "app/Telemetry.h"
#include "engine/core/StringUtil.h"
#include "game/controls/DVS_Inputs.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::app {
namespace {

// Both bounds are accepted, so 0 and 1 are valid for a pedal. On failure `seen` holds the message,
// either from Number or from the range check.
bool InRange(const std::string& word, const char* what, double least, double most, double& out, std::string& seen) {
  if (!Number(word, out, seen)) return false;
  if (out < least || out > most) {
    seen = Str(what, " ", word, " is outside ", least, "..", most);
    return false;
  }
  return true;
}

bool Drive(ScriptContext&, const ScriptLine& line, std::string& seen) {
  constexpr const char* kUsage = "drive THROTTLE BRAKE STEER HANDBRAKE | drive off";
  // "off" counts only as the sole argument; "drive off 1" falls through to the check for four
  // arguments and fails there.
  const bool off = line.words.size() == 2 && line.words[1] == "off";
  if (!off && !Arguments(line, 4, 4, kUsage, seen)) return false;
  double throttle = 0.0, brake = 0.0, steer = 0.0, handbrake = 0.0;
  // All four words are checked before the vehicle is looked up, so a bad one, such as a steer of
  // 1.5, leaves the current inputs as they were.
  if (!off && (!InRange(line.words[1], "throttle", 0.0, 1.0, throttle, seen) ||
               !InRange(line.words[2], "brake", 0.0, 1.0, brake, seen) ||
               !InRange(line.words[3], "steer", -1.0, 1.0, steer, seen) ||
               !InRange(line.words[4], "handbrake", 0.0, 1.0, handbrake, seen))) {
    return false;
  }
  // Looked up anew for each command, by the same rule the telemetry uses; "drive off" fails too
  // when there is no vehicle.
  DVS_CarControllerV4* vehicle = FindPlayerVehicle();
  if (!vehicle) {
    seen = "no player vehicle in the scene";
    return false;
  }
  if (off) {
    vehicle->DisableOverrideInputs();
  } else {
    vehicle->OverrideInputs(DVS_Inputs::Driving(static_cast<float>(throttle), static_cast<float>(brake),
                                                static_cast<float>(steer), static_cast<float>(handbrake)));
  }
  return true;
}

void RegisterVehicleCommands() { ScriptCommands::Register("drive", Drive); }

// Initialising this constant runs the registration as part of static initialisation; the comma
// expression then yields true.
const bool vehicleCommandsRegistered = (RegisterVehicleCommands(), true);

}  // namespace
}  // namespace cw::app
