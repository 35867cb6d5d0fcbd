#pragma once
// The command line of the game.

#include <optional>
#include <string>
#include <vector>

namespace cw::app {

struct Options {
  bool headless = false;
  std::string script;      // an automation script to run, then exit with its result
  std::string dataDir;     // where the store and the log live; the user's data folder if empty
  float frameTime = 0.0f;  // > 0: every frame lasts exactly this long (1/60 with a script)
  std::string scene;       // the scene to start in instead of the splash
  std::string screenshot;  // write the last rendered frame here as PNG when the run ends
  std::string telemetry;   // write the player vehicle's state here every physics step (CSV)
  bool help = false;
};

// Reads the arguments; on a mistake, returns nothing and says why in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);
const char* UsageText();

}  // namespace cw::app
