// The autopilot's refusals and the name look-ups that prefer active objects. The drive
// itself is the scenario tests/scenarios/traffic_autodrive.txt.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameRunTest.h"

namespace cw::app {
namespace {

using AutodriveCommandsTest = testing::GameRunTest;

TEST_F(AutodriveCommandsTest, ATargetThatIsMissingOffTheMeshOrOutOfReachFailsNamingIt) {
  struct Case {
    const char* lines;
    const char* seen;
  };
  const Case cases[] = {
      {"autodrive Nowhere\n", "no object named 'Nowhere'"},
      {"autodrive City_Terrain\n", "'City_Terrain' at (-1000, -0.1, -1000) is off the navigation mesh"},
      // The park's fountain: walkable on top, but no road leads up there.
      {"teleport DepotGate 0 0.75 0\nautodrive DepotGate\n",
       "'DepotGate' at (0, 0.8, 0) cannot be reached from the vehicle at"},
      {"autodrive BusStop[0] 2\n", "speed 2 is outside 5..200 km/h"},
      {"autodrive\n", "usage: autodrive NAME [KMH] | autodrive off"},
      {"expect-arrived BusStop[0] 5\n", "m from 'BusStop[0]'"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(RunScript(std::string("load 0.5_City_StorySeason\nframes 2\n") + c.lines, &errors), 1) << c.lines;
    EXPECT_NE(errors.find(c.seen), std::string::npos) << c.lines << errors;
  }
}

TEST_F(AutodriveCommandsTest, NamesFindTheFirstActiveObjectBeforeAnInactiveOneOfTheSameName) {
  // Each parking course has a "ParkTarget"; only the chosen course (the second) is shown, and
  // the first course's comes first in the hierarchy.
  std::string errors;
  EXPECT_EQ(RunScript("set-pref ParkChallengeID 1\nload 0.7_City_ParkPart\nframes 2\n"
                      "expect-active LevelsWork[0] false\nexpect-active LevelsWork[1] true\n"
                      "expect-active ParkTarget true\n",
                      &errors),
            0)
      << errors;
}

}  // namespace
}  // namespace cw::app
