#pragma once
// Full-screen ads: interstitial, rewarded and app-open. Each is loaded once for an ad unit,
// shown at most once, and destroyed by its owner when it is replaced. Its events and the
// reward callback are raised on the main thread; a destroyed ad raises nothing more (a card
// already on screen stays up until it is closed).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace cw {

struct AdLoadResult;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdFormat format, ResponseInfo response, HouseAd creative);
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  Event<AdValue> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<const AdError&> OnAdFullScreenContentFailed;

  // Loaded, not yet shown and not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  const ResponseInfo& GetResponseInfo() const { return response_; }
  AdFormat format() const { return response_.format; }
  const std::string& adUnitId() const { return response_.adUnitId; }
  const HouseAd& creative() const { return creative_; }

  // ---- raised by the network, on the main thread ----
  void RaisePaid(const AdValue& value);
  void RaiseImpression();
  void RaiseClicked();
  void RaiseOpened();
  void RaiseClosed();
  void RaiseFailed(const AdError& error);

 protected:
  void ShowWithReward(std::function<void(Reward)> onReward);

 private:
  ResponseInfo response_;
  HouseAd creative_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class InterstitialAd final : public FullScreenAd {
 public:
  using LoadCompletion = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;
  using FullScreenAd::FullScreenAd;
  static void Load(std::string_view adUnitId, const AdRequest& request, LoadCompletion complete);
  void Show() { ShowWithReward(nullptr); }
};

class RewardedAd final : public FullScreenAd {
 public:
  using LoadCompletion = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;
  using FullScreenAd::FullScreenAd;
  static void Load(std::string_view adUnitId, const AdRequest& request, LoadCompletion complete);
  // The reward callback runs once the ad has been watched to its end.
  void Show(std::function<void(Reward)> onUserEarnedReward) { ShowWithReward(std::move(onUserEarnedReward)); }
};

class AppOpenAd final : public FullScreenAd {
 public:
  using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
  using FullScreenAd::FullScreenAd;
  static void Load(std::string_view adUnitId, const AdRequest& request, LoadCompletion complete);
  void Show() { ShowWithReward(nullptr); }
};

}  // namespace cw
