// What the game does with input from outside that it cannot use: a bad option, a script that
// is a folder, a wait or frame count no int can hold. Each is refused with a message saying
// what would have been accepted. Also: the previous run's log is kept.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/Options.h"
#include "tests/app/GameRunTest.h"

namespace cw::app {
namespace {

using OutsideInputTest = testing::GameRunTest;

TEST(OptionsTest, FrameTimesOutsideTheirRangeAreRefusedWithTheRange) {
  for (const char* good : {"0.0001", "0.0166667", "0.25", "0.333"}) {
    std::string error;
    const std::optional<Options> options = ParseOptions({"--frame-time", good}, error);
    ASSERT_TRUE(options) << good << ": " << error;
    EXPECT_FLOAT_EQ(options->frameTime, std::stof(good));
  }
  // Past a third of a second the engine would cap every frame, so game time would run slower
  // than the frame time says.
  for (const char* bad : {"0", "-0.01", "0.00009", "0.34", "1", "1e30", "nan", "inf", "soon", "0.1s"}) {
    std::string error;
    EXPECT_FALSE(ParseOptions({"--frame-time", bad}, error)) << bad;
    EXPECT_EQ(error, std::string("--frame-time takes seconds from 0.0001 to 0.333333, not '") + bad + "'");
  }
}

TEST_F(OutsideInputTest, AScriptThatIsAFolderIsRefused) {
  Options scripted = options;
  scripted.script = dir;
  std::string errors;
  EXPECT_EQ(Run(scripted, &errors), 2);
  EXPECT_NE(errors.find(dir + ": cannot read the script: it is a folder"), std::string::npos) << errors;
}

TEST_F(OutsideInputTest, FrameCountsThatNoIntHoldsAreRefused) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"wait 1e30", "seen: wait 1e30: one command runs 0 to 2147483647 frames"},
      {"wait 4e7", "seen: wait 4e7: one command runs 0 to 2147483647 frames"},  // 2.4e9 frames of 1/60 s
      {"wait inf", "seen: wait inf: one command runs"},
      {"wait -1", "wait takes seconds of 0 or more, not -1"},
      {"wait nan", "wait takes seconds of 0 or more, not nan"},
      {"frames 1e30", "seen: frames 1e30: one command runs 0 to 2147483647 frames"},
      {"frames 2147483648", "seen: frames 2147483648: one command runs"},
      {"frames -1", "seen: frames -1: one command runs"},
      {"frames 2.5", "'2.5' is not a whole number"},
  };
  for (const auto& c : cases) {
    std::string errors;
    EXPECT_EQ(RunScript(std::string(c.line) + "\n", errors), 1) << c.line;
    EXPECT_NE(errors.find(std::string("script.txt:1: failed: ") + c.line), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.says), std::string::npos) << c.line << ": " << errors;
  }
  EXPECT_EQ(RunScript("wait 0\nframes 0\nframes 1e1\nwait 0.05\n"), 0);
}

TEST_F(OutsideInputTest, ThePreviousRunsLogIsKept) {
  const std::string log = dir + "/cobbleway.log";
  std::ofstream(log) << "the run before the last\n";
  ASSERT_EQ(RunScript("frames 1\n"), 0);
  std::ofstream(log, std::ios::app) << "the last run\n";
  ASSERT_EQ(RunScript("frames 1\n"), 0);

  const auto read = [](const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  };
  const std::string previous = read(log + ".1");
  EXPECT_NE(previous.find("the last run"), std::string::npos) << previous;
  EXPECT_EQ(previous.find("the run before the last"), std::string::npos) << "only one earlier log is kept";
  EXPECT_EQ(read(log).find("the last run"), std::string::npos) << "this run's log starts empty";
  EXPECT_FALSE(std::filesystem::exists(log + ".2"));
}

}  // namespace
}  // namespace cw::app
