/*
 * Checks script handling from the splitting of one line into words up to the exit code of a whole
 * run. SplitWords is called directly, while the other tests hand script text to RunScript, which
 * writes it to the fixture's folder and plays it in a new Game. A script that passes gives 0; one
 * that fails gives 1, and the tests then look in the captured stderr for the reason. Runs within
 * one test share the data folder but not the Game, so only what was stored there carries over.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "tests/app/GameRunTest.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"

namespace cw::app {
namespace {

// Runs scripts in-process on a fresh data folder.
using ScriptRunnerTest = testing::GameRunTest;

TEST(SplitWordsTest, QuotedWordsAndComments) {
  std::vector<std::string> words;
  ASSERT_TRUE(SplitWords(R"(expect-text Title "Coach Driver" # the title)", words));
  EXPECT_EQ(words, (std::vector<std::string>{"expect-text", "Title", "Coach Driver"}));
  ASSERT_TRUE(SplitWords(R"(set-pref-string Name "say \"hi\"")", words));
  EXPECT_EQ(words.back(), "say \"hi\"");
  ASSERT_TRUE(SplitWords(R"(expect-text Units "62\nMPH \\ \x")", words));
  EXPECT_EQ(words.back(), "62\nMPH \\ x") << "\\n breaks the line, any other escape is its character";
  // The quote is never closed, which is reported through the return value instead of taking the
  // rest of the line as a word.
  EXPECT_FALSE(SplitWords(R"(expect-log "open)", words));
  // A line with nothing but a comment succeeds with zero words. The vector is reused from the
  // calls above, so its being empty also shows that old words do not pile up.
  ASSERT_TRUE(SplitWords("   # only a comment", words));
  EXPECT_TRUE(words.empty());
}

TEST_F(ScriptRunnerTest, AFailedExpectationSaysWhereAndWhatWasSeen) {
  std::string errors;
  EXPECT_EQ(RunScript("frames 1\nexpect-scene 0.1_City_Home_Season\nframes 1\n", &errors), 1);
  EXPECT_NE(errors.find("script.txt:2: failed: expect-scene 0.1_City_Home_Season"), std::string::npos) << errors;
  EXPECT_NE(errors.find("0.0_City_Splash_Season"), std::string::npos) << errors;
}

TEST_F(ScriptRunnerTest, UnknownCommandsAndBadArgumentsFail) {
  std::string errors;
  EXPECT_EQ(RunScript("frames 1\nfly-to home\n", &errors), 1);
  EXPECT_NE(errors.find("script.txt:2: unknown command \"fly-to\""), std::string::npos) << errors;
  // Run overwrites the string with each run's output, so a message from the run before cannot
  // satisfy the next check.
  EXPECT_EQ(RunScript("wait soon\n", &errors), 1);
  EXPECT_NE(errors.find("'soon' is not a number"), std::string::npos) << errors;
  EXPECT_EQ(RunScript("load NoSuchScene\n", &errors), 1);
  EXPECT_NE(errors.find("no scene named 'NoSuchScene'"), std::string::npos) << errors;
}

TEST_F(ScriptRunnerTest, PrefsWrittenByOneRunAreReadByTheNext) {
  EXPECT_EQ(RunScript("set-pref CityCoin_Cover 700\nset-pref-float MinimapCameraHeight 42.5\n"), 0);
  // Reading a missing key with expect-pref gives 0, so only expect-pref-missing can tell an absent
  // key from a stored 0.
  EXPECT_EQ(RunScript("expect-pref CityCoin_Cover 700\nexpect-pref-float MinimapCameraHeight 42.5\n"
                      "expect-pref-missing CityLvlNo\nexpect-pref CityLvlNo 0\n"),
            0);
}

TEST_F(ScriptRunnerTest, FieldsAreReadAndWrittenByName) {
  std::string errors;
  // The volume starts near 0.5, which would fail "< 0.3"; that line passes only if set-field
  // really wrote 0.25. Values may also be words, such as true or Logarithmic.
  EXPECT_EQ(RunScript("frames 1\n"
                      "expect-field AudioSource.loop == true\n"
                      "expect-field AudioSource.volume ~ 0.5\n"
                      "set-field AudioSource.volume 0.25\n"
                      "expect-field AudioSource.volume < 0.3\n"
                      "expect-field CitySoundBar.SoundPortion == SoundPortion\n"
                      "expect-field CitySoundBar.instance == CitySoundBar\n"
                      "expect-field AudioSource.rolloffMode == Logarithmic\n",
                      &errors),
            0)
      << errors;
  EXPECT_EQ(RunScript("expect-field CitySoundBar.nothing == 1\n", &errors), 1);
  EXPECT_NE(errors.find("CitySoundBar has no field 'nothing'"), std::string::npos) << errors;
  EXPECT_EQ(RunScript("expect-field Nobody.x == 1\n", &errors), 1);
  EXPECT_NE(errors.find("no component class named Nobody"), std::string::npos) << errors;
}

// A settings asset by its class, a component on one named object among many, strings in the
// store, operations run as a binding would, the time scale; and what each says when it fails.
TEST_F(ScriptRunnerTest, SettingsObjectsStringsCallsAndTheTimeScale) {
  std::string errors;
  // C++ reduces \\n to \n, which keeps the string on one script line until the splitter breaks it.
  // The engine state is read two frames after StopEngine, not straight away.
  EXPECT_EQ(RunScript("set-field DVS_Settings.UIButtonGravity 4\n"
                      "expect-field DVS_Settings.UIButtonGravity ~ 4\n"
                      "set-pref-string Greeting \"two\\nlines \\\"quoted\\\"\"\n"
                      "expect-pref-string Greeting \"two\\nlines \\\"quoted\\\"\"\n"
                      "load ProvingGround\n"
                      "expect-field ProvingCoach:DVS_CarControllerV4.canControl == true\n"
                      "expect-field GasButton:DVS_UI_Controller.input == 0\n"
                      "call DVS_CarControllerV4.StopEngine\n"
                      "frames 2\n"
                      "expect-field DVS_CarControllerV4.engineRunning == false\n"
                      "call DVS_CarControllerV4.ShiftToGear 2\n"
                      "time-scale 0.5\n"
                      "expect-time-scale 0.5\n"
                      "time-scale 1\n",
                      &errors),
            0)
      << errors;
  const struct {
    const char* script;
    const char* says;
  } failures[] = {
      {"expect-field DVS_Settings.nothing == 1\n", "DVS_Settings has no field 'nothing'"},
      {"expect-field Nobody:Transform.position == 1\n", "no object named 'Nobody'"},
      {"load ProvingGround\nexpect-field ProvingCoach:Slider.value == 1\n", "'ProvingCoach' carries no Slider"},
      {"set-pref-string A b\nexpect-pref-string A \"c\"\n", "A = \"b\""},
      {"call DVS_CarControllerV4.Fly\n", "no operation DVS_CarControllerV4.Fly that scripts may call"},
      {"call DVS_CarControllerV4.ShiftToGear\n", "takes a whole number"},
      {"call DVS_CarControllerV4.StopEngine 3\n", "takes no argument"},
      {"time-scale -1\n", "the time scale is 0 to 100"},
  };
  // Every entry gets its own run, so those that need the coach on stage load ProvingGround
  // themselves.
  for (const auto& f : failures) {
    EXPECT_EQ(RunScript(f.script, &errors), 1) << f.script;
    EXPECT_NE(errors.find(f.says), std::string::npos) << errors;
  }
}

TEST_F(ScriptRunnerTest, LogExpectationsLookSinceTheLastOne) {
  // The failed load belongs to a separate Game and must not count against the expect-no-log of the
  // next run.
  EXPECT_EQ(RunScript("load NoSuchScene?\n"), 1);
  EXPECT_EQ(RunScript("frames 1\nexpect-no-log \"couldn't be loaded\"\n"), 0);
}

// The splash's first frame writes its ad loads in one go: two banners, the app-open ad, then
// the rewarded ad. Each expectation looks on from just past the line the one before found.
TEST_F(ScriptRunnerTest, LogExpectationsFindLinesOfOneFrameInTheirOrder) {
  // This finds the first of the two banner lines, leaving the second banner, the app-open ad and
  // the rewarded ad still ahead.
  const std::string start = "frames 2\nexpect-log \"Loading banner ad.\"\n";
  EXPECT_EQ(RunScript(start + "expect-log \"Loading banner ad.\"\nexpect-log \"Loading rewarded ad.\"\n"), 0);
  EXPECT_EQ(RunScript(start + "expect-log \"Loading rewarded ad.\"\nexpect-log \"Loading the app open ad.\"\n"), 1)
      << "a line before the last one found is not found again";
  // The rewarded line was still ahead after the first banner, but the passing expect-no-log moves
  // the search to the end of the log, so the last expectation fails.
  EXPECT_EQ(RunScript(start + "expect-no-log \"Nothing like this\"\nexpect-log \"Loading rewarded ad.\"\n"), 1)
      << "expect-no-log looks on from the end";
}

}  // namespace
}  // namespace cw::app
