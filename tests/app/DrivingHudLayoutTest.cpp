// The driving screen in every driving scene, laid out at the phone shapes players have (16:9,
// 4:3, 21:9): every widget on screen, no switch over another, nothing under the small banner
// or in the bottom corners where the pedals and the steering go; and a window resized to
// nothing lays the canvas out without a NaN anywhere, then comes back whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/services/AdScreen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/controls/DVS_DashboardInputs.h"
#include "game/controls/DVS_UI_DashboardDisplay.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_Dealers.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/app/GameRunTest.h"
#include "tests/app/ScreenBoxes.h"

namespace cw::app {
namespace {

using testing::Box;
using testing::BoxOf;

// Under the HUD's canvas (which the story keeps with the on-screen controls under one parent).
bool OnHud(const Transform* node) {
  for (; node; node = node->parent()) {
    if (node->gameObject()->name() == "DrivingHud") return true;
  }
  return false;
}

constexpr const char* kDrivingScenes[] = {"ProvingGround", "0.5_City_StorySeason", "0.6_City_TimePart",
                                          "0.7_City_ParkPart"};

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kScreens[] = {{1280, 720}, {2560, 1440}, {1024, 768}, {2520, 1080}, {3440, 1440}};

class DrivingHudLayoutTest : public testing::GameRunTest {};

TEST_F(DrivingHudLayoutTest, EveryDrivingSceneShowsTheHudClearOfBannerAndCornersAtEveryShape) {
  Game game(options);
  ASSERT_TRUE(game.Start());
  game.Frame();
  for (const char* scene : kDrivingScenes) {
    // The story shows the HUD once the player has boarded level 1's coach.
    PlayerPrefs::SetInt(keys::CityLvlNo, 1);
    SceneManager::LoadScene(scene);
    game.Frame();
    if (City_Season_Dealers::instance) {
      City_Season_Dealers::instance->OnCoachReached();
      City_Season_Dealers::instance->On_PassengerCoach();
    }
    game.Frame();
    const DVS_SceneManager* manager = DVS_SceneManager::Existing();
    ASSERT_NE(manager, nullptr) << scene;
    ASSERT_TRUE(manager->activePlayerCanvas) << scene << ": the scene manager finds the HUD";
    ASSERT_TRUE(manager->activePlayerVehicle) << scene;

    for (const ScreenSize& screen : kScreens) {
      SCOPED_TRACE(Str(scene, " at ", screen.width, "x", screen.height));
      Screen::SetResolution(screen.width, screen.height);
      game.Frame();
      const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
      const Box whole{0.0f, 0.0f, w, h};
      const float dp = AdScreen::kReferencePixelsPerDp * h / 1080.0f;
      const Box banner{w - 320.0f * dp, h - 50.0f * dp, w, h};
      // The pedals' and the steering's corners: the lower half, either side of the cluster
      // (x 700..1220 of the 1920 reference, centred).
      const float unit = std::min(w / 1920.0f, h / 1080.0f);
      const float clusterLeft = w * 0.5f - 260.0f * unit, clusterRight = w * 0.5f + 260.0f * unit;
      const Box corners[] = {{0.0f, 0.0f, clusterLeft, h * 0.5f}, {clusterRight, 0.0f, w, h * 0.5f}};

      int shown = 0;
      for (const Graphic* graphic : FindObjectsOfType<Graphic>()) {
        if (!graphic->gameObject()->activeInHierarchy() || !OnHud(graphic->transform())) continue;
        const std::string& name = graphic->gameObject()->name();
        const Box box = BoxOf(graphic->rectTransform());
        if (box.x1 - box.x0 >= w - 1.0f) continue;  // a whole-screen layer
        ++shown;
        EXPECT_TRUE(box.Inside(whole, 1.0f)) << name << " leaves the screen";
        EXPECT_FALSE(box.Overlaps(banner, 0.5f)) << name << " is under the banner";
        for (const Box& corner : corners) EXPECT_FALSE(box.Overlaps(corner, 0.5f)) << name << " is in a bottom corner";
      }
      EXPECT_GT(shown, 20);

      std::vector<Box> switches;
      for (const Button* button : FindObjectsOfType<Button>()) {
        if (!button->gameObject()->activeInHierarchy() || !OnHud(button->transform())) continue;
        const Box box = BoxOf(button->rectTransform());
        EXPECT_GE(box.x1 - box.x0, 110.0f * unit) << button->gameObject()->name() << " is too small for a thumb";
        for (const Box& other : switches) EXPECT_FALSE(box.Overlaps(other, 0.5f)) << button->gameObject()->name();
        switches.push_back(box);
      }
      EXPECT_EQ(switches.size(), 8u);
    }
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
}

TEST_F(DrivingHudLayoutTest, AWindowResizedToNothingLeavesNoNaNAndComesBack) {
  Game game(options);
  ASSERT_TRUE(game.Start());
  SceneManager::LoadScene("ProvingGround");
  game.Frame();
  for (const ScreenSize screen : {ScreenSize{0, 0}, ScreenSize{0, 720}, ScreenSize{1280, 0}}) {
    SCOPED_TRACE(Str(screen.width, "x", screen.height));
    Screen::SetResolution(screen.width, screen.height);
    for (int i = 0; i < 5; ++i) game.Frame();
    for (const RectTransform* rect : FindObjectsOfType<RectTransform>()) {
      if (!OnHud(rect->transform())) continue;
      EXPECT_TRUE(BoxOf(rect).Finite()) << rect->gameObject()->name();
    }
    const DVS_DashboardInputs* inputs = FindObjectOfType<DVS_DashboardInputs>();
    ASSERT_NE(inputs, nullptr);
    EXPECT_TRUE(std::isfinite(inputs->KMH) && std::isfinite(inputs->RPM));
  }
  Screen::SetResolution(1280, 720);
  game.Frame();
  const Box cluster = BoxOf(FindObjectOfType<DVS_UI_DashboardDisplay>()->KMHLabel->rectTransform());
  EXPECT_TRUE(cluster.Finite());
  EXPECT_GT(cluster.x1 - cluster.x0, 10.0f);
  Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace cw::app
