#pragma once
// The ad network: it serves house ads to the game's ad manager. Loads complete after a
// latency on the unscaled frame clock and fill, fail or find the device offline as the
// answers say (the scripts' `ads` command sets them); every completion, event and reward
// reaches game code on the main thread, from the queue drained at the start of each frame.
//
// What is on screen is kept here as state for the ad screen (AdScreen) to draw: the banners
// with their size, position and visibility, and the one full-screen ad that covers the
// screen until it is watched or closed, with how far it has played (AdPlayback). While the
// screen is covered, taps belong to the ad.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/services/AdPlayback.h"
#include "engine/services/AdTypes.h"
#include "engine/services/Consent.h"
#include "engine/services/MainThreadQueue.h"

namespace cw {

class BannerView;
class FullScreenAd;

// How the network answers a load.
struct AdAnswer {
  static constexpr float kDefaultLatency = 0.2f;  // seconds
  static constexpr float kSlowLatency = 5.0f;

  bool fills = true;
  float latency = kDefaultLatency;
  AdErrorCode failure = AdErrorCode::NoFill;  // the error when it does not fill

  static AdAnswer Fill() { return {}; }
  static AdAnswer Fail(AdErrorCode code = AdErrorCode::NoFill) { return {false, kDefaultLatency, code}; }
  static AdAnswer Slow() { return {true, kSlowLatency, AdErrorCode::NoFill}; }
};

// Which loads an answer applies to.
using AdMatcher = std::function<bool(AdFormat format, std::string_view adUnitId)>;

// What a load came back with: an error, or the response and the house ad to show.
struct AdLoadResult {
  std::optional<AdError> error;
  ResponseInfo response;
  HouseAd creative;
};
using AdLoadCompletion = std::function<void(const AdLoadResult& result)>;

class AdNetwork final : public EngineSubsystem {
 public:
  AdNetwork();
  ~AdNetwork() override;

  // The running engine's network.
  static AdNetwork& current();

  // The network's published test ad unit of each format: a load with it always fills
  // (it still needs the network to be reachable).
  static std::string_view TestAdUnitId(AdFormat format);
  static bool IsTestAdUnit(std::string_view adUnitId);

  // Starts the network; the completion runs on the main thread.
  static void Initialize(std::function<void()> onInitialized);
  bool initialized() const { return initialized_; }

  // ---- answers (latest matching answer wins) ----
  void SetAnswer(AdMatcher matcher, AdAnswer answer);
  void ResetAnswers();
  AdAnswer AnswerFor(AdFormat format, std::string_view adUnitId) const;
  static AdMatcher AnyAd();
  static AdMatcher OfFormat(AdFormat format);
  static AdMatcher OfUnit(std::string adUnitId);

  // What full-screen ads pay per impression and what a rewarded ad grants.
  AdValue impressionValue{0, "USD"};
  Reward reward{1.0, "coins"};
  void SetHouseAds(std::vector<HouseAd> ads);

  // ---- loading (used by the ad classes) ----
  void RequestLoad(AdFormat format, std::string adUnitId, AdLoadCompletion complete);
  // How many loads have been asked of one ad unit in this run.
  int loadCount(std::string_view adUnitId) const;
  size_t pendingLoads() const { return pending_.size(); }

  // ---- the main thread ----
  void Post(std::function<void()> work) { queue_.Post(std::move(work)); }
  MainThreadQueue& mainThread() { return queue_; }

  // ---- the full-screen ad on screen ----
  // Puts the ad on screen; false when another one is already there.
  bool Present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> onReward);
  const FullScreenAd* onScreen() const { return onScreen_.get(); }
  // How far the ad on screen has played; null when none is up. It plays on in BeginFrame,
  // and a rewarded ad grants its reward there the moment it is earned.
  const AdPlayback* playback() const { return onScreen_ ? &playback_ : nullptr; }
  // Raised when a full-screen ad comes on screen or leaves it.
  Event<> onScreenChanged;
  // The player watched it to its end: a rewarded ad grants its reward (unless it already
  // has); then it closes.
  bool WatchToEnd();
  // Closes the ad at once, whatever its close button shows; a reward not yet earned is lost.
  bool CloseFullScreen();
  // The ad's close button: closes the ad once the button shows (false before, or with no ad).
  bool TapClose();
  // The phone's Back: the consent form closes only if its settings let Back dismiss it; a
  // full-screen ad closes as its close button would. True when the form or an ad took the
  // press (whether or not it closed), false when nothing was up and the game may have it.
  bool Back();
  // A tap on the card: the ad reports a click and opens its address, if it has one.
  bool ClickFullScreen();
  // A full-screen ad or the consent form is up: UI taps go to it, not to the game.
  bool screenCovered() const { return onScreen_ != nullptr || consent_.formShown(); }

  // ---- banners ----
  void Track(const std::shared_ptr<BannerView>& banner);
  // Every live banner view, shown or hidden, in creation order.
  void ForEachBanner(const std::function<void(const BannerView& banner)>& visit) const;
  // A tap on a shown banner: it reports a click and opens its address, if it has one.
  void ClickBanner(const BannerView& banner);

  ConsentService& consent() { return consent_; }

  void BeginFrame() override;

 private:
  struct Rule {
    AdMatcher matcher;
    AdAnswer answer;
  };
  struct PendingLoad {
    AdFormat format;
    std::string adUnitId;
    double due;
    bool fills;
    AdErrorCode failure;
    AdLoadCompletion complete;
  };

  void Settle(PendingLoad& load);
  // Hands a rewarded ad's reward out, once.
  void GrantReward();

  MainThreadQueue queue_;
  ConsentService consent_;
  std::vector<Rule> rules_;
  std::vector<PendingLoad> pending_;
  std::vector<PendingLoad> settling_;
  std::map<std::string, int, std::less<>> loadCounts_;
  std::vector<HouseAd> houseAds_;
  uint64_t lastResponseId_ = 0;
  std::shared_ptr<FullScreenAd> onScreen_;
  std::function<void(Reward)> onReward_;
  AdPlayback playback_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  bool initialized_ = false;
};

}  // namespace cw
