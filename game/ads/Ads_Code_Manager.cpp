/*
 * Runs the game's advertising around one slot per ad: two banners, an app-open ad, a rewarded ad
 * and an array of interstitials indexed by tier. Start asks for consent and requests every ad.
 * Load methods clear a slot and send a request, completions fill it, and Show methods use what the
 * slot holds at that moment or log that nothing is ready. App-open and rewarded ads reload from
 * their closed and failed events, while an interstitial reloads as soon as it is shown. A rewarded
 * ad's payout is chosen from the active scene's build index.
 */
#include "game/ads/Ads_Code_Manager.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/BannerView.h"
#include "engine/services/Consent.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/Network.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/Coins.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"

namespace cw {

CW_REGISTER_COMPONENT(Ads_Code_Manager);

namespace {

// Scans the scene table at compile time, so the indices below are constants that follow the table.
// A name that is not in it gives -1.
constexpr int BuildIndexOf(std::string_view scene) {
  for (const flow::SceneEntry& entry : flow::kScenes) {
    if (entry.name == scene) return entry.buildIndex;
  }
  return -1;
}

// The scenes whose rewards the manager hands out itself, by build index.
constexpr int kGarageSceneIndex = BuildIndexOf(flow::kGarageScene);
constexpr int kStorySceneIndex = BuildIndexOf(flow::kStoryScene);
constexpr int kTimeChallengeSceneIndex = BuildIndexOf(flow::kTimeChallengeScene);
// Stops the build if a scene is renamed or moved in the table. Without it a missing scene would
// become -1 and its reward branch would quietly stop matching.
static_assert(kGarageSceneIndex == 3 && kStorySceneIndex == 5 && kTimeChallengeSceneIndex == 6);

int ActiveSceneIndex() { return Engine::current().activeScene().buildIndex(); }

// Completions may report a failure with a null ad and no error object, so null becomes an empty
// string and the log line simply ends after its colon.
std::string ErrorText(const AdError* error) { return error ? error->GetMessage() : std::string(); }

}  // namespace

// Wraps a member function as a callback with the same parameters, deduced from the method pointer.
// The lambda holds a Ptr rather than a raw this and checks it on each call, so a completion that
// arrives once the Ptr reads null is dropped. Arguments are moved on, which hands a loaded ad's
// shared_ptr over without another reference; reference parameters still bind as they are.
template <class... Args>
auto Ads_Code_Manager::WhileAlive(void (Ads_Code_Manager::*method)(Args...)) {
  return [self = Ptr<Ads_Code_Manager>(this), method](Args... args) {
    if (Ads_Code_Manager* manager = self.get()) (manager->*method)(std::move(args)...);
  };
}

// Matches the whole name exactly: "100" gives 0, "HF" gives 14, "LF" gives 16, and "5" gives -1.
// Check for -1 before using the result as an index, since the tier methods take an unsigned size_t
// and do no range check.
int Ads_Code_Manager::InterstitialTierIndex(std::string_view tierName) {
  for (size_t i = 0; i < kInterstitialTiers.size(); ++i) {
    if (kInterstitialTiers[i] == tierName) return static_cast<int>(i);
  }
  return -1;
}

// Outside test mode the result is a view into the configured string itself, so it is valid only
// while that string is neither changed nor destroyed.
std::string_view Ads_Code_Manager::UnitFor(AdFormat format, const std::string& configured) const {
  return isTestMode ? AdNetwork::TestAdUnitId(format) : std::string_view(configured);
}

std::string_view Ads_Code_Manager::InterstitialUnitId(size_t tier) const {
  return UnitFor(AdFormat::Interstitial, interstitialIds[tier]);
}

// ---------------------------------------------------------------- start and consent

void Ads_Code_Manager::Start() {
  if (instance) {
    Object::Destroy(gameObject());
  } else {
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
  }

  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  ConsentInformation::Update(request, WhileAlive(&Ads_Code_Manager::OnConsentInfoUpdated));

  AdNetwork::Initialize([] {});

  LoadLargeBanner();
  LoadSmallBanner();
  LoadAppOpenAd();
  LoadRewardedAd();
  // Each tier has its own request, so ShowInterstitial can later choose among whichever ones were
  // filled.
  for (size_t tier = 0; tier < kInterstitialTierCount; ++tier) LoadInterstitial(tier);
}

// First step of the consent chain; a null error means success. Each step starts the next from its
// completion, and an error logs and ends the chain there.
void Ads_Code_Manager::OnConsentInfoUpdated(const FormError* error) {
  if (error) {
    Debug::LogError(error->GetMessage());
    return;
  }
  ConsentForm::LoadAndShowConsentFormIfRequired(WhileAlive(&Ads_Code_Manager::OnConsentFormShownIfRequired));
}

void Ads_Code_Manager::OnConsentFormShownIfRequired(const FormError* error) {
  if (error) {
    Debug::LogError(error->GetMessage());
    return;
  }
  if (ConsentInformation::IsConsentFormAvailable()) LoadConsentForm();
}

void Ads_Code_Manager::LoadConsentForm() { ConsentForm::Load(WhileAlive(&Ads_Code_Manager::OnConsentFormLoaded)); }

void Ads_Code_Manager::OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, const FormError* error) {
  if (error) {
    Debug::LogError(error->GetMessage());
    return;
  }
  // Keeping the form in the member holds a reference to it while it is on screen and after this
  // completion returns.
  consentForm = std::move(form);
  if (ConsentInformation::consentStatus() == ConsentStatus::Required) {
    consentForm->Show(WhileAlive(&Ads_Code_Manager::OnConsentFormDismissed));
  }
}

// Loads a fresh form after each dismissal. OnConsentFormLoaded then shows that one too if the
// status is still Required; otherwise it is just kept.
void Ads_Code_Manager::OnConsentFormDismissed(const FormError* error) {
  if (error) {
    Debug::LogError(error->GetMessage());
    return;
  }
  LoadConsentForm();
}

// ---------------------------------------------------------------- banners

std::shared_ptr<BannerView> Ads_Code_Manager::MakeBanner(std::shared_ptr<BannerView>& view, const std::string& id,
                                                         AdSize size, AdPosition position) {
  // The old view is destroyed explicitly before the slot is overwritten, so a reload does not
  // leave two banners for one slot.
  if (view) view->Destroy();
  view = std::make_shared<BannerView>(UnitFor(AdFormat::Banner, id), size, position);
  Debug::Log("Loading banner ad.");
  view->LoadAd(AdRequest{});
  // Loading starts with the banner hidden, so it stays off screen until the matching Show method
  // is called.
  view->Hide();
  return view;
}

void Ads_Code_Manager::LoadLargeBanner() {
  MakeBanner(largeBannerView, largeBannerId, AdSize::MediumRectangle(), AdPosition::BottomLeft);
}

void Ads_Code_Manager::LoadSmallBanner() {
  MakeBanner(smallBannerView, smallBannerId, AdSize::Banner(), AdPosition::TopRight);
}

void Ads_Code_Manager::ShowLargeBanner() {
  if (largeBannerView) largeBannerView->Show();
}
void Ads_Code_Manager::HideLargeBanner() {
  if (largeBannerView) largeBannerView->Hide();
}
void Ads_Code_Manager::ShowSmallBanner() {
  if (smallBannerView) smallBannerView->Show();
}
void Ads_Code_Manager::HideSmallBanner() {
  if (smallBannerView) smallBannerView->Hide();
}

// ---------------------------------------------------------------- app-open ad

void Ads_Code_Manager::LoadAppOpenAd() {
  // The slot is emptied before the request goes out. Until the completion fills it, ShowAppOpenAd
  // takes its not-ready branch, and a failed load leaves it empty until the next LoadAppOpenAd.
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  Debug::Log("Loading the app open ad.");
  AppOpenAd::Load(UnitFor(AdFormat::AppOpen, appOpenAdId), AdRequest{},
                  WhileAlive(&Ads_Code_Manager::OnAppOpenAdLoaded));
}

void Ads_Code_Manager::OnAppOpenAdLoaded(std::shared_ptr<AppOpenAd> ad, const AdError* error) {
  if (error || !ad) {
    Debug::LogError(Str("app open ad failed to load an ad with error : ", ErrorText(error)));
    return;
  }
  Debug::Log(Str("App open ad loaded with response : ", ad->GetResponseInfo().ToString()));
  // The response is logged before this move because ad is null afterwards; from here on use the
  // member. Listeners belong to the ad object, so they are attached again for each one loaded.
  appOpenAd = std::move(ad);
  appOpenAd->OnAdPaid.AddListener(this, &Ads_Code_Manager::OnAppOpenAdPaid);
  appOpenAd->OnAdImpressionRecorded.AddListener(this, &Ads_Code_Manager::OnAppOpenAdImpression);
  appOpenAd->OnAdClicked.AddListener(this, &Ads_Code_Manager::OnAppOpenAdClicked);
  appOpenAd->OnAdFullScreenContentOpened.AddListener(this, &Ads_Code_Manager::OnAppOpenAdOpened);
  appOpenAd->OnAdFullScreenContentClosed.AddListener(this, &Ads_Code_Manager::OnAppOpenAdClosed);
  appOpenAd->OnAdFullScreenContentFailed.AddListener(this, &Ads_Code_Manager::OnAppOpenAdFailedToOpen);
}

void Ads_Code_Manager::OnAppOpenAdPaid(AdValue value) {
  Debug::Log(Str("App open ad paid ", value.value, " ", value.currencyCode, "."));
}
void Ads_Code_Manager::OnAppOpenAdImpression() { Debug::Log("App open ad recorded an impression."); }
void Ads_Code_Manager::OnAppOpenAdClicked() { Debug::Log("App open ad was clicked."); }
void Ads_Code_Manager::OnAppOpenAdOpened() { Debug::Log("App open ad full screen content opened."); }
void Ads_Code_Manager::OnAppOpenAdClosed() {
  Debug::Log("App open ad full screen content closed.");
  // Requests the replacement as soon as the ad closes, giving it time to load before the next
  // show. The failure handler does the same, so one ad that cannot open does not block the slot.
  LoadAppOpenAd();
}
void Ads_Code_Manager::OnAppOpenAdFailedToOpen(const AdError& error) {
  Debug::LogError(Str("App open ad failed to open full screen content with error : ", error.GetMessage()));
  LoadAppOpenAd();
}

void Ads_Code_Manager::ShowAppOpenAd() {
  if (appOpenAd && appOpenAd->CanShowAd()) {
    Debug::Log("Showing app open ad.");
    appOpenAd->Show();
  } else {
    Debug::LogError("App open ad is not ready yet.");
  }
}

// ---------------------------------------------------------------- rewarded ad

void Ads_Code_Manager::LoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  Debug::Log("Loading rewarded ad.");
  RewardedAd::Load(UnitFor(AdFormat::Rewarded, rewardAdId), AdRequest{},
                   WhileAlive(&Ads_Code_Manager::OnRewardedAdLoaded));
}

void Ads_Code_Manager::OnRewardedAdLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error) {
  if (error) {
    Debug::LogError(Str("Rewarded ad failed to load an ad with error : ", error->GetMessage()));
    return;
  }
  // Null without an error is handled apart from a reported failure, so the log tells the two cases
  // apart and ad is not dereferenced below.
  if (!ad) {
    Debug::LogError("Unexpected error: Rewarded load event fired with null ad and null error.");
    return;
  }
  Debug::Log(Str("Rewarded ad loaded with response : ", ad->GetResponseInfo().ToString()));
  rewardedAd = std::move(ad);
  rewardedAd->OnAdPaid.AddListener(this, &Ads_Code_Manager::OnRewardedAdPaid);
  rewardedAd->OnAdImpressionRecorded.AddListener(this, &Ads_Code_Manager::OnRewardedAdImpression);
  rewardedAd->OnAdClicked.AddListener(this, &Ads_Code_Manager::OnRewardedAdClicked);
  rewardedAd->OnAdFullScreenContentOpened.AddListener(this, &Ads_Code_Manager::OnRewardedAdOpened);
  rewardedAd->OnAdFullScreenContentClosed.AddListener(this, &Ads_Code_Manager::OnRewardedAdClosed);
  rewardedAd->OnAdFullScreenContentFailed.AddListener(this, &Ads_Code_Manager::OnRewardedAdFailedToOpen);
}

void Ads_Code_Manager::OnRewardedAdPaid(AdValue value) {
  Debug::Log(Str("Rewarded ad paid ", value.value, " ", value.currencyCode, "."));
}
void Ads_Code_Manager::OnRewardedAdImpression() { Debug::Log("Rewarded ad recorded an impression."); }
void Ads_Code_Manager::OnRewardedAdClicked() { Debug::Log("Rewarded ad was clicked."); }
void Ads_Code_Manager::OnRewardedAdOpened() { Debug::Log("Rewarded ad full screen content opened."); }
void Ads_Code_Manager::OnRewardedAdClosed() {
  Debug::Log("Rewarded ad full screen content closed.");
  LoadRewardedAd();
}
void Ads_Code_Manager::OnRewardedAdFailedToOpen(const AdError& error) {
  Debug::LogError(Str("Rewarded ad failed to open full screen content with error : ", error.GetMessage()));
  LoadRewardedAd();
}

// Shows the ad, or falls back by scene. Offline, the story scene gets the connect notice and other
// scenes get nothing. Online without a ready ad, the story scene starts fueling anyway, and the
// error is logged in every scene. The reward itself is paid from OnRewardEarned, not on showing or
// closing.
void Ads_Code_Manager::ShowRewardedAd() {
  const int scene = ActiveSceneIndex();
  if (!Network::isReachable()) {
    if (scene == kStorySceneIndex) onStoryShowConnectNotice.Invoke();
    return;
  }
  if (rewardedAd && rewardedAd->CanShowAd()) {
    Debug::Log("Showing rewarded ad.");
    rewardedAd->Show(WhileAlive(&Ads_Code_Manager::OnRewardEarned));
    return;
  }
  // Fueling need not wait for an ad that is not there.
  if (scene == kStorySceneIndex) onStoryStartFueling.Invoke();
  Debug::LogError("Rewarded ad is not ready yet.");
}

void Ads_Code_Manager::OnRewardEarned(Reward reward) {
  GrantReward();
  Debug::Log(Str("Rewarded ad granted a reward: ", reward.amount, " ", reward.type));
}

// The scene is read when the reward arrives, not when the ad was requested. Build index 3 adds
// kGarageRewardCoins, 100 coins; 5 and 6 raise an event for their own managers to act on; any
// other scene grants nothing.
void Ads_Code_Manager::GrantReward() {
  const int scene = ActiveSceneIndex();
  if (scene == kGarageSceneIndex) {
    flow::AddCoins(kGarageRewardCoins);
  } else if (scene == kStorySceneIndex) {
    onStoryStartFueling.Invoke();
  } else if (scene == kTimeChallengeSceneIndex) {
    onTimeChallengeContinueAfterReward.Invoke();
  }
}

// ---------------------------------------------------------------- interstitials

void Ads_Code_Manager::LoadInterstitial(size_t tier) {
  const AdRequest request;
  if (interstitials[tier]) {
    interstitials[tier]->Destroy();
    interstitials[tier].reset();
  }
  // WhileAlive passes on just the completion's own arguments, so this lambda is written out to
  // carry the tier as well. The tier is captured by value because the loop in Start has moved on
  // by the time a completion may run.
  InterstitialAd::Load(InterstitialUnitId(tier), request,
                       [self = Ptr<Ads_Code_Manager>(this), tier](std::shared_ptr<InterstitialAd> ad,
                                                                  const AdError* error) {
                         if (self) self->OnInterstitialLoaded(tier, std::move(ad), error);
                       });
}

void Ads_Code_Manager::OnInterstitialLoaded(size_t tier, std::shared_ptr<InterstitialAd> ad, const AdError* error) {
  if (error || !ad) {
    Debug::LogError(Str("interstitial ad failed to load an ad with error : ", ErrorText(error)));
    return;
  }
  Debug::Log(Str("Interstitial ad loaded with response : ", ad->GetResponseInfo().ToString()));
  interstitials[tier] = std::move(ad);
}

// Walks the tiers from index 0, the highest priority, and shows the first ad that is ready. If
// "100" and "90" are empty and "80" is loaded, tier 2 is shown and only that slot is reloaded;
// lower tiers keep their ads for later calls.
void Ads_Code_Manager::ShowInterstitial() {
  for (size_t tier = 0; tier < kInterstitialTierCount; ++tier) {
    // This is a reference to the slot, not a copy, and LoadInterstitial resets that slot. Do not
    // use ad after the reload below.
    const std::shared_ptr<InterstitialAd>& ad = interstitials[tier];
    if (ad && ad->CanShowAd()) {
      Debug::Log("Showing interstitial ad.");
      ad->Show();
      // The card stays on screen; its slot asks for the next one at once.
      LoadInterstitial(tier);
      return;
    }
  }
  Debug::LogError("Interstitial ad is not ready yet.");
}

// ---------------------------------------------------------------- fields

void Ads_Code_Manager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, largeBannerId);
  CW_FIELD(v, smallBannerId);
  CW_FIELD(v, rewardAdId);
  CW_FIELD(v, appOpenAdId);
  for (size_t tier = 0; tier < kInterstitialTierCount; ++tier) {
    // Field names are built from the tier names, giving interstitialId_100 through
    // interstitialId_LF. Renaming a tier therefore renames its field, and data saved under the old
    // name would no longer match.
    v(Str("interstitialId_", kInterstitialTiers[tier]), interstitialIds[tier]);
  }
  CW_FIELD(v, isTestMode);
}

void Ads_Code_Manager::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
