// The simulation repeats exactly: the same drive, run twice, writes the same telemetry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/math/Random.h"
#include "tests/app/GameRunTest.h"

namespace cw::app {
namespace {

using DeterminismTest = testing::GameRunTest;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// FNV-1a over the bytes of the file.
uint64_t Hash(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

// The first row where two runs part, for the message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string rowA, rowB;
  for (int row = 0;; ++row) {
    const bool moreA = static_cast<bool>(std::getline(left, rowA));
    const bool moreB = static_cast<bool>(std::getline(right, rowB));
    if (!moreA && !moreB) return "no row differs";
    if (rowA != rowB || moreA != moreB) return "row " + std::to_string(row) + ":\n  " + rowA + "\n  " + rowB;
  }
}

// Weaving up to the concrete wall, into it at about 65 km/h, then the handbrake. Each run
// starts from the shared generator's fixed seed, as a fresh process does.
TEST_F(DeterminismTest, TheSameDriveIntoTheWallWritesTheSameTelemetry) {
  const std::string script =
      "load ProvingGround\n"
      "teleport ProvingCoach 0 0 250 0\n"
      "wait 1\n"
      "drive 1 0 0.4 0\n"
      "wait 3\n"
      "drive 1 0 -0.4 0\n"
      "wait 2.5\n"
      "drive 1 0 0 0\n"
      "wait 9.5\n"
      "expect-field DVS_CarControllerV4.speed < 15\n"
      "drive 0 0 0 1\n"
      "wait 1\n";
  std::string telemetry[2];
  for (int run = 0; run < 2; ++run) {
    options.telemetry = dir + "/run" + std::to_string(run) + ".csv";
    Random::InitState(RandomGenerator::kDefaultSeed);
    std::string errors;
    ASSERT_EQ(RunScript(script, errors), 0) << "run " << run << ": " << errors;
    telemetry[run] = ReadFile(options.telemetry);
  }
  // 17 s of 50 Hz rows.
  ASSERT_GT(std::count(telemetry[0].begin(), telemetry[0].end(), '\n'), 800);
  EXPECT_EQ(Hash(telemetry[0]), Hash(telemetry[1])) << FirstDifference(telemetry[0], telemetry[1]);
}

}  // namespace
}  // namespace cw::app
