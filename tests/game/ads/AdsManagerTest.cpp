/*
 * Runs the ad manager against a scripted ad network and checks the log lines, load counts and what
 * is on screen. A test first sets the network's answers or consent settings, then calls
 * StartManager, whose start sends the load requests, so answers set later would miss them.
 * Completions wait in the network until frames run: Settle lets loads finish, and Frames(1)
 * delivers the events of an ad being shown. The log keeps growing through a test, so tests note
 * Lines() and search from there when the same line may already have been written.
 */
#include <vector>

#include "engine/services/BannerView.h"
#include "engine/services/Consent.h"
#include "engine/services/FullScreenAd.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace cw::testing {
namespace {

TEST_F(AdsTest, StartLoadsEverythingAndCompletionsArriveOnlyInLaterFrames) {
  Ads_Code_Manager* manager = StartManager();
  EXPECT_EQ(Ads_Code_Manager::instance.get(), manager);
  EXPECT_TRUE(network().initialized());
  // Two banners, one app open ad, one rewarded ad and 17 interstitials make 21 requests, all still
  // pending.
  EXPECT_EQ(network().pendingLoads(), 2u + 1 + 1 + 17);
  EXPECT_TRUE(Logged("Loading banner ad."));
  EXPECT_TRUE(Logged("Loading the app open ad."));
  EXPECT_TRUE(Logged("Loading rewarded ad."));
  // The requests are out, but no completion may run inside the start itself.
  EXPECT_FALSE(Logged("loaded with response"));
  Settle();
  EXPECT_TRUE(Logged("App open ad loaded with response : { ResponseId: house-"));
  EXPECT_TRUE(Logged("Rewarded ad loaded with response : "));
  EXPECT_TRUE(Logged("Interstitial ad loaded with response : "));
  // Index 16 is the last of the 17 interstitials.
  EXPECT_TRUE(manager->appOpenAd && manager->rewardedAd && manager->interstitials[16]);
}

TEST_F(AdsTest, ASecondManagerRunsItsStartThenGoesAndItsCompletionsReachNobody) {
  Ads_Code_Manager* first = StartManager();
  // The returned pointer is dropped on purpose: this copy removes itself and must not be used.
  StartManager();
  EXPECT_EQ(Ads_Code_Manager::instance.get(), first);
  EXPECT_EQ(network().loadCount(Unit("rewarded")), 2) << "the copy runs its own start";
  EXPECT_EQ(engine->CountByName("Ads_Code_Manager"), 1);
  Settle();
  size_t loaded = 0;
  for (const LogEntry& entry : log.sink().entries()) {
    loaded += entry.message.starts_with("Rewarded ad loaded with response") ? 1 : 0;
  }
  // Two rewarded ads were requested but only one completion is logged, because the copy that asked
  // for the other is gone.
  EXPECT_EQ(loaded, 1u);
  Enter(1);
  EXPECT_EQ(Ads_Code_Manager::instance.get(), first) << "the first one survives scene loads";
}

TEST_F(AdsTest, BannersStartHiddenAtTheirPlacesAndShowOrHideWhetherOrNotLoaded) {
  // Set before the manager starts, because the start already sends the banner request.
  network().SetAnswer(AdNetwork::OfUnit(Unit("small")), AdAnswer::Fail());
  Ads_Code_Manager* manager = StartManager();
  Settle();
  ASSERT_TRUE(manager->largeBannerView && manager->smallBannerView);
  // These references stay with the current views. Once a banner is loaded again, its view has to
  // be fetched from the manager anew.
  const BannerView& large = *manager->largeBannerView;
  const BannerView& small = *manager->smallBannerView;
  EXPECT_EQ(large.size(), AdSize::MediumRectangle());
  EXPECT_EQ(large.position(), AdPosition::BottomLeft);
  EXPECT_EQ(small.size(), AdSize::Banner());
  EXPECT_EQ(small.position(), AdPosition::TopRight);
  EXPECT_TRUE(large.isLoaded());
  EXPECT_FALSE(small.isLoaded());

  struct Step {
    // Null in the first row, which checks the state before any call.
    void (Ads_Code_Manager::*operation)();
    bool largeShown, smallShown;
  };
  // The rows build on each other, so their order matters. Both banners are checked after every
  // step, to show that one call leaves the other banner alone. Hiding twice in a row changes
  // nothing.
  const Step steps[] = {
      {nullptr, false, false},
      {&Ads_Code_Manager::ShowSmallBanner, false, true},
      {&Ads_Code_Manager::ShowLargeBanner, true, true},
      {&Ads_Code_Manager::HideSmallBanner, true, false},
      {&Ads_Code_Manager::HideLargeBanner, false, false},
      {&Ads_Code_Manager::HideLargeBanner, false, false},
  };
  for (const Step& step : steps) {
    if (step.operation) (manager->*step.operation)();
    EXPECT_EQ(large.isShown(), step.largeShown);
    // The small banner failed to load, yet it still follows show and hide: the shown state does
    // not depend on the load.
    EXPECT_EQ(small.isShown(), step.smallShown);
  }
  // Reloading a banner replaces its view, hidden again.
  manager->ShowLargeBanner();
  manager->LoadLargeBanner();
  // Read through the manager, since the earlier reference belongs to the view that was just
  // replaced.
  EXPECT_FALSE(manager->largeBannerView->isShown());
  int views = 0;
  network().ForEachBanner([&](const BannerView&) { ++views; });
  // A third view here would mean that the replaced one was still registered with the network.
  EXPECT_EQ(views, 2);
}

TEST_F(AdsTest, TheAppOpenAdShowsWhenReadyAndReloadsWhenClosedOrWhenItCannotOpen) {
  Ads_Code_Manager* manager = StartManager();
  Settle();
  manager->ShowAppOpenAd();
  EXPECT_TRUE(Logged("Showing app open ad."));
  // Stops the test if nothing is showing, because the next line reads through the pointer.
  ASSERT_TRUE(network().onScreen());
  EXPECT_EQ(network().onScreen()->format(), AdFormat::AppOpen);
  // The opened, impression and paid events arrive a frame after the ad is shown.
  Frames(1);
  for (const char* line : {"App open ad full screen content opened.", "App open ad recorded an impression.",
                           "App open ad paid 0 USD."}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  network().ClickFullScreen();
  Frames(1);
  EXPECT_TRUE(Logged("App open ad was clicked."));

  // The start already logged "Loading the app open ad.", so without this mark the search after
  // closing would find that old line.
  size_t before = Lines();
  manager->ShowAppOpenAd();  // the one on screen cannot be shown again
  EXPECT_TRUE(Logged("App open ad is not ready yet.", before));
  network().CloseFullScreen();
  Frames(1);
  EXPECT_TRUE(Logged("App open ad full screen content closed.", before));
  EXPECT_TRUE(Logged("Loading the app open ad.", before));
  // One load from the start and one from the close.
  EXPECT_EQ(network().loadCount(Unit("appopen")), 2);
  // The reloaded ad must be ready before the next part. Otherwise showing it would log "not ready
  // yet" and never reach the failure to open.
  Settle();

  // It cannot open over an interstitial: logged, and a fresh one is loaded.
  manager->ShowInterstitial();
  before = Lines();
  manager->ShowAppOpenAd();
  Frames(1);
  EXPECT_TRUE(Logged("App open ad failed to open full screen content with error : "
                     "Another full-screen ad is on screen. (code 6)",
                     before));
  EXPECT_EQ(network().loadCount(Unit("appopen")), 3);
  // The failed attempt leaves the interstitial on screen undisturbed.
  EXPECT_EQ(network().onScreen()->format(), AdFormat::Interstitial);
}

TEST_F(AdsTest, AnAppOpenAdThatFailedToLoadIsNotShown) {
  network().SetAnswer(AdNetwork::OfFormat(AdFormat::AppOpen), AdAnswer::Fail());
  Ads_Code_Manager* manager = StartManager();
  Settle();
  EXPECT_TRUE(Logged("app open ad failed to load an ad with error : No fill. (code 3)"));
  const size_t before = Lines();
  manager->ShowAppOpenAd();
  EXPECT_EQ(network().onScreen(), nullptr);
  // Exactly one new line, so the last entry read below is the one this call wrote.
  ASSERT_EQ(Lines(), before + 1);
  EXPECT_EQ(log.sink().entries().back().message, "App open ad is not ready yet.");
}

TEST_F(AdsTest, ConsentFlowPaths) {
  enum Answer { Choose, Dismiss };
  struct Case {
    const char* name;
    ConsentSettings settings;
    std::vector<Answer> answers;  // given each time the form is up
    int timesShown;
    bool formHeld;
    const char* error;  // the one error line of the flow, or nullptr
  };
  ConsentSettings notRequired;
  ConsentSettings required;
  required.statusAfterUpdate = ConsentStatus::Required;
  // Each variant copies a base and changes one field, so a failing case points at that field.
  ConsentSettings updateFails = required;
  updateFails.updateError = AdErrorCode::NetworkError;
  ConsentSettings formFails = required;
  formFails.formLoadError = AdErrorCode::InternalError;
  ConsentSettings noForm;
  noForm.formAvailable = false;
  ConsentSettings requiredNoForm = required;
  requiredNoForm.formAvailable = false;
  const Case cases[] = {
      {"not required: the form is loaded, not shown", notRequired, {}, 0, true, nullptr},
      {"no form available", noForm, {}, 0, false, nullptr},
      {"required without a form: nothing to show", requiredNoForm, {}, 0, false, "No consent form is available. (code 5)"},
      {"required: shown once, then loaded and kept", required, {Choose}, 1, true, nullptr},
      {"closed without a choice: shown again", required, {Dismiss, Dismiss, Choose}, 3, true, nullptr},
      {"the update fails", updateFails, {}, 0, false, "Network error: the device is offline. (code 2)"},
      {"the form fails to load", formFails, {}, 0, false, "Internal error. (code 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Errors are counted over the whole log, so each case needs a world of its own with no lines
    // left from the one before.
    NewWorld();
    network().consent().settings = c.settings;
    Ads_Code_Manager* manager = StartManager();
    Settle();
    int shown = 0;
    for (Answer answer : c.answers) {
      // An answer makes sense only while the form is up, so the case stops here if it is not.
      ASSERT_TRUE(network().consent().formShown()) << "answer " << shown;
      EXPECT_TRUE(network().screenCovered());
      ++shown;
      answer == Choose ? network().consent().Choose(true) : network().consent().Dismiss();
      // Gives the manager time to load the next form, and to show it if consent is still required,
      // before the next answer. With Dismiss, Dismiss, Choose the form comes up three times.
      Settle();
    }
    // After the last answer no further form may appear.
    EXPECT_FALSE(network().consent().formShown());
    EXPECT_EQ(shown, c.timesShown);
    // A held form is one loaded for later. It is expected after a choice too, while every failing
    // case leaves the pointer null.
    EXPECT_EQ(manager->consentForm != nullptr, c.formHeld);
    size_t errors = 0;
    for (const LogEntry& entry : log.sink().entries()) {
      if (entry.type != LogType::Error) continue;
      ++errors;
      // Compares each error as it is found, so an unexpected one is printed with its text.
      EXPECT_EQ(entry.message, c.error ? c.error : "");
    }
    // Needed besides the comparison above, which checks nothing when no error was logged and would
    // accept the same error twice.
    EXPECT_EQ(errors, c.error ? 1u : 0u);
    EXPECT_TRUE(manager->rewardedAd) << "ads load whatever consent says";
  }
}

}  // namespace
}  // namespace cw::testing
