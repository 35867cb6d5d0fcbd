#include "engine/services/AdNetwork.h"

#include <algorithm>
#include <array>

#include "engine/core/Application.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/Network.h"

namespace cw {
namespace {

// Clearly not real units: the network's own test units, one per format.
constexpr std::array<std::string_view, kAdFormatCount> kTestAdUnits = {
    "cw-test-pub-0000000000000000/0000000001",  // banner
    "cw-test-pub-0000000000000000/0000000002",  // interstitial
    "cw-test-pub-0000000000000000/0000000003",  // rewarded
    "cw-test-pub-0000000000000000/0000000004",  // app-open
};

// A load is due once the frame clock has reached it; the margin absorbs float steps.
constexpr double kDueMargin = 1e-6;

std::vector<HouseAd> DefaultHouseAds() {
  return {
      {"Cobbleway", "The night route is open: drive the city after dark.", ""},
      {"Cobbleway", "Three coaches, one city. Which one is yours?", ""},
      {"Cobbleway", "Park it without a scratch in the parking challenge.", ""},
  };
}

}  // namespace

AdNetwork::AdNetwork() : consent_(queue_), houseAds_(DefaultHouseAds()) {}

AdNetwork::~AdNetwork() = default;

AdNetwork& AdNetwork::current() { return Engine::current().GetOrAddSubsystem<AdNetwork>(); }

std::string_view AdNetwork::TestAdUnitId(AdFormat format) { return kTestAdUnits[static_cast<size_t>(format)]; }

bool AdNetwork::IsTestAdUnit(std::string_view adUnitId) {
  return std::find(kTestAdUnits.begin(), kTestAdUnits.end(), adUnitId) != kTestAdUnits.end();
}

void AdNetwork::Initialize(std::function<void()> onInitialized) {
  AdNetwork& network = current();
  network.initialized_ = true;
  if (onInitialized) network.Post(std::move(onInitialized));
}

void AdNetwork::SetAnswer(AdMatcher matcher, AdAnswer answer) { rules_.push_back({std::move(matcher), answer}); }

void AdNetwork::ResetAnswers() { rules_.clear(); }

AdAnswer AdNetwork::AnswerFor(AdFormat format, std::string_view adUnitId) const {
  AdAnswer answer;
  for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
    if (rule->matcher(format, adUnitId)) {
      answer = rule->answer;
      break;
    }
  }
  if (IsTestAdUnit(adUnitId)) answer.fills = true;
  return answer;
}

AdMatcher AdNetwork::AnyAd() {
  return [](AdFormat, std::string_view) { return true; };
}

AdMatcher AdNetwork::OfFormat(AdFormat format) {
  return [format](AdFormat asked, std::string_view) { return asked == format; };
}

AdMatcher AdNetwork::OfUnit(std::string adUnitId) {
  return [adUnitId = std::move(adUnitId)](AdFormat, std::string_view asked) { return asked == adUnitId; };
}

void AdNetwork::SetHouseAds(std::vector<HouseAd> ads) {
  houseAds_ = ads.empty() ? DefaultHouseAds() : std::move(ads);
}

void AdNetwork::RequestLoad(AdFormat format, std::string adUnitId, AdLoadCompletion complete) {
  auto counted = loadCounts_.find(adUnitId);
  if (counted == loadCounts_.end()) counted = loadCounts_.emplace(adUnitId, 0).first;
  ++counted->second;
  const AdAnswer answer = AnswerFor(format, adUnitId);
  const double now = Engine::current().time().unscaledTime;
  pending_.push_back({format, std::move(adUnitId), now + std::max(0.0f, answer.latency), answer.fills,
                      answer.failure, std::move(complete)});
}

int AdNetwork::loadCount(std::string_view adUnitId) const {
  auto counted = loadCounts_.find(adUnitId);
  return counted == loadCounts_.end() ? 0 : counted->second;
}

void AdNetwork::Settle(PendingLoad& load) {
  AdLoadResult result;
  if (load.adUnitId.empty()) {
    result.error = MakeError(AdErrorCode::InvalidRequest);
  } else if (!Network::isReachable()) {
    result.error = MakeError(AdErrorCode::NetworkError);
  } else if (!load.fills) {
    result.error = MakeError(load.failure);
  } else {
    result.response = {++lastResponseId_, load.adUnitId, load.format};
    result.creative = houseAds_[result.response.responseId % houseAds_.size()];
  }
  Post([complete = std::move(load.complete), result = std::move(result)] {
    if (complete) complete(result);
  });
}

void AdNetwork::BeginFrame() {
  if (!pending_.empty()) {
    const double now = Engine::current().time().unscaledTime + kDueMargin;
    // Settle in request order; the rest keep waiting.
    settling_.clear();
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const PendingLoad& load) { return load.due <= now; });
    std::move(pending_.begin(), due, std::back_inserter(settling_));
    pending_.erase(pending_.begin(), due);
    for (PendingLoad& load : settling_) Settle(load);
    settling_.clear();
  }
  queue_.Drain();
}

bool AdNetwork::Present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> onReward) {
  if (onScreen_ || !ad) return false;
  onScreen_ = std::move(ad);
  onReward_ = std::move(onReward);
  return true;
}

bool AdNetwork::WatchToEnd() {
  if (!onScreen_) return false;
  if (onScreen_->format() == AdFormat::Rewarded && onReward_) {
    std::shared_ptr<FullScreenAd> ad = onScreen_;
    Post([ad, onReward = std::move(onReward_), granted = reward] {
      if (!ad->destroyed()) onReward(granted);
    });
  }
  return CloseFullScreen();
}

bool AdNetwork::CloseFullScreen() {
  if (!onScreen_) return false;
  std::shared_ptr<FullScreenAd> ad = std::move(onScreen_);
  onScreen_.reset();
  onReward_ = nullptr;
  Post([ad] { ad->RaiseClosed(); });
  return true;
}

bool AdNetwork::ClickFullScreen() {
  if (!onScreen_) return false;
  std::shared_ptr<FullScreenAd> ad = onScreen_;
  Post([ad] { ad->RaiseClicked(); });
  if (!ad->creative().address.empty()) Application::OpenURL(ad->creative().address);
  return true;
}

void AdNetwork::Track(const std::shared_ptr<BannerView>& banner) {
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& tracked) {
    auto live = tracked.lock();
    return !live || live->destroyed();
  });
  banners_.push_back(banner);
}

void AdNetwork::ForEachBanner(const std::function<void(const BannerView& banner)>& visit) const {
  for (const auto& tracked : banners_) {
    if (auto banner = tracked.lock(); banner && !banner->destroyed()) visit(*banner);
  }
}

}  // namespace cw
