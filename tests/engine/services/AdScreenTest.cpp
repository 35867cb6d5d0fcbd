/*
 * Plays ads, the consent form and banners over a game canvas and checks what is drawn and who
 * receives each tap. Taps go through the event system and Escape through the input system, so they
 * take the same path as a player's input. The results are read from the network, from the widgets
 * found by name, and from two counters of what got through: the game button's taps and the last
 * address opened. Widgets for full-screen ads and the form follow the network's state at once,
 * while countdowns, progress and banners move with frames.
 */
#include "engine/services/AdScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace cw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The ad screen over a game canvas whose one button fills the screen, with the screen cover
// set as the app sets it.
class AdScreenTest : public ::testing::Test {
 protected:
  AdScreenTest() {
    Debug::SetStderrEnabled(false);
    Network::SetReachable(true);
    // The tap at the middle and the expected banner rectangles are in pixels, so they hold only at
    // this resolution.
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    // The opener captures the fixture, so the destructor has to clear it.
    Application::SetUrlOpener([this](std::string_view address) { opened = address; });
    // The condition and the root are passed as functions, so they can be asked for at the time of
    // a tap; the ad screen itself is created only further down.
    events.SetScreenCover({[] { return AdNetwork::current().screenCovered(); }, "the ad", [] { return AdScreen::root(); }});
    Canvas* game = Canvas::Create("Game");
    RectTransform* rect = RectTransform::Create("GameButton", game->rectTransform());
    // Filling the screen makes the button a detector: a tap that slips past an ad lands here
    // wherever it was aimed.
    rect->Stretch();
    rect->gameObject()->AddComponent<Image>();
    rect->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++gameTaps; });
    AdScreen::Create();
  }
  // This body runs before the members are destroyed, so the engine is still there while the
  // devices are reset.
  ~AdScreenTest() override {
    InputSystem::current().ResetDevices();
    Application::SetUrlOpener(nullptr);
    Debug::SetStderrEnabled(true);
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
  }
  // Works for the ad types whose static Load takes a unit, a request and a completion. The
  // completion writes to a local, so it has to arrive within the half second run here.
  template <class Ad>
  std::shared_ptr<Ad> Loaded() {
    std::shared_ptr<Ad> loaded;
    Ad::Load("cw-app-pub-1/9", AdRequest{}, [&](std::shared_ptr<Ad> ad, const AdError*) { loaded = ad; });
    Run(0.5f);
    return loaded;
  }
  // Null when there is no such object. Shown and Tap use the result unchecked, so call them only
  // for widgets that have already been created.
  GameObject* Widget(const char* name) { return engine.FindByName(name); }
  bool Shown(const char* name) { return Widget(name)->activeInHierarchy(); }
  void Tap(const Vector2& at) { events.Click(1, at); }
  // A tap where the widget is, whether or not it is up.
  void Tap(const char* name) { Tap(Widget(name)->GetComponent<RectTransform>()->screenCenter()); }
  // Press and release get a frame each, so that a later call is seen as a new press.
  void PressEscape() {
    InputSystem::current().keyboard().SetKey("escape", true);
    engine.Frame(kFrame);
    InputSystem::current().keyboard().SetKey("escape", false);
    engine.Frame(kFrame);
  }

  ScopedLogCapture log;
  // The references below are looked up after the engine is built, so the order of these members
  // matters.
  Engine engine;
  AdNetwork& network = AdNetwork::current();
  EventSystem& events = EventSystem::current();
  const Vector2 middle{960.0f, 540.0f};
  int gameTaps = 0;
  std::string opened;  // the last address a tap opened
};

TEST_F(AdScreenTest, AnInterstitialTakesEveryTapAndShowsItsCloseButtonAfterItsCountdown) {
  // Proves that the button does react, without which the later checks for no game taps would mean
  // nothing.
  Tap(middle);
  ASSERT_EQ(gameTaps, 1) << "the game's button takes taps while no ad is up";
  std::shared_ptr<InterstitialAd> ad = Loaded<InterstitialAd>();
  ASSERT_TRUE(ad);
  ad->Show();
  EXPECT_TRUE(Shown("AdFullScreen")) << "the card is up as soon as the ad is";
  engine.Frame(kFrame);
  EXPECT_TRUE(Shown("AdCountdown"));
  EXPECT_FALSE(Shown("AdCloseButton"));
  EXPECT_FALSE(Shown("AdRewardBar"));

  // Before the countdown ends, neither a tap where the button will be nor Back closes it.
  Tap(middle);
  Tap("AdCloseButton");
  // Back returns true although the ad stays up: the press counts as handled, so the game must not
  // act on it as well.
  EXPECT_TRUE(network.Back());
  PressEscape();
  EXPECT_EQ(network.onScreen(), ad.get());
  EXPECT_EQ(gameTaps, 1) << "the game below takes no tap";
  // The card's own button is the ad's click: it opens the advertised game's page.
  Tap("AdActionButton");
  EXPECT_EQ(opened, ad->creative().address);
  EXPECT_FALSE(opened.empty());

  // Three frames have already passed since Show, one run directly and two in PressEscape, so a
  // full delay from here is sure to pass the end of the countdown.
  Run(AdPlayback::kInterstitialCloseDelay);
  EXPECT_TRUE(Shown("AdCloseButton"));
  EXPECT_FALSE(Shown("AdCountdown"));
  // No frame is run before the checks that follow: closing and hiding the card both happen within
  // the tap.
  Tap("AdCloseButton");
  EXPECT_EQ(network.onScreen(), nullptr);
  EXPECT_FALSE(Shown("AdFullScreen")) << "the card goes with the ad, before the next frame";
  EXPECT_EQ(gameTaps, 1) << "the close button's tap is the ad's";
  Tap(middle);
  EXPECT_EQ(gameTaps, 2);
  EXPECT_FALSE(network.Back()) << "with nothing up, Back is the game's";
}

TEST_F(AdScreenTest, TheAppOpenAdClosesAtOnceByItsButtonOrByEscape) {
  // Each way of closing gets a newly loaded ad, as the first round has used up its own.
  for (bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "escape" : "close button");
    std::shared_ptr<AppOpenAd> ad = Loaded<AppOpenAd>();
    ASSERT_TRUE(ad);
    ad->Show();
    engine.Frame(kFrame);
    EXPECT_TRUE(Shown("AdCloseButton"));
    EXPECT_FALSE(Shown("AdCountdown"));
    if (byEscape) {
      PressEscape();
    } else {
      Tap("AdCloseButton");
    }
    EXPECT_EQ(network.onScreen(), nullptr);
  }
}

TEST_F(AdScreenTest, ARewardedAdPaysOnceWhenItHasPlayedToItsEndAndNothingWhenClosedBefore) {
  enum class Ending { CloseButton, Escape, WatchedByScript };
  struct Case {
    const char* name;
    // Zero runs no frame at all, so the ad is ended before it has played. 5.1 s is 306 frames, a
    // few more than the 300 of the full length.
    float seconds;  // on screen before it ends
    Ending ending;
    int rewards;
  };
  const Case cases[] = {
      {"closed two seconds in", 2.0f, Ending::CloseButton, 0},
      {"Back one second in", 1.0f, Ending::Escape, 0},
      {"played to its end, then closed", 5.1f, Ending::CloseButton, 1},
      {"played to its end, then Back", 5.1f, Ending::Escape, 1},
      {"played to its end, then ad-watch", 5.1f, Ending::WatchedByScript, 1},
      {"ad-watch at once", 0.0f, Ending::WatchedByScript, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<RewardedAd> ad = Loaded<RewardedAd>();
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](Reward) { ++rewards; });
    Run(c.seconds);
    // Checked before the ending is applied, to show that the reward depends on the time played and
    // not on closing.
    EXPECT_EQ(rewards, c.seconds >= AdPlayback::kRewardedLength ? 1 : 0) << "the reward comes at the end, ad still up";
    if (c.seconds > 0.0f) {
      // The fill is the share played: 2 s of 5 gives 0.4, and 5.1 s is capped at 1. One frame adds
      // about 0.003, so the tolerance allows for a few frames.
      EXPECT_NEAR(Widget("AdRewardFill")->GetComponent<Image>()->fillAmount(),
                  std::min(c.seconds / AdPlayback::kRewardedLength, 1.0), 0.01);
      EXPECT_TRUE(Shown("AdCloseButton"));
    }
    switch (c.ending) {
      case Ending::CloseButton: Tap("AdCloseButton"); break;
      case Ending::Escape: PressEscape(); break;
      // For the ad already played to its end, this must close it without paying a second time.
      case Ending::WatchedByScript: network.WatchToEnd(); break;
    }
    // Runs another full length after the ending, so a reward that was still to come, or a second
    // one, would show up in the count.
    Run(AdPlayback::kRewardedLength);
    EXPECT_EQ(network.onScreen(), nullptr);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(gameTaps, 0);
  }
}

TEST_F(AdScreenTest, TheConsentFormWaitsForAChoiceAndBackDismissesItOnlyWhenItsSettingsAllow) {
  ConsentService& consent = network.consent();
  // Makes the update report that consent is needed, so it has to be set before Update is called.
  consent.settings.statusAfterUpdate = ConsentStatus::Required;
  consent.Update({}, nullptr);
  consent.ShowForm(nullptr);
  EXPECT_TRUE(Shown("ConsentForm"));
  Tap(middle);
  // By default Escape leaves the form up, and the tap beside its buttons neither answers it nor
  // reaches the game.
  PressEscape();
  EXPECT_TRUE(consent.formShown());
  EXPECT_EQ(gameTaps, 0);

  consent.settings.backDismisses = true;
  PressEscape();
  EXPECT_FALSE(consent.formShown());
  EXPECT_FALSE(Shown("ConsentForm"));
  EXPECT_EQ(consent.status(), ConsentStatus::Required) << "dismissed without a choice";

  // Either button ends in Obtained, so the status says only that a choice was made and agreed()
  // says which. The second round also shows that the form can be opened again after an answer.
  for (bool agree : {false, true}) {
    consent.ShowForm(nullptr);
    Tap(agree ? "ConsentAgreeButton" : "ConsentDeclineButton");
    EXPECT_FALSE(consent.formShown());
    EXPECT_EQ(consent.status(), ConsentStatus::Obtained);
    EXPECT_EQ(consent.agreed(), agree);
  }
  EXPECT_EQ(gameTaps, 0);
}

TEST_F(AdScreenTest, BannersAreDrawnAtTheirPlaceAndSizeOnceLoadedAndTakeTheirOwnTaps) {
  auto small = std::make_shared<BannerView>("cw-app-pub-1/6", AdSize::Banner(), AdPosition::TopRight);
  auto large = std::make_shared<BannerView>("cw-app-pub-1/7", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  int clicks = 0;
  small->OnAdClicked.Add([&] { ++clicks; });
  small->LoadAd(AdRequest{});
  large->LoadAd(AdRequest{});
  large->Hide();
  engine.Frame(kFrame);
  // Looked up directly because the object does not exist yet, and Shown would use a null pointer.
  EXPECT_EQ(engine.FindByName("AdBanner320x50"), nullptr) << "nothing is drawn before the ad has loaded";
  Run(0.5f);

  // 2.25 reference pixels a dp on a 1920 x 1080 screen, which is the reference.
  const Rect strip = Widget("AdBanner320x50")->GetComponent<RectTransform>()->screenRect();
  // 320 x 50 dp becomes 720 x 112.5 pixels. The left edge is then 1920 - 720 = 1200 and the lower
  // edge 1080 - 112.5 = 967.5, as y is measured from the bottom of the screen.
  EXPECT_NEAR(strip.x, 1920.0f - 720.0f, 0.5f);
  EXPECT_NEAR(strip.y, 1080.0f - 112.5f, 0.5f);
  EXPECT_NEAR(strip.width, 720.0f, 0.5f);
  EXPECT_TRUE(Shown("AdBanner320x50"));
  EXPECT_EQ(engine.FindByName("AdBanner300x250"), nullptr) << "a hidden view is not drawn";

  large->Show();
  engine.Frame(kFrame);
  // 300 x 250 dp times 2.25 gives 675 x 562.5, placed at the origin because bottom left is where
  // both axes start.
  const Rect box = Widget("AdBanner300x250")->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(box.x, 0.0f, 0.5f);
  EXPECT_NEAR(box.y, 0.0f, 0.5f);
  EXPECT_NEAR(box.width, 675.0f, 0.5f);
  EXPECT_NEAR(box.height, 562.5f, 0.5f);

  Tap("AdBanner320x50");
  // The click event is raised in a frame, like the other ad events, so the count is read only
  // after this.
  engine.Frame(kFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(opened, small->creative().address);
  EXPECT_EQ(gameTaps, 0) << "a banner's tap is the banner's";
  // The game missed the tap because the banner lay over that spot, not because the screen was
  // covered; elsewhere the game still gets its taps.
  EXPECT_FALSE(network.screenCovered());

  small->Hide();
  large->Destroy();
  engine.Frame(kFrame);
  // Hiding a view and destroying it look the same here: the drawn object still exists under its
  // name but is inactive.
  EXPECT_FALSE(Shown("AdBanner320x50"));
  EXPECT_FALSE(Shown("AdBanner300x250"));
}

}  // namespace
}  // namespace cw
