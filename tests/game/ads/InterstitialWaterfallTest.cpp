/*
 * Checks which interstitial slot the manager shows when some tiers have no ad, and which units it
 * asks for again afterwards. Each test scripts the network's answers, starts a manager, lets the
 * loads come back, then calls ShowInterstitial and reads the ad on screen and the load count per
 * unit. The answers must be set before StartManager, because the loads it sets off are the ones
 * meant to fail.
 */
#include <set>

#include "engine/services/FullScreenAd.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace cw::testing {
namespace {

// Inverse of TierUnit by search: it rebuilds each tier's unit and compares, so a unit of no tier
// gives -1.
int TierOf(std::string_view unit) {
  for (size_t tier = 0; tier < Ads_Code_Manager::kInterstitialTierCount; ++tier) {
    if (TierUnit(tier) == unit) return static_cast<int>(tier);
  }
  return -1;
}

class InterstitialWaterfallTest : public AdsTest {
 protected:
  void FailTiers(const std::set<int>& tiers) {
    for (int tier : tiers) network().SetAnswer(AdNetwork::OfUnit(TierUnit(tier)), AdAnswer::Fail());
  }
  // The tier on screen, or -1.
  int TierOnScreen() {
    const FullScreenAd* ad = network().onScreen();
    return ad && ad->format() == AdFormat::Interstitial ? TierOf(ad->adUnitId()) : -1;
  }
};

TEST_F(InterstitialWaterfallTest, ShowsTheFirstReadyTierAndReloadsOnlyThatTier) {
  struct Case {
    const char* name;
    std::set<int> failed;
    int shown;  // -1: none
  };
  std::set<int> everyTier;
  for (int tier = 0; tier < static_cast<int>(Ads_Code_Manager::kInterstitialTierCount); ++tier) everyTier.insert(tier);
  const Case cases[] = {
      {"all ready", {}, 0},
      {"100 and 90 failed", {0, 1}, 2},
      {"only LF ready", [&] { auto s = everyTier; s.erase(16); return s; }(), 16},
      {"every tier empty", everyTier, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fresh world has to come before FailTiers, since the answers belong to the current
    // network and the counts below are exact for one manager.
    NewWorld();
    FailTiers(c.failed);
    Ads_Code_Manager* manager = StartManager();
    Settle();
    for (int tier = 0; tier < static_cast<int>(Ads_Code_Manager::kInterstitialTierCount); ++tier) {
      EXPECT_EQ(manager->interstitials[tier] != nullptr, !c.failed.count(tier)) << "tier " << tier;
    }
    const size_t before = Lines();
    manager->ShowInterstitial();
    EXPECT_EQ(TierOnScreen(), c.shown);
    if (c.shown < 0) {
      EXPECT_TRUE(Logged("Interstitial ad is not ready yet.", before));
      EXPECT_EQ(Lines(), before + 1) << "it only logs";
    } else {
      EXPECT_TRUE(Logged("Showing interstitial ad.", before));
      EXPECT_FALSE(manager->interstitials[c.shown]) << "the shown tier's slot waits for its fresh ad";
    }
    // The reload is requested inside the call, as no frame has run since. With tiers 0 and 1
    // failed, tier 2 counts 2 and the others 1; with -1 no index matches, so all stay at 1.
    for (int tier = 0; tier < static_cast<int>(Ads_Code_Manager::kInterstitialTierCount); ++tier) {
      EXPECT_EQ(network().loadCount(TierUnit(tier)), tier == c.shown ? 2 : 1) << "tier " << tier;
    }
  }
}

TEST_F(InterstitialWaterfallTest, TheNextShowFallsToTheNextTierWhileTheShownOneReloads) {
  FailTiers({0, 1});
  Ads_Code_Manager* manager = StartManager();
  Settle();
  manager->ShowInterstitial();
  EXPECT_EQ(TierOnScreen(), 2);
  network().CloseFullScreen();
  // One frame is too short for the reload, so slot 2 is still empty.
  Frames(1);
  manager->ShowInterstitial();  // tier 80 is still loading
  EXPECT_EQ(TierOnScreen(), 3);
  network().CloseFullScreen();
  // Now tier 2's fresh ad is back, and it goes ahead of tier 4 because the search starts from the
  // top again.
  Settle();
  manager->ShowInterstitial();
  EXPECT_EQ(TierOnScreen(), 2);
  EXPECT_EQ(network().loadCount(TierUnit(0)), 1) << "a failed tier is not asked again";
}

TEST_F(InterstitialWaterfallTest, TestModeLoadsTheNetworksTestUnitForEveryFormat) {
  StartManager(/*testMode=*/true);
  // All 17 tiers share the one test unit, as do the large and small banners, so their loads add up
  // there.
  EXPECT_EQ(network().loadCount(AdNetwork::TestAdUnitId(AdFormat::Interstitial)), 17);
  EXPECT_EQ(network().loadCount(AdNetwork::TestAdUnitId(AdFormat::Banner)), 2);
  EXPECT_EQ(network().loadCount(AdNetwork::TestAdUnitId(AdFormat::Rewarded)), 1);
  EXPECT_EQ(network().loadCount(AdNetwork::TestAdUnitId(AdFormat::AppOpen)), 1);
  EXPECT_EQ(network().loadCount(TierUnit(0)), 0);
  EXPECT_EQ(network().loadCount(Unit("rewarded")), 0);
}

}  // namespace
}  // namespace cw::testing
