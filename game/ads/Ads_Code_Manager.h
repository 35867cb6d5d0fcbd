#pragma once
// The one way the game shows advertising: asks for consent, loads both banners, the app-open
// and rewarded ads and a waterfall of seventeen interstitials, shows them when asked and
// hands a rewarded ad's reward to the scene that asked for it. Made in the splash scene, it
// keeps itself across every load; later copies destroy themselves.
//
// Rewards that belong to other scenes' managers go out as static events, so those managers
// hook in without this one knowing them: the story manager listens to onStoryStartFueling
// and onStoryShowConnectNotice, the time challenge's time-out panel to
// onTimeChallengeContinueAfterReward (AddListener in OnEnable, RemoveListener in OnDisable).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace cw {

class AppOpenAd;
class BannerView;
class ConsentForm;
class InterstitialAd;
class RewardedAd;

class Ads_Code_Manager final : public Component {
  CW_COMPONENT(Ads_Code_Manager)

 public:
  // The interstitial tiers in priority order, highest first.
  static constexpr size_t kInterstitialTierCount = 17;
  static constexpr std::array<std::string_view, kInterstitialTierCount> kInterstitialTiers = {
      "100", "90", "80", "70", "60", "50", "40", "30", "20", "10", "8", "6", "4", "2", "HF", "MF", "LF"};
  // The tier's index, or -1 for a name that is no tier.
  static int InterstitialTierIndex(std::string_view tierName);

  // Coins a rewarded ad pays in the garage.
  static constexpr int kGarageRewardCoins = 100;

  static inline Ptr<Ads_Code_Manager> instance;

  // Raised by GrantReward and ShowRewardedAd for the story scene.
  static inline Event<> onStoryStartFueling;
  static inline Event<> onStoryShowConnectNotice;
  // Raised by GrantReward for the time challenge.
  static inline Event<> onTimeChallengeContinueAfterReward;

  // ---- settings: ad-unit ids (listed as interstitialId_100 ... interstitialId_LF) ----
  std::string largeBannerId;
  std::string smallBannerId;
  std::string rewardAdId;
  std::string appOpenAdId;
  std::array<std::string, kInterstitialTierCount> interstitialIds;
  // Every load uses the network's test unit of its format instead of the ids above.
  bool isTestMode = false;

  // ---- state ----
  std::shared_ptr<BannerView> largeBannerView;
  std::shared_ptr<BannerView> smallBannerView;
  std::shared_ptr<AppOpenAd> appOpenAd;
  std::shared_ptr<RewardedAd> rewardedAd;
  // One slot per tier (interstitial_100 ... interstitial_LF): the loaded ad or none.
  std::array<std::shared_ptr<InterstitialAd>, kInterstitialTierCount> interstitials;
  std::shared_ptr<ConsentForm> consentForm;

  // ---- operations of the rest of the game ----
  void ShowLargeBanner();
  void HideLargeBanner();
  void ShowSmallBanner();
  void HideSmallBanner();
  void ShowInterstitial();
  void ShowAppOpenAd();
  void ShowRewardedAd();

  // ---- loading ----
  void LoadLargeBanner();
  void LoadSmallBanner();
  void LoadAppOpenAd();
  void LoadRewardedAd();
  void LoadInterstitial(size_t tier);
  void LoadConsentForm();

  // The unit a tier's loads ask for: its configured id, or the test unit in test mode.
  std::string_view InterstitialUnitId(size_t tier) const;

  // ---- completions and events ----
  void OnConsentInfoUpdated(const FormError* error);
  void OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, const FormError* error);
  void OnConsentFormDismissed(const FormError* error);
  void OnRewardEarned(Reward reward);
  void GrantReward();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);

 private:
  void OnAppOpenAdLoaded(std::shared_ptr<AppOpenAd> ad, const AdError* error);
  void OnRewardedAdLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error);
  void OnInterstitialLoaded(size_t tier, std::shared_ptr<InterstitialAd> ad, const AdError* error);
  void OnConsentFormShownIfRequired(const FormError* error);
  void OnAppOpenAdPaid(AdValue value);
  void OnAppOpenAdImpression();
  void OnAppOpenAdClicked();
  void OnAppOpenAdOpened();
  void OnAppOpenAdClosed();
  void OnAppOpenAdFailedToOpen(const AdError& error);
  void OnRewardedAdPaid(AdValue value);
  void OnRewardedAdImpression();
  void OnRewardedAdClicked();
  void OnRewardedAdOpened();
  void OnRewardedAdClosed();
  void OnRewardedAdFailedToOpen(const AdError& error);
  std::string_view UnitFor(AdFormat format, const std::string& configured) const;
  std::shared_ptr<BannerView> MakeBanner(std::shared_ptr<BannerView>& view, const std::string& id, AdSize size,
                                         AdPosition position);

  // A completion that reaches this manager only while it is alive.
  template <class... Args>
  auto WhileAlive(void (Ads_Code_Manager::*method)(Args...));
};

}  // namespace cw
