#pragma once
// Runs the game in-process on a fresh data folder, headless with fixed frames, as a player's
// script would: `options` may be changed before a run (a telemetry file, say).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/Log.h"

namespace cw::app::testing {

class GameRunTest : public ::testing::Test {
 protected:
  GameRunTest() {
    char pattern[] = "/tmp/cw-game-run-XXXXXX";
    dir = mkdtemp(pattern);
    Debug::SetStderrEnabled(false);
    options.headless = true;
    options.dataDir = dir;
    options.frameTime = 1.0f / 60.0f;
  }
  ~GameRunTest() override {
    Debug::SetStderrEnabled(true);
    std::filesystem::remove_all(dir);
  }

  // Runs `text` as a script file; the game's exit code, with what it printed in `errors`.
  int RunScript(const std::string& text, std::string* errors = nullptr) {
    const std::string path = dir + "/script.txt";
    std::ofstream(path) << text;
    Options scripted = options;
    scripted.script = path;
    return Run(scripted, errors);
  }
  // Runs the game with `with`; its exit code, with what it printed in `errors`.
  static int Run(const Options& with, std::string* errors = nullptr) {
    ::testing::internal::CaptureStderr();
    int code = 0;
    {
      Game game(with);
      code = game.Run();
    }
    const std::string captured = ::testing::internal::GetCapturedStderr();
    if (errors) *errors = captured;
    return code;
  }
  int RunScript(const std::string& text, std::string& errors) { return RunScript(text, &errors); }

  std::string dir;
  Options options;
};

}  // namespace cw::app::testing
