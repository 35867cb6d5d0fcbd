/*
 * Follows a rewarded ad from load to reward and checks that the outcome depends on the scene
 * active when it is shown. The manager is started and its ad loaded in the splash scene, then the
 * test enters another scene and calls ShowRewardedAd there. Results are read from three places:
 * the saved coins, the manager's static events counted by SceneHooks, and the log. The remaining
 * tests cover closing early, asking while offline or without an ad, and a failed load.
 */
#include "engine/services/FullScreenAd.h"
#include "game/flow/GameKeys.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace cw::testing {
namespace {

// Counts what reaches the other scenes' managers.
struct SceneHooks {
  // The events are static and outlast a world, so each case makes its own counters and starts from
  // zero.
  int fueling = 0, connectNotice = 0, continued = 0;
  Event<>::Token tokens[3];
  // The handlers capture this, so they must be removed before the object goes; the tokens are kept
  // for that.
  SceneHooks() {
    tokens[0] = Ads_Code_Manager::onStoryStartFueling.Add([this] { ++fueling; });
    tokens[1] = Ads_Code_Manager::onStoryShowConnectNotice.Add([this] { ++connectNotice; });
    tokens[2] = Ads_Code_Manager::onTimeChallengeContinueAfterReward.Add([this] { ++continued; });
  }
  ~SceneHooks() {
    Ads_Code_Manager::onStoryStartFueling.Remove(tokens[0]);
    Ads_Code_Manager::onStoryShowConnectNotice.Remove(tokens[1]);
    Ads_Code_Manager::onTimeChallengeContinueAfterReward.Remove(tokens[2]);
  }
};

constexpr int kStartCoins = 250;

TEST_F(AdsTest, AWatchedRewardGoesToTheSceneThatAskedForIt) {
  struct Case {
    int scene;
    int coins;
    int fueling;
    int continued;
  };
  const Case cases[] = {
      {3, kStartCoins + 100, 0, 0},  // garage: exactly 100 coins
      {1, kStartCoins, 0, 0},        // home: nothing
      {5, kStartCoins, 1, 0},        // story: fueling starts
      {6, kStartCoins, 0, 1},        // time challenge: the run continues
      {7, kStartCoins, 0, 0},        // parking: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    NewWorld();
    SceneHooks hooks;
    // Has to follow NewWorld, which swaps in an empty store and would drop the coins.
    PlayerPrefs::SetInt(keys::CityCoin_Cover, kStartCoins);
    Ads_Code_Manager* manager = StartManager();
    Settle();
    // The ad loaded in the splash scene must still be there after the scene change, as nothing
    // loads another before the show.
    Enter(c.scene);
    manager->ShowRewardedAd();
    EXPECT_TRUE(Logged("Showing rewarded ad."));
    ASSERT_TRUE(network().onScreen());
    EXPECT_EQ(network().onScreen()->format(), AdFormat::Rewarded);
    Frames(1);
    EXPECT_TRUE(Logged("Rewarded ad full screen content opened."));
    EXPECT_TRUE(Logged("Rewarded ad recorded an impression."));
    EXPECT_TRUE(Logged("Rewarded ad paid 0 USD."));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), kStartCoins) << "nothing before the ad is watched";

    // Taken after the opening lines, so the checks with this start index see only what watching
    // and closing add.
    const size_t before = Lines();
    network().WatchToEnd();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), c.coins);
    EXPECT_EQ(hooks.fueling, c.fueling);
    EXPECT_EQ(hooks.continued, c.continued);
    EXPECT_TRUE(Logged("Rewarded ad granted a reward: 1 coins", before));
    EXPECT_TRUE(Logged("Rewarded ad full screen content closed.", before));
    // Closing starts the next load at once.
    EXPECT_TRUE(Logged("Loading rewarded ad.", before));
    // The first load came from the start, the second from closing. One frame is not enough for its
    // answer, so the slot is empty until Settle.
    EXPECT_EQ(network().loadCount(Unit("rewarded")), 2);
    EXPECT_FALSE(manager->rewardedAd);
    Settle();
    EXPECT_TRUE(manager->rewardedAd);
  }
}

TEST_F(AdsTest, ClosingARewardedAdEarlyGrantsNothing) {
  PlayerPrefs::SetInt(keys::CityCoin_Cover, kStartCoins);
  Ads_Code_Manager* manager = StartManager();
  Settle();
  Enter(3);
  manager->ShowRewardedAd();
  // Closes without WatchToEnd, so the closing line is logged but the reward never comes.
  network().CloseFullScreen();
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), kStartCoins);
  EXPECT_FALSE(Logged("granted a reward"));
  EXPECT_TRUE(Logged("Rewarded ad full screen content closed."));
}

TEST_F(AdsTest, ARewardedRequestWithoutAnAdOrOffline) {
  struct Case {
    const char* name;
    bool online;
    int scene;
    int fueling;
    int connectNotice;
    const char* onlyLine;  // nullptr: nothing is logged
  };
  const Case cases[] = {
      {"offline in the story", false, 5, 0, 1, nullptr},
      {"offline in the time challenge", false, 6, 0, 0, nullptr},
      {"offline in the garage", false, 3, 0, 0, nullptr},
      {"no ad in the garage", true, 3, 0, 0, "Rewarded ad is not ready yet."},
      {"no ad in the story: fueling starts anyway", true, 5, 1, 0, "Rewarded ad is not ready yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    SceneHooks hooks;
    PlayerPrefs::SetInt(keys::CityCoin_Cover, kStartCoins);
    // Offline cases have an ad ready, so only being offline stops them.
    if (c.online) network().SetAnswer(AdNetwork::OfFormat(AdFormat::Rewarded), AdAnswer::Fail());
    Ads_Code_Manager* manager = StartManager();
    Settle();
    // Online cases were told to fail and have an empty slot; offline ones loaded while the network
    // was still reachable.
    EXPECT_EQ(manager->rewardedAd != nullptr, !c.online);
    Enter(c.scene);
    // Cut only after the load, otherwise an offline case would also lack its ad.
    Network::SetReachable(c.online);
    const size_t before = Lines();
    manager->ShowRewardedAd();
    Frames(1);
    EXPECT_EQ(network().onScreen(), nullptr);
    EXPECT_EQ(hooks.fueling, c.fueling);
    EXPECT_EQ(hooks.connectNotice, c.connectNotice);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), kStartCoins);
    // Must stop the test on a mismatch: the next checks take the last entry as the one line this
    // request added.
    ASSERT_EQ(Lines(), before + (c.onlyLine ? 1 : 0));
    if (c.onlyLine) {
      EXPECT_EQ(log.sink().entries().back().message, c.onlyLine);
      EXPECT_EQ(log.sink().entries().back().type, LogType::Error);
    }
  }
}

TEST_F(AdsTest, RewardedLoadFailuresAreLoggedAndLeaveTheSlotEmpty) {
  Network::SetReachable(false);
  Ads_Code_Manager* manager = StartManager();
  Settle();
  EXPECT_FALSE(manager->rewardedAd);
  EXPECT_TRUE(Logged("Rewarded ad failed to load an ad with error : Network error: the device is offline. (code 2)"));
  // Being online again must not set off a load by itself, so the count stays at the single failed
  // request.
  Network::SetReachable(true);
  Settle();
  EXPECT_EQ(network().loadCount(Unit("rewarded")), 1) << "no timed retries";
}

}  // namespace
}  // namespace cw::testing
