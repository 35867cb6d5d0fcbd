/*
 * Loads full-screen ads through the ad network, shows them and reports the outcome as events. The
 * Load functions share one template that builds the ad from the network's result. ShowWithReward
 * asks the network to present the ad, then posts either the failure or the opening events. The
 * Raise methods test destroyed_ when they run, so events still queued at Destroy are dropped.
 */
#include "engine/services/FullScreenAd.h"

#include "engine/services/AdNetwork.h"

namespace cw {
namespace {

template <class Ad>
void LoadAd(AdFormat format, std::string_view adUnitId, typename Ad::LoadCompletion complete) {
  AdNetwork::current().RequestLoad(format, std::string(adUnitId), [complete = std::move(complete)](const AdLoadResult& result) {
    if (!complete) return;
    if (result.error) {
      complete(nullptr, &*result.error);
      return;
    }
    // The completion gets an ad or an error, never both.
    complete(std::make_shared<Ad>(result.response.format, result.response, result.creative), nullptr);
  });
}

}  // namespace

FullScreenAd::FullScreenAd(AdFormat format, ResponseInfo response, HouseAd creative)
    : response_(std::move(response)), creative_(std::move(creative)) {
  // The format argument replaces the one in the response, because format() reads it from there.
  response_.format = format;
}

void FullScreenAd::ShowWithReward(std::function<void(Reward)> onReward) {
  AdNetwork& network = AdNetwork::current();
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  // Present is tried only on an ad neither destroyed nor shown. If it refuses, shown_ stays false,
  // so the same ad can be shown later.
  std::optional<AdError> refused;
  if (destroyed_) {
    refused = MakeError(AdErrorCode::NotReady);
  } else if (shown_) {
    refused = MakeError(AdErrorCode::AlreadyShown);
  } else if (!network.Present(self, std::move(onReward))) {
    refused = MakeError(AdErrorCode::AnotherAdShown);
  }
  if (refused) {
    network.Post([self, error = *refused] { self->RaiseFailed(error); });
    return;
  }
  shown_ = true;
  const AdValue value = network.impressionValue;
  // Capturing self keeps the ad alive until its events are raised, even if its owner lets go.
  network.Post([self, value] {
    self->RaiseOpened();
    self->RaiseImpression();
    self->RaisePaid(value);
  });
}

void FullScreenAd::RaisePaid(const AdValue& value) {
  if (!destroyed_) OnAdPaid.Invoke(value);
}
void FullScreenAd::RaiseImpression() {
  if (!destroyed_) OnAdImpressionRecorded.Invoke();
}
void FullScreenAd::RaiseClicked() {
  if (!destroyed_) OnAdClicked.Invoke();
}
void FullScreenAd::RaiseOpened() {
  if (!destroyed_) OnAdFullScreenContentOpened.Invoke();
}
void FullScreenAd::RaiseClosed() {
  if (!destroyed_) OnAdFullScreenContentClosed.Invoke();
}
void FullScreenAd::RaiseFailed(const AdError& error) {
  if (!destroyed_) OnAdFullScreenContentFailed.Invoke(error);
}

void InterstitialAd::Load(std::string_view adUnitId, const AdRequest&, LoadCompletion complete) {
  LoadAd<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(complete));
}

void RewardedAd::Load(std::string_view adUnitId, const AdRequest&, LoadCompletion complete) {
  LoadAd<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(complete));
}

void AppOpenAd::Load(std::string_view adUnitId, const AdRequest&, LoadCompletion complete) {
  LoadAd<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(complete));
}

}  // namespace cw
