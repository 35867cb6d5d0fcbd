/*
 * Tests the script commands that steer and inspect simulated ads: setting how ad requests are
 * answered, watching or closing an ad, and checking what is on screen. One test runs whole scripts
 * and compares their error text. The other keeps a single game running and issues commands one by
 * one between direct calls to the ad manager, so each command's answer can be checked against the
 * manager's state. Its steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "tests/app/GameRunTest.h"
#include "app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Network.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/flow/GameKeys.h"

namespace cw::app {
namespace {

class AdCommandsTest : public testing::GameRunTest {
 protected:
  // Reachability is set through a static call and outlives a test's game. Both tests switch it
  // off, so without this reset later tests in the process would start offline.
  ~AdCommandsTest() override { Network::SetReachable(true); }

  // Runs one command line in a running game; what it saw goes to `seen`.
  static bool Command(ScriptContext& context, const std::string& text, std::string& seen) {
    // The text must hold at least one word, since words[0] is read without a check.
    ScriptLine line{"test", 1, text, {}};
    EXPECT_TRUE(SplitWords(text, line.words));
    const ScriptCommand* command = ScriptCommands::Find(line.words[0]);
    EXPECT_NE(command, nullptr) << line.words[0];
    seen.clear();
    // EXPECT_NE above records a failure but does not stop the function, so the null test here
    // prevents a call through an unknown command.
    return command && (*command)(context, line, seen);
  }

};

TEST_F(AdCommandsTest, CommandsParseTheirWordsAndFailClearly) {
  struct Case {
    const char* script;
    const char* seen;  // nullptr: the script passes
  };
  // Each script runs with no scene loaded. The passing one shows that ad answers can be set before
  // any ad manager exists, whereas checks on a tier or a banner need the manager and say so.
  const Case cases[] = {
      {"online false\nads all slow\nads interstitial:HF fail\nads cw-app-pub-1/1 fill\nexpect-ad-shown none\n", nullptr},
      {"online maybe\n", "'maybe' is not true or false"},
      {"ads all\n", "usage: ads WHICH fill|fail|slow"},
      {"ads rewarde fail\n", "'rewarde' is not banner, interstitial, rewarded, appopen, all, interstitial:TIER or an ad-unit id"},
      {"ads interstitial:55 fail\n", "'55' is no interstitial tier (tiers: 100 90 80 70 60 50 40 30 20 10 8 6 4 2 HF MF LF)"},
      {"ads banner sometimes\n", "'sometimes' is not fill, fail or slow"},
      {"ad-watch\n", "no full-screen ad is on screen"},
      {"ad-close\n", "no full-screen ad is on screen"},
      {"expect-ad-shown banner\n", "'banner' is not interstitial, rewarded, appopen, interstitial:TIER, an ad-unit id or none"},
      {"expect-ad-shown interstitial:55\n", "'55' is no interstitial tier"},
      {"expect-ad-shown interstitial:80\n", "no Ads_Code_Manager has started"},
      {"expect-ad-shown cw-app-pub-1/1\n", "no full-screen ad is on screen"},
      {"expect-ad-shown rewarded\n", "no full-screen ad is on screen"},
      {"expect-banner huge shown\n", "'huge' is not large or small"},
      {"expect-banner large visible\n", "'visible' is not shown or hidden"},
      {"expect-banner large shown\n", "no Ads_Code_Manager has started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string errors;
    const int code = RunScript(c.script, errors);
    if (!c.seen) {
      EXPECT_EQ(code, 0) << errors;
    } else {
      EXPECT_EQ(code, 1);
      // This is a substring search, so a case may give just the start of a message, as the second
      // one for tier 55 does. The "seen: " prefix ties the match to what the command reported.
      EXPECT_NE(errors.find(std::string("seen: ") + c.seen), std::string::npos) << errors;
    }
  }
}

TEST_F(AdCommandsTest, AnswersSetBeforeTheManagerExistsReachItsTiersAndTheScreenIsReadBack) {
  Game game(options);
  ScriptContext context(game);
  std::string seen;
  // Set before the first scene, as at the top of a script.
  ASSERT_TRUE(Command(context, "ads interstitial:100 fail", seen)) << seen;
  ASSERT_TRUE(Command(context, "ads interstitial:90 fail", seen)) << seen;
  // The splash holds the manager with the shipped units.
  ASSERT_TRUE(game.Start());
  // The frames give the ad requests time to be answered before the slots are read.
  context.RunFrames(30);
  Ads_Code_Manager* manager = Ads_Code_Manager::instance.get();
  ASSERT_NE(manager, nullptr);
  // The checks below depend on the shipped ad units, so test mode would make them meaningless.
  ASSERT_FALSE(manager->isTestMode);
  // Slots follow the tier order 100, 90, 80. The first two were told to fail, so they stay empty
  // and slot 2, tier 80, is the first one filled.
  EXPECT_FALSE(manager->interstitials[0] || manager->interstitials[1]);
  ASSERT_TRUE(manager->interstitials[2]);

  // With tiers 100 and 90 empty, the tier 80 ad must appear. It is then recognised by kind, by
  // tier and by unit id, and refused as another kind or another tier.
  manager->ShowInterstitial();
  EXPECT_TRUE(Command(context, "expect-ad-shown interstitial", seen)) << seen;
  EXPECT_FALSE(Command(context, "expect-ad-shown appopen", seen));
  EXPECT_EQ(seen, "on screen: interstitial (" + std::string(manager->InterstitialUnitId(2)) + ")");
  EXPECT_TRUE(Command(context, "expect-ad-shown interstitial:80", seen)) << seen;
  EXPECT_FALSE(Command(context, "expect-ad-shown interstitial:100", seen));
  EXPECT_TRUE(Command(context, "expect-ad-shown " + std::string(manager->InterstitialUnitId(2)), seen)) << seen;
  // The interstitial has to be gone before the rewarded ad further down is shown and checked.
  EXPECT_TRUE(Command(context, "ad-close", seen)) << seen;
  EXPECT_TRUE(Command(context, "expect-ad-shown none", seen)) << seen;

  // Checked before the banner is asked for, so that the later "shown" can only come from
  // ShowSmallBanner.
  EXPECT_TRUE(Command(context, "expect-banner small hidden", seen)) << seen;
  manager->ShowSmallBanner();
  EXPECT_TRUE(Command(context, "expect-banner small shown", seen)) << seen;
  EXPECT_FALSE(Command(context, "expect-banner large shown", seen));
  EXPECT_EQ(seen, "the large banner is hidden");

  // A rewarded ad watched in the garage pays as soon as the command returns.
  game.engine().LoadSceneNow(3);
  context.RunFrames(1);
  // Read after the scene has loaded and just before the ad, so the difference measured below is
  // the reward alone.
  const int coins = PlayerPrefs::GetInt(keys::CityCoin_Cover);
  manager->ShowRewardedAd();
  EXPECT_TRUE(Command(context, "expect-ad-shown rewarded", seen)) << seen;
  EXPECT_TRUE(Command(context, "ad-watch", seen)) << seen;
  // No frame runs between ad-watch and this read, so the 100 coins must be paid within the command
  // itself.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), coins + 100);
  // Watching the ad also takes it off the screen; no ad-close is needed.
  EXPECT_TRUE(Command(context, "expect-ad-shown none", seen)) << seen;

  ASSERT_TRUE(Command(context, "online false", seen));
  EXPECT_FALSE(Network::isReachable());
}

}  // namespace
}  // namespace cw::app
