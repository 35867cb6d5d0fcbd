/*
 * Simulates an ad service. RequestLoad fixes the answer and due time of a load, BeginFrame settles
 * those that have come due, and Settle posts the outcome to the queue, which BeginFrame drains
 * last. One full-screen ad at a time moves from Present to CloseFullScreen, with its playback
 * advanced by the same frame step. Game callbacks are posted rather than called in place, whereas
 * onScreenChanged fires at once.
 */
#include "engine/services/AdNetwork.h"

#include <algorithm>
#include <array>
#include <utility>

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

// The studio's other coach games.
std::vector<HouseAd> DefaultHouseAds() {
  return {
      {"Harbour Line Coach", "Drive the night ferry shuttle along the quays. Free to play.",
       "https://store.cobbleway.example/app/harbour-line-coach"},
      {"Mountain Pass Coach", "Hairpins, snow chains and forty passengers. Can you make the summit?",
       "https://store.cobbleway.example/app/mountain-pass-coach"},
      {"Coach Depot Tycoon", "Build the city's biggest coach depot, one route at a time.",
       "https://store.cobbleway.example/app/coach-depot-tycoon"},
  };
}

}  // namespace

// consent_ takes a reference to queue_, so queue_ has to stay declared before it in the class.
AdNetwork::AdNetwork() : consent_(queue_), houseAds_(DefaultHouseAds()) {}

AdNetwork::~AdNetwork() = default;

AdNetwork& AdNetwork::current() { return Engine::current().GetOrAddSubsystem<AdNetwork>(); }

std::string_view AdNetwork::TestAdUnitId(AdFormat format) { return kTestAdUnits[static_cast<size_t>(format)]; }

bool AdNetwork::IsTestAdUnit(std::string_view adUnitId) {
  return std::find(kTestAdUnits.begin(), kTestAdUnits.end(), adUnitId) != kTestAdUnits.end();
}

// The completion is only queued here, so it runs at a later drain and not inside this call.
void AdNetwork::Initialize(std::function<void()> onInitialized) {
  AdNetwork& network = current();
  network.initialized_ = true;
  if (onInitialized) network.Post(std::move(onInitialized));
}

// Rules pile up until ResetAnswers. Loads already requested keep the answer they were given.
void AdNetwork::SetAnswer(AdMatcher matcher, AdAnswer answer) { rules_.push_back({std::move(matcher), answer}); }

void AdNetwork::ResetAnswers() { rules_.clear(); }

// Walks the rules from newest to oldest and stops at the first match; with no match the defaults
// stand, a fill after 0.2 seconds.
AdAnswer AdNetwork::AnswerFor(AdFormat format, std::string_view adUnitId) const {
  AdAnswer answer;
  for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
    if (rule->matcher(format, adUnitId)) {
      answer = rule->answer;
      break;
    }
  }
  // Overrides only the fill. A matching slow rule still delays a test unit by its 5 seconds.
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
  // The matcher owns its copy of the id, since it outlives this call inside rules_.
  return [adUnitId = std::move(adUnitId)](AdFormat, std::string_view asked) { return asked == adUnitId; };
}

void AdNetwork::SetHouseAds(std::vector<HouseAd> ads) {
  // The list must never be empty, because Settle takes a remainder by its size.
  houseAds_ = ads.empty() ? DefaultHouseAds() : std::move(ads);
}

void AdNetwork::RequestLoad(AdFormat format, std::string adUnitId, AdLoadCompletion complete) {
  auto counted = loadCounts_.find(adUnitId);
  // The count and the answer both need the id, so they come before it is moved into the pending
  // load.
  if (counted == loadCounts_.end()) counted = loadCounts_.emplace(adUnitId, 0).first;
  ++counted->second;
  const AdAnswer answer = AnswerFor(format, adUnitId);
  const double now = Engine::current().time().unscaledTime;
  // Fill, failure and due time are frozen now, while reachability is checked on settling. A
  // request at 10.0 with the default latency is due at 10.2; a negative latency counts as zero.
  pending_.push_back({format, std::move(adUnitId), now + std::max(0.0f, answer.latency), answer.fills,
                      answer.failure, std::move(complete)});
}

int AdNetwork::loadCount(std::string_view adUnitId) const {
  auto counted = loadCounts_.find(adUnitId);
  return counted == loadCounts_.end() ? 0 : counted->second;
}

// The first failing check decides the error: an empty id, then an unreachable network, then the
// answer's refusal. That is why even a test unit fails offline. The load's completion is moved
// out, so a load can be settled only once.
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
    // Response ids start at 1, so with three house ads the creatives run 1, 2, 0, 1 and so on.
    result.creative = houseAds_[result.response.responseId % houseAds_.size()];
  }
  Post([complete = std::move(load.complete), result = std::move(result)] {
    if (complete) complete(result);
  });
}

// Order matters: loads settle and playback advances before the drain, so completions and rewards
// posted here go out in the same frame. A completion that requests another load adds to pending_
// after this frame's pass, so that load waits for the next frame even with zero latency.
void AdNetwork::BeginFrame() {
  if (!pending_.empty()) {
    const double now = Engine::current().time().unscaledTime + kDueMargin;
    // Settle in request order; the rest keep waiting.
    settling_.clear();
    // Stable, so that loads due in the same frame settle in the order they were requested, and the
    // waiting ones keep their order too.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const PendingLoad& load) { return load.due <= now; });
    std::move(pending_.begin(), due, std::back_inserter(settling_));
    pending_.erase(pending_.begin(), due);
    for (PendingLoad& load : settling_) Settle(load);
    settling_.clear();
  }
  if (onScreen_) {
    playback_.elapsed += Engine::current().time().unscaledDeltaTime;
    // May hold on frame after frame; GrantReward does nothing once the callback has been handed
    // over.
    if (playback_.rewardEarned()) GrantReward();
  }
  queue_.Drain();
}

bool AdNetwork::Present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> onReward) {
  if (onScreen_ || !ad) return false;
  playback_ = {ad->format(), 0.0};
  onScreen_ = std::move(ad);
  onReward_ = std::move(onReward);
  // Raised last, so listeners already find the new ad and its playback in place.
  onScreenChanged.Invoke();
  return true;
}

// Taking the callback out of onReward_ is what makes the reward a single one. The amount is copied
// at this moment, so a later change to reward does not alter it, and an ad destroyed before the
// drain grants nothing.
void AdNetwork::GrantReward() {
  if (!onScreen_ || onScreen_->format() != AdFormat::Rewarded || !onReward_) return;
  std::shared_ptr<FullScreenAd> ad = onScreen_;
  Post([ad, onReward = std::exchange(onReward_, nullptr), granted = reward] {
    if (!ad->destroyed()) onReward(granted);
  });
}

bool AdNetwork::WatchToEnd() {
  if (!onScreen_) return false;
  // Must precede the close, which drops onReward_.
  GrantReward();
  return CloseFullScreen();
}

bool AdNetwork::CloseFullScreen() {
  if (!onScreen_) return false;
  std::shared_ptr<FullScreenAd> ad = std::move(onScreen_);
  onScreen_.reset();
  // Discards a reward not yet earned; one already posted carries its own callback and is
  // unaffected.
  onReward_ = nullptr;
  Post([ad] { ad->RaiseClosed(); });
  // The screen is already free here, so a listener can present the next ad straight away.
  onScreenChanged.Invoke();
  return true;
}

bool AdNetwork::TapClose() { return onScreen_ && playback_.closeShown() && CloseFullScreen(); }

// The consent form takes priority over an ad and swallows the press even when its settings keep it
// open. An ad likewise swallows a press made before its close button shows.
bool AdNetwork::Back() {
  if (consent_.formShown()) {
    if (consent_.settings.backDismisses) consent_.Dismiss();
    return true;
  }
  if (!onScreen_) return false;
  TapClose();
  return true;
}

bool AdNetwork::ClickFullScreen() {
  if (!onScreen_) return false;
  std::shared_ptr<FullScreenAd> ad = onScreen_;
  Post([ad] { ad->RaiseClicked(); });
  // The address opens immediately, while the click event waits for the drain.
  if (!ad->creative().address.empty()) Application::OpenURL(ad->creative().address);
  return true;
}

// Holds banners weakly, so tracking does not keep them alive. Expired and destroyed entries are
// swept out on each new banner, which bounds the list without a separate untrack call.
void AdNetwork::Track(const std::shared_ptr<BannerView>& banner) {
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& tracked) {
    auto live = tracked.lock();
    return !live || live->destroyed();
  });
  banners_.push_back(banner);
}

// Looks the banner up by identity to get a shared owner, which keeps it alive until the posted
// event runs. An untracked or hidden banner is ignored.
void AdNetwork::ClickBanner(const BannerView& banner) {
  for (const auto& tracked : banners_) {
    std::shared_ptr<BannerView> live = tracked.lock();
    if (live.get() != &banner || !live->isShown()) continue;
    Post([live] {
      // Checked again because the game may destroy the banner between the tap and the drain.
      if (!live->destroyed()) live->OnAdClicked.Invoke();
    });
    if (!live->creative().address.empty()) Application::OpenURL(live->creative().address);
    return;
  }
}

// The visitor must not call Track, which erases from and appends to the list being walked.
void AdNetwork::ForEachBanner(const std::function<void(const BannerView& banner)>& visit) const {
  for (const auto& tracked : banners_) {
    if (auto banner = tracked.lock(); banner && !banner->destroyed()) visit(*banner);
  }
}

}  // namespace cw
