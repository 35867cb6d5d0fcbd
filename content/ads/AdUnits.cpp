/*
 * Holds the game's ad-unit ids as compile-time constants and copies them into the Ads_Code_Manager
 * the caller passes in. ApplyShippedAdUnits is the one way in: it sets the single ids, then the
 * interstitial ids tier by tier, overwriting what the manager held in those fields.
 */
#include "content/ads/AdUnits.h"

#include <array>
#include <string_view>

#include "game/ads/Ads_Code_Manager.h"

namespace cw::content {
namespace {

// The game's units on the house network. They name placements only; nothing here is secret.
constexpr std::string_view kLargeBanner = "cw-app-pub-4711000000000001/1000000001";
constexpr std::string_view kSmallBanner = "cw-app-pub-4711000000000001/1000000002";
constexpr std::string_view kRewarded = "cw-app-pub-4711000000000001/3000000001";
constexpr std::string_view kAppOpen = "cw-app-pub-4711000000000001/4000000001";
// One unit per interstitial tier, in the manager's tier order (100 first, LF last).
constexpr std::array<std::string_view, Ads_Code_Manager::kInterstitialTierCount> kInterstitials = {
    "cw-app-pub-4711000000000001/2000000100", "cw-app-pub-4711000000000001/2000000090",
    "cw-app-pub-4711000000000001/2000000080", "cw-app-pub-4711000000000001/2000000070",
    "cw-app-pub-4711000000000001/2000000060", "cw-app-pub-4711000000000001/2000000050",
    "cw-app-pub-4711000000000001/2000000040", "cw-app-pub-4711000000000001/2000000030",
    "cw-app-pub-4711000000000001/2000000020", "cw-app-pub-4711000000000001/2000000010",
    "cw-app-pub-4711000000000001/2000000008", "cw-app-pub-4711000000000001/2000000006",
    "cw-app-pub-4711000000000001/2000000004", "cw-app-pub-4711000000000001/2000000002",
    "cw-app-pub-4711000000000001/2000000901", "cw-app-pub-4711000000000001/2000000902",
    "cw-app-pub-4711000000000001/2000000903",
};

}  // namespace

void ApplyShippedAdUnits(Ads_Code_Manager& manager) {
  manager.largeBannerId = kLargeBanner;
  manager.smallBannerId = kSmallBanner;
  manager.rewardAdId = kRewarded;
  manager.appOpenAdId = kAppOpen;
  // The index is the tier, so tier 0 gets the id ending in 0100, and reordering the array changes
  // which unit a tier uses. The array's length is kInterstitialTierCount: an id too many fails to
  // compile, one too few leaves an empty id at the end.
  for (size_t tier = 0; tier < kInterstitials.size(); ++tier) manager.interstitialIds[tier] = kInterstitials[tier];
  manager.isTestMode = false;
}

}  // namespace cw::content
