/*
 * Drives the ad network through a real engine stepped by hand, and checks what loads, shows and
 * closes report and when. Tests choose an answer for a load, advance frames, then read what the
 * callbacks wrote into local variables. State such as the screen cover changes at once, while
 * completions and events wait for a frame, so many checks come in pairs, one before the frame and
 * one after. Reachability and stderr logging are static settings shared by all the tests, which is
 * why the fixture sets them on both sides of each one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/Network.h"

namespace cw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AdNetworkTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the engine already exists when reachability is
  // set.
  AdNetworkTest() {
    Debug::SetStderrEnabled(false);
    Network::SetReachable(true);
  }
  // The offline cases switch the network off, and the setting is static, so it would otherwise
  // outlast the fixture.
  ~AdNetworkTest() override {
    Network::SetReachable(true);
    Debug::SetStderrEnabled(true);
  }
  // Rounds to the nearest whole number of frames: 0.25 s is 15 frames and 0.5 s is 30. Without the
  // added half, a quotient a hair under 15 would be cut to 14.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
  }
  // Loads a rewarded ad of `unit` and runs frames until it has come back.
  std::shared_ptr<RewardedAd> LoadedRewarded(const std::string& unit) {
    // The callback writes to this local by reference, so the load must come back within the 30
    // frames below. A unit answered with Slow takes about five seconds and does not fit here.
    std::shared_ptr<RewardedAd> loaded;
    RewardedAd::Load(unit, AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, const AdError*) { loaded = ad; });
    Run(0.5f);
    return loaded;
  }

  // Declared before the engine, so it is capturing while the engine is built and until after the
  // engine is destroyed.
  ScopedLogCapture log;
  Engine engine;
  // Must stay below the engine: members initialise in declaration order, and the current network
  // is looked up once the engine exists.
  AdNetwork& network = AdNetwork::current();
};

TEST_F(AdNetworkTest, LoadsAnswerAsSetAfterTheirLatencyAndOnlyInsideAFrame) {
  struct Case {
    const char* name;
    std::string unit;
    // Empty leaves the default answer in force after the reset.
    std::optional<AdAnswer> answer;  // for every load
    bool online;
    // Together with settled this brackets the latency: 0.15 to 0.25 s for ordinary answers, 4.9 to
    // 5.1 s for slow ones. Both are counted from the load.
    float notYet;   // seconds after which nothing has come back yet
    float settled;  // seconds after which the load has come back
    std::optional<AdErrorCode> error;
  };
  const std::string unit = "cw-app-pub-1/1";
  const std::string testUnit(AdNetwork::TestAdUnitId(AdFormat::Interstitial));
  const Case cases[] = {
      {"fills by default", unit, std::nullopt, true, 0.15f, 0.25f, std::nullopt},
      {"fail", unit, AdAnswer::Fail(), true, 0.15f, 0.25f, AdErrorCode::NoFill},
      {"fail with a code", unit, AdAnswer::Fail(AdErrorCode::InternalError), true, 0.15f, 0.25f,
       AdErrorCode::InternalError},
      {"slow", unit, AdAnswer::Slow(), true, 4.9f, 5.1f, std::nullopt},
      {"offline", unit, std::nullopt, false, 0.15f, 0.25f, AdErrorCode::NetworkError},
      {"the test unit always fills", testUnit, AdAnswer::Fail(), true, 0.15f, 0.25f, std::nullopt},
      {"the test unit still needs the network", testUnit, std::nullopt, false, 0.15f, 0.25f,
       AdErrorCode::NetworkError},
      {"no unit", "", std::nullopt, true, 0.15f, 0.25f, AdErrorCode::InvalidRequest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one network, so an answer set by one row would otherwise still apply to the
    // next.
    network.ResetAnswers();
    if (c.answer) network.SetAnswer(AdNetwork::AnyAd(), *c.answer);
    // Set for online rows too, because the row before may have gone offline.
    Network::SetReachable(c.online);
    int calls = 0;
    std::shared_ptr<InterstitialAd> loaded;
    std::optional<AdErrorCode> error;
    InterstitialAd::Load(c.unit, AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, const AdError* e) {
      ++calls;
      loaded = ad;
      if (e) error = e->code;
    });
    EXPECT_EQ(calls, 0) << "a completion never runs inside Load";
    Run(c.notYet);
    EXPECT_EQ(calls, 0);
    // Only the remainder is run, since notYet has already passed: for the slow row 5.1 - 4.9 = 0.2
    // s, which is 12 frames.
    Run(c.settled - c.notYet);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(error, c.error);
    // A completion brings either an ad or an error, so a missing error must mean a non-null ad.
    EXPECT_EQ(loaded != nullptr, !c.error);
    if (loaded) {
      EXPECT_EQ(loaded->GetResponseInfo().adUnitId, c.unit);
    }
  }
}

TEST_F(AdNetworkTest, TheLatestMatchingAnswerWins) {
  network.SetAnswer(AdNetwork::OfFormat(AdFormat::Rewarded), AdAnswer::Fail());
  // Unit 1/2 as a rewarded ad matches both rules and takes this later one. Unit 1/1 matches only
  // the format rule and fails, and the banner matches neither, so it gets the default fill.
  network.SetAnswer(AdNetwork::OfUnit("cw-app-pub-1/2"), AdAnswer::Slow());
  EXPECT_FALSE(network.AnswerFor(AdFormat::Rewarded, "cw-app-pub-1/1").fills);
  EXPECT_TRUE(network.AnswerFor(AdFormat::Rewarded, "cw-app-pub-1/2").fills);
  EXPECT_EQ(network.AnswerFor(AdFormat::Rewarded, "cw-app-pub-1/2").latency, AdAnswer::kSlowLatency);
  EXPECT_TRUE(network.AnswerFor(AdFormat::Banner, "cw-app-pub-1/1").fills);
  // Being set last beats being more specific: the rule for any ad now overrides the failure set
  // for rewarded ads.
  network.SetAnswer(AdNetwork::AnyAd(), AdAnswer::Fill());
  EXPECT_TRUE(network.AnswerFor(AdFormat::Rewarded, "cw-app-pub-1/1").fills);
}

TEST_F(AdNetworkTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    // The vector needs no lock, because the work that writes to it runs in the main thread's frame
    // and not where it is posted.
    for (int i = 0; i < 3; ++i) network.Post([&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  // Joining first makes certain that all three posts are queued, so a single frame must run them
  // all.
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  engine.Frame(kFrame);
  ASSERT_EQ(ranOn.size(), 3u);
  for (std::thread::id id : ranOn) EXPECT_EQ(id, mainThread);
}

TEST_F(AdNetworkTest, AFullScreenAdCoversTheScreenUntilWatchedOrClosed) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded("cw-app-pub-1/3");
  ASSERT_TRUE(ad);
  std::vector<std::string> events;
  // The handlers share one vector, so comparing it checks the order of the events as well as their
  // number.
  ad->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
  ad->OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
  ad->OnAdPaid.Add([&](AdValue v) { events.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode); });
  ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
  ad->OnAdFullScreenContentFailed.Add([&](const AdError& e) { events.push_back("failed " + e.message); });

  ASSERT_TRUE(ad->CanShowAd());
  ad->Show([&](Reward reward) { events.push_back("reward " + reward.type); });
  EXPECT_TRUE(events.empty()) << "events wait for the frame";
  // The cover goes up inside Show, before the opened event is raised, so input can be blocked
  // without waiting for a frame.
  EXPECT_TRUE(network.screenCovered());
  EXPECT_FALSE(ad->CanShowAd());
  engine.Frame(kFrame);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 0 USD"}));

  // Another full-screen ad cannot open over it, and this one cannot be shown twice.
  std::shared_ptr<RewardedAd> second = LoadedRewarded("cw-app-pub-1/4");
  std::optional<AdErrorCode> secondError;
  second->OnAdFullScreenContentFailed.Add([&](const AdError& e) { secondError = e.code; });
  second->Show(nullptr);
  // Refused for a different reason than the second ad, and reported to this ad's own failure
  // handler. Neither refusal takes the first ad off the screen.
  ad->Show(nullptr);
  engine.Frame(kFrame);
  EXPECT_EQ(secondError, AdErrorCode::AnotherAdShown);
  EXPECT_EQ(events.back(), "failed The ad has already been shown.");
  EXPECT_EQ(network.onScreen(), ad.get());

  // Leaves only the events of the ending for the next comparison, where the reward must come
  // before closed.
  events.clear();
  EXPECT_TRUE(network.WatchToEnd());
  EXPECT_FALSE(network.screenCovered());
  engine.Frame(kFrame);
  EXPECT_EQ(events, (std::vector<std::string>{"reward coins", "closed"}));
  EXPECT_FALSE(network.WatchToEnd()) << "nothing is on screen any more";
  EXPECT_FALSE(network.CloseFullScreen());

  // Closed at once: no reward.
  second = LoadedRewarded("cw-app-pub-1/4");
  bool rewarded = false, closed = false;
  second->OnAdFullScreenContentClosed.Add([&] { closed = true; });
  second->Show([&](Reward) { rewarded = true; });
  EXPECT_TRUE(network.CloseFullScreen());
  engine.Frame(kFrame);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rewarded);
}

TEST_F(AdNetworkTest, ADestroyedAdStaysOnScreenUntilClosedButRaisesNothing) {
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load("cw-app-pub-1/5", AdRequest{}, [&](std::shared_ptr<InterstitialAd> a, const AdError*) { ad = a; });
  Run(0.5f);
  ASSERT_TRUE(ad);
  int events = 0;
  ad->OnAdFullScreenContentOpened.Add([&] { ++events; });
  ad->OnAdFullScreenContentClosed.Add([&] { ++events; });
  ad->Show();
  // The opened event is still waiting for the frame at this point, so destroying the ad must drop
  // it as well as the later closed event. The network keeps the ad on screen until it is told to
  // close it.
  ad->Destroy();
  engine.Frame(kFrame);
  EXPECT_EQ(network.onScreen(), ad.get());
  EXPECT_TRUE(network.CloseFullScreen());
  engine.Frame(kFrame);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(network.screenCovered());
}

TEST_F(AdNetworkTest, BannersLoadShowHideAndLeaveTheScreenWhenDestroyed) {
  network.SetAnswer(AdNetwork::OfUnit("cw-app-pub-1/7"), AdAnswer::Fail());
  auto good = std::make_shared<BannerView>("cw-app-pub-1/6", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  auto bad = std::make_shared<BannerView>("cw-app-pub-1/7", AdSize::Banner(), AdPosition::TopRight);
  int loaded = 0;
  std::optional<AdErrorCode> failed;
  good->OnBannerAdLoaded.Add([&] { ++loaded; });
  bad->OnBannerAdLoadFailed.Add([&](const AdError& e) { failed = e.code; });
  good->LoadAd(AdRequest{});
  bad->LoadAd(AdRequest{});
  // Hidden while its load is still pending: visibility and loading are independent, so the ad must
  // still arrive.
  good->Hide();
  Run(0.5f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(good->isLoaded());
  EXPECT_EQ(failed, AdErrorCode::NoFill);
  EXPECT_FALSE(bad->isLoaded());
  EXPECT_FALSE(good->isShown());
  EXPECT_TRUE(bad->isShown()) << "a view shows whether or not an ad has loaded";

  // Lists the shown banners by position, which tells the two apart because each has its own
  // corner.
  auto shown = [&] {
    std::vector<AdPosition> positions;
    network.ForEachBanner([&](const BannerView& banner) {
      if (banner.isShown()) positions.push_back(banner.position());
    });
    return positions;
  };
  EXPECT_EQ(shown(), (std::vector<AdPosition>{AdPosition::TopRight}));
  good->Show();
  bad->Hide();
  EXPECT_EQ(shown(), (std::vector<AdPosition>{AdPosition::BottomLeft}));
  good->Destroy();
  // Showing a destroyed view must not bring it back. The other view is hidden by now, so the list
  // has to be empty.
  good->Show();
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(network.screenCovered()) << "banners never cover the screen";
}

}  // namespace
}  // namespace cw
