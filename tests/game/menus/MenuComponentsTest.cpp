// What the menu scripts cannot see: the exact shared text, choices that name no button, and
// the splash loading the home menu once only.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/ShareSheet.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/menus/CityHomeBar.h"
#include "game/menus/CitySplashBar.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/ShareBridge.h"

namespace cw {
namespace {

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    Debug::SetStderrEnabled(false);
    PlayerPrefs::Use(&store);
    // The catalogue is global, so it is emptied before the test's two scenes go in. It is emptied
    // again at the end because the home scene's builder captures this fixture and must not outlive
    // it.
    SceneCatalogue::Clear();
    SceneCatalogue::Add(std::string(flow::kSplashScene), 0, [](Scene&) {});
    SceneCatalogue::Add(std::string(flow::kHomeScene), 1, [this](Scene&) { ++homeBuilds; });
    // The splash builder does nothing, so each test starts in an empty active scene and creates
    // just the objects it needs.
    engine.LoadSceneNow(0);
  }
  ~MenuTest() override {
    SceneCatalogue::Clear();
    PlayerPrefs::Use(nullptr);
    Debug::SetStderrEnabled(true);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
  }

  KeyValueStore store;  // in memory
  int homeBuilds = 0;
  ScopedLogCapture log;
  // Declared last and so destroyed first, while the log capture, the counter and the store that
  // its scenes may use still exist.
  Engine engine;
};

TEST_F(MenuTest, ShareTextIsTheTitleALineFeedAndTheLink) {
  ShareBridge::ShareText("Cobbleway", "https://example.test/app?id=1&x=2");
  EXPECT_TRUE(ShareSheet::isShown());
  EXPECT_EQ(ShareSheet::sharedText(), "Cobbleway\nhttps://example.test/app?id=1&x=2");
  // The sheet's state is static, so it is closed here rather than left showing for the next test.
  ShareSheet::Dismiss();
}

// Builds a home bar with six plain buttons wired to its fields. The order of the array is also the
// order of the signs in Marks(): three for the controls, then three for the graphics.
struct HomeBar {
  CityHomeBar* bar = nullptr;
  Button* buttons[6] = {};  // steering, arrow, tilt, low, medium, high

  HomeBar() {
    bar = GameObject::Create("CityHomeBar")->AddComponent<CityHomeBar>();
    Ptr<Button>* fields[6] = {&bar->City_Cover_Steering, &bar->City_Cover_Arrow, &bar->City_Cover_Tilt,
                              &bar->City_Cover_Low,      &bar->City_Cover_Medium, &bar->City_Cover_High};
    for (int i = 0; i < 6; ++i) {
      buttons[i] = GameObject::Create("Choice")->AddComponent<Button>();
      *fields[i] = buttons[i];
    }
  }
  std::string Marks() const {
    std::string marks;
    // A minus is a button that cannot be pressed, which is how the bar marks the current choice.
    for (const Button* b : buttons) marks += b->interactable ? '+' : '-';
    return marks;
  }
};

TEST_F(MenuTest, ChoicesStoreEveryIndexButMarkOnlyTheirOwnButtons) {
  PlayerPrefs::SetInt(keys::CurrentControls, 2);
  PlayerPrefs::SetInt(keys::CurrentGraphics, 3);
  HomeBar home;
  Frames(1);
  // Controls 2 disables tilt, the third sign, and graphics 3 disables medium, the fifth.
  EXPECT_EQ(home.Marks(), "++-+-+");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5) << "the stored quality is shown, not applied";

  struct Case {
    bool controls;
    int index;
    std::string marks;
    int quality;
  };
  const Case cases[] = {
      {true, 7, "++-+-+", 5},    // names no button: stored, marks unchanged
      {true, 0, "-++ +-+", 5},
      {false, 4, "-+++-+", 4},   // applied and stored, marks unchanged
      {false, 0, "-++-++", 0},
      {false, 5, "-+++ +-", 5},
  };
  // The cases share one bar and build on each other, so their order matters: controls 7 leaves the
  // minus of the earlier 2 in place, and graphics 4 leaves that of the earlier 3 although the
  // quality level does become 4. The case is copied because its marks are edited below.
  for (Case c : cases) {
    // The blanks in the table only set the two groups apart for the reader; Marks() writes none.
    std::erase(c.marks, ' ');
    if (c.controls) {
      home.bar->Cover_Controls(c.index);
      EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentControls), c.index);
    } else {
      home.bar->Cover_Graphics(c.index);
      EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentGraphics), c.index);
    }
    EXPECT_EQ(home.Marks(), c.marks) << (c.controls ? "controls " : "graphics ") << c.index;
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
  }
}

// What the renderer draws for a button's face: the image's colour times the state's tint.
Color DrawnFace(const Button& button) {
  // Neither factor alone is the colour on screen: a disabled button has its own tint, so the
  // image's colour has to make up for it if the product is to be the accent.
  const Color face = button.targetGraphic->color;
  const Color tint = button.tintColor();
  return Color(face.r * tint.r, face.g * tint.g, face.b * tint.b, face.a * tint.a);
}

bool SameColour(const Color& a, const Color& b) {
  // The product of two floats may be off by a rounding error, so the channels are compared within
  // 1e-4.
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

TEST_F(MenuTest, TheChosenChoiceShowsTheAccentAndTheOthersTheButtonColour) {
  RectTransform* root = menus::Root(menus::MenuCanvas("Canvas"));
  Button* chosen = menus::ChoiceButton("Chosen", root, "LOW", {0.0f, 0.0f});
  Button* other = menus::ChoiceButton("Other", root, "HIGH", {400.0f, 0.0f});
  // Disabling the button is what makes it the chosen one; the frame that follows lets its
  // components react before the colours are read.
  chosen->interactable = false;
  Frames(1);
  EXPECT_TRUE(SameColour(DrawnFace(*chosen), menus::colours::kAccent)) << "the chosen choice reads as dimmed";
  EXPECT_TRUE(SameColour(DrawnFace(*other), menus::colours::kButton));
}

TEST_F(MenuTest, SplashLoadsTheHomeMenuOnceWhenTheBarIsFull) {
  auto* splash = GameObject::Create("CitySplashBar")->AddComponent<CitySplashBar>();
  auto* squares = GameObject::Create("LoadingSquares")->AddComponent<Image>();
  squares->SetFillAmount(0.0f);
  splash->LoadingSquares = squares;
  // With one second to fill and 60 frames to the second, each frame adds a sixtieth of the bar.
  splash->LoadingSquareTimes = 1.0f;
  splash->TapObject = GameObject::Create("TapObject");
  splash->LoadingObject = GameObject::Create("LoadingObject");
  splash->LoadingObject->SetActive(false);

  PlayerPrefs::SetInt(keys::TheLoadedApp, 1);
  // Two seconds is twice the fill time, so a bar that ran without the tap would have loaded the
  // home menu by now. The key was set to 1 beforehand so that its reset to 0 can be seen.
  Frames(120);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::TheLoadedApp), 0);
  EXPECT_EQ(homeBuilds, 0) << "nothing loads before the tap";

  splash->Press_Tap();
  EXPECT_FALSE(splash->TapObject->activeSelf());
  EXPECT_TRUE(splash->LoadingObject->activeSelf());
  Frames(30);
  EXPECT_NEAR(squares->fillAmount(), 0.5f, 0.02f);
  EXPECT_EQ(homeBuilds, 0);
  // This makes 62 frames since the tap: the bar is full at about 60, and two are left for rounding
  // and for the load to take effect.
  Frames(32);
  EXPECT_EQ(homeBuilds, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, flow::kHomeScene);
  // One more second gives a repeated load time to show up as a second build.
  Frames(60);
  EXPECT_EQ(homeBuilds, 1);
}

}  // namespace
}  // namespace cw
