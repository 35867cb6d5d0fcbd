/*
 * Turns the command-line words into an Options value in one pass from left to right. Options that
 * take a value pull the next word through a small local helper, and the first mistake ends the
 * pass with a message in `error` and no result. The script's default frame time is settled after
 * the loop, so the order of the options does not matter.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/StringUtil.h"

namespace cw::app {
namespace {

// A frame shorter than this runs thousands of frames a second of game time for nothing; one
// longer than the engine's cap on a frame's time would run slower than the clock says.
constexpr float kShortestFrameTime = 1e-4f;  // seconds
// Computed at compile time from a default-constructed TimeState, so changing that default can move
// this limit. The usage text spells out 1/3 by hand and does not follow.
constexpr float kLongestFrameTime = std::min(1.0f / 3.0f, TimeState{}.maximumDeltaTime);  // seconds

}  // namespace

const char* UsageText() {
  return "usage: cobbleway [--headless] [--script FILE] [--data-dir DIR] [--frame-time S] [--scene NAME]\n"
         "                 [--screenshot FILE] [--telemetry FILE]\n"
         "  --headless       no window and no sound device\n"
         "  --script FILE    run an automation script and exit with its result\n"
         "  --data-dir DIR   keep the progress store and the log in DIR\n"
         "  --frame-time S   every frame lasts exactly S seconds, 0.0001 to 1/3 (1/60 with --script)\n"
         "  --scene NAME     start in that scene instead of the splash\n"
         "  --screenshot FILE  write the last rendered frame as PNG when the run ends\n"
         "  --telemetry FILE   write the player vehicle's state every physics step as CSV\n";
}

// A repeated option keeps its last value. --help only sets a flag and parsing goes on, so a bad
// word after it still fails.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Advances the loop's own index, so the word taken is not read as an option as well: `--script
    // --headless` names a script "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        error = argument + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--script") {
      if (!value(options.script)) return std::nullopt;
    } else if (argument == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (argument == "--scene") {
      if (!value(options.scene)) return std::nullopt;
    } else if (argument == "--screenshot") {
      if (!value(options.screenshot)) return std::nullopt;
    } else if (argument == "--telemetry") {
      if (!value(options.telemetry)) return std::nullopt;
    } else if (argument == "--frame-time") {
      std::string text;
      if (!value(text)) return std::nullopt;
      float seconds = 0.0f;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      // Checking `end` rejects trailing text such as "0.02s". The negated comparisons also reject
      // NaN, which from_chars accepts and which fails every ordered comparison.
      if (ec != std::errc() || end != text.data() + text.size() || !(seconds >= kShortestFrameTime) ||
          !(seconds <= kLongestFrameTime)) {
        char range[64];
        std::snprintf(range, sizeof range, "from %g to %g", kShortestFrameTime, kLongestFrameTime);
        error = Str("--frame-time takes seconds ", range, ", not '", text, "'");
        return std::nullopt;
      }
      options.frameTime = seconds;
    } else {
      error = "unknown option '" + argument + "'";
      return std::nullopt;
    }
  }
  // Zero still means "not given" here, since an accepted value is at least 0.0001: a script run
  // with --frame-time 0.02 keeps 0.02.
  if (!options.script.empty() && options.frameTime <= 0.0f) options.frameTime = 1.0f / 60.0f;
  return options;
}

}  // namespace cw::app
