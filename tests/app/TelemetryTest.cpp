#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "tests/app/GameRunTest.h"
#include "app/ScriptRunner.h"
#include "app/Telemetry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::app {
namespace {

class TelemetryTest : public testing::GameRunTest {
 protected:
  static std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    if (!row.empty() && row.back() == ',') cells.emplace_back();
    return cells;
  }
};

TEST_F(TelemetryTest, WritesTheColumnsInOrderOneRowPerPhysicsStep) {
  options.telemetry = dir + "/run.csv";
  std::string errors;
  ASSERT_EQ(RunScript("load ProvingGround\nwait 2\n", errors), 0) << errors;

  std::ifstream in(options.telemetry);
  std::string header;
  ASSERT_TRUE(std::getline(in, header));
  EXPECT_EQ(header,
            "t,x,y,z,yaw,pitch,roll,speed,forward,rpm,gear,direction,throttle,brake,steer,handbrake,clutch,grounded,"
            "abs,tcs,esp,fuel");
  const size_t columns = Cells(header).size();
  ASSERT_EQ(columns, 22u);

  std::string row;
  std::vector<double> times;
  while (std::getline(in, row)) {
    const std::vector<std::string> cells = Cells(row);
    ASSERT_EQ(cells.size(), columns) << row;
    for (size_t i = 0; i < 9; ++i) EXPECT_TRUE(std::isfinite(std::stod(cells[i]))) << row;
    times.push_back(std::stod(cells[0]));
  }
  // About two seconds of 50 Hz steps with the coach in the scene, each 0.02 s after the last.
  ASSERT_GE(times.size(), 95u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.02, 1e-3);
}

// A run that dies keeps what it wrote up to its last second: the rows reach the file while
// the game still runs.
TEST_F(TelemetryTest, RowsReachTheFileWithinASecondOfFrameTime) {
  options.telemetry = dir + "/run.csv";
  options.scene = "ProvingGround";
  Game game(options);
  ASSERT_TRUE(game.Start());
  const auto rowsOnDisk = [&] {
    std::ifstream in(options.telemetry);
    std::string line;
    int rows = -1;  // the header
    while (std::getline(in, line)) ++rows;
    return rows;
  };
  for (int frame = 0; frame < 75; ++frame) game.Frame();  // 1.25 s of 1/60 s frames
  EXPECT_GE(rowsOnDisk(), 45) << "a second of 50 Hz rows should be on disk";
  game.engine().time().timeScale = 0.0f;  // frozen: no new rows, the last ones still flushed
  for (int frame = 0; frame < 75; ++frame) game.Frame();
  EXPECT_GE(rowsOnDisk(), 62);
}

TEST_F(TelemetryTest, AnUnwritableFileStopsTheRunWithTheReason) {
  const std::string path = dir + "/script.txt";
  std::ofstream(path) << "load ProvingGround\n";
  Options scripted = options;
  scripted.script = path;
  scripted.telemetry = dir + "/no/such/folder/run.csv";
  Game game(scripted);
  EXPECT_EQ(game.Run(), 2);
  EXPECT_TRUE(game.log().Contains("cannot write the telemetry file " + scripted.telemetry));
  EXPECT_FALSE(game.started());
}

// A file that takes no writes at all (a full disk) stops the run before its first frame.
TEST_F(TelemetryTest, AFullDiskStopsTheRunAtOnceWithTheReason) {
  options.telemetry = "/dev/full";
  std::string errors;
  Options scripted = options;
  scripted.script = dir + "/script.txt";
  std::ofstream(scripted.script) << "load ProvingGround\n";
  Game game(scripted);
  EXPECT_EQ(game.Run(), 2);
  EXPECT_TRUE(game.log().Contains("cannot write the telemetry file /dev/full: No space left on device"));
  EXPECT_FALSE(game.started());
}

// A disk that fills during the run: the write that fails stops it (with code 2, the file and
// the cause) instead of running on without rows. A limit on the size of the files this process
// writes stands in for the full disk.
TEST_F(TelemetryTest, AWriteThatFailsDuringTheRunStopsIt) {
  options.telemetry = dir + "/run.csv";
  options.scene = "ProvingGround";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
  rlimit limited = saved;
  limited.rlim_cur = 32 * 1024;  // bytes: about five seconds of rows
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string errors;
  const int code = RunScript("wait 15\nexpect-scene NotReached\n", errors);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  EXPECT_EQ(code, 2);
  EXPECT_NE(errors.find("script.txt:1: the run stopped: cannot write the telemetry file " + options.telemetry +
                        ": File too large"),
            std::string::npos)
      << errors;
  std::ifstream in(options.telemetry);
  std::string row, last;
  while (std::getline(in, row)) last = row.empty() ? last : row;
  ASSERT_FALSE(last.empty());
  EXPECT_LT(std::stod(last), 8.0) << "the run went on after the write failed: " << last;
}

TEST_F(TelemetryTest, DriveOverridesThePlayerInputsAndOffHandsThemBack) {
  const std::string path = dir + "/script.txt";
  std::ofstream(path) << "load ProvingGround\n";
  Options scripted = options;
  scripted.script = path;
  Game game(scripted);
  ASSERT_EQ(game.Run(), 0);
  ScriptContext context(game);
  auto run = [&](const std::string& text, std::string& seen) {
    ScriptLine line{"test", 1, text, {}};
    EXPECT_TRUE(SplitWords(text, line.words));
    seen.clear();
    return (*ScriptCommands::Find("drive"))(context, line, seen);
  };
  DVS_CarControllerV4* coach = FindPlayerVehicle();
  ASSERT_NE(coach, nullptr);
  EXPECT_EQ(coach->gameObject()->name(), "ProvingCoach");

  std::string seen;
  ASSERT_TRUE(run("drive 0.5 0.25 -0.75 1", seen)) << seen;
  EXPECT_TRUE(coach->overrideInputs);
  EXPECT_FLOAT_EQ(coach->inputs.throttleInput, 0.5f);
  EXPECT_FLOAT_EQ(coach->inputs.brakeInput, 0.25f);
  EXPECT_FLOAT_EQ(coach->inputs.steerInput, -0.75f);
  EXPECT_FLOAT_EQ(coach->inputs.handbrakeInput, 1.0f);
  ASSERT_TRUE(run("drive off", seen)) << seen;
  EXPECT_FALSE(coach->overrideInputs);

  // Bad words change nothing and say why.
  const struct {
    const char* line;
    const char* reason;
  } bad[] = {
      {"drive 1 0 0", "drive THROTTLE BRAKE STEER HANDBRAKE"},
      {"drive fast 0 0 0", "fast"},
      {"drive 1.5 0 0 0", "throttle 1.5 is outside 0..1"},
      {"drive 1 0 -2 0", "steer -2 is outside -1..1"},
      {"drive 1 0 0 -0.1", "handbrake -0.1 is outside 0..1"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(run(c.line, seen)) << c.line;
    EXPECT_NE(seen.find(c.reason), std::string::npos) << c.line << ": " << seen;
    EXPECT_FALSE(coach->overrideInputs) << c.line;
  }
}

// `drive` on the scene's first frame, before the coach has read any input: the input manager
// still comes, so the keyboard's commands reach the coach and the keys drive it after `drive off`.
TEST_F(TelemetryTest, DriveAsTheFirstLineKeepsTheKeyboard) {
  options.scene = "ProvingGround";
  std::string errors;
  EXPECT_EQ(RunScript("drive 0 0 0 1\n"
                      "wait 1\n"
                      "expect-count DVS_InputManager 1\n"
                      "key e down\n"
                      "wait 0.2\n"
                      "key e up\n"
                      "expect-field DVS_CarControllerV4.indicatorsOn == Right\n"
                      "drive off\n"
                      "key w down\n"
                      "wait 3\n"
                      "expect-field DVS_CarControllerV4.throttleInput == 1\n",
                      errors),
            0)
      << errors;
}

TEST_F(TelemetryTest, DriveWithoutAPlayerVehicleFails) {
  std::string errors;
  EXPECT_EQ(RunScript("load 0.3_City_Garage_Season\ndrive 1 0 0 0\n", errors), 1);
  EXPECT_NE(errors.find("no player vehicle in the scene"), std::string::npos) << errors;
}

}  // namespace
}  // namespace cw::app
