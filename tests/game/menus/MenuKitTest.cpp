// The menu kit's behaviour: a held button sinks and springs back, a choice wears its chosen
// mark while it is the chosen one, the coin balance follows the store, and the garage opens
// on the coach chosen last time and marks it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/CitySoundBar.h"
#include "game/flow/GameKeys.h"
#include "game/menus/CityGarageBar.h"
#include "game/menus/CityHomeBar.h"
#include "game/menus/GarageChosenMark.h"
#include "game/menus/KitFeel.h"
#include "game/menus/MenuWidgets.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cw::testing {
namespace {

class MenuKitTest : public UiTest {
 protected:
  // The UiTest base is built before the store and destroyed after it. The destructor body
  // therefore detaches PlayerPrefs first, so that nothing the base tears down later can reach a
  // store that is gone.
  MenuKitTest() { PlayerPrefs::Use(&store); }
  ~MenuKitTest() override { PlayerPrefs::Use(nullptr); }
  KeyValueStore store;  // in memory
};

TEST_F(MenuKitTest, AHeldButtonSinksAndSpringsBackAndADisabledOneStaysStill) {
  RectTransform* root = menus::Root(menus::MenuCanvas("Menu"));
  Button* button = menus::MakeButton("Play", root, "PLAY", {0.0f, 0.0f}, {400.0f, 150.0f});
  auto* feel = button->GetComponent<ButtonFeel>();
  // The feel component comes with the button from MakeButton; the test adds none itself, so a kit
  // that stopped attaching it fails here and not on a null pointer below.
  ASSERT_NE(feel, nullptr);
  Frames(1);
  const Vector2 at = Centre(button);
  events().PointerDown(0, at);
  Frames(20);
  // The scale eases towards its goal over several frames, so 20 are allowed and a small remainder
  // is accepted. The next check makes sure that the value reaches the transform and is not just
  // kept in the component.
  EXPECT_NEAR(feel->scale(), ButtonFeel::kPressedScale, 0.005f);
  EXPECT_NEAR(button->transform()->localScale().x, ButtonFeel::kPressedScale, 0.005f);
  events().PointerUp(0, at);
  Frames(20);
  // Here no remainder is accepted: a released button has to end at full size, or it would rest
  // slightly shrunk.
  EXPECT_FLOAT_EQ(feel->scale(), 1.0f);

  button->interactable = false;
  // Pressed at the same place with another finger, and held for 10 frames so that any sinking
  // would have time to show.
  events().PointerDown(1, at);
  Frames(10);
  EXPECT_FLOAT_EQ(feel->scale(), 1.0f);
  events().PointerUp(1, at);
}

TEST_F(MenuKitTest, AChoiceWearsItsMarkExactlyWhileItIsTheChosenOne) {
  RectTransform* root = menus::Root(menus::MenuCanvas("Menu"));
  Button* low = menus::ChoiceButton("Low", root, "LOW", {-400.0f, 0.0f});
  Button* high = menus::ChoiceButton("High", root, "HIGH", {400.0f, 0.0f});
  GameObject* lowMark = low->GetComponent<ButtonFeel>()->chosenMark.get();
  GameObject* highMark = high->GetComponent<ButtonFeel>()->chosenMark.get();
  ASSERT_NE(lowMark, nullptr);
  // No call tells the mark about the choice: it follows the interactable flag, which is false on
  // the chosen button, at the next frame.
  low->interactable = false;
  Frames(1);
  EXPECT_TRUE(lowMark->activeSelf());
  EXPECT_FALSE(highMark->activeSelf());
  // Both flags change before a single frame, so the mark must move from one button to the other
  // without both or neither wearing it afterwards.
  low->interactable = true;
  high->interactable = false;
  Frames(1);
  EXPECT_FALSE(lowMark->activeSelf());
  EXPECT_TRUE(highMark->activeSelf());
}

TEST_F(MenuKitTest, AClickTapsOnceThroughTheMenuMusicsSourceEvenWhenItMakesItsButtonTheChosenOne) {
  GameObject* music = GameObject::Create("CitySoundBar");
  auto* bar = music->AddComponent<CitySoundBar>();
  bar->SoundPortion = music->AddComponent<AudioSource>();
  // 2205 samples in one channel at 22050 per second make a clip of a tenth of a second.
  const std::unique_ptr<AudioClip> tap = AudioClip::Create("Tap", std::vector<float>(2205, 0.1f), 1, 22050);
  RectTransform* root = menus::Root(menus::MenuCanvas("Menu"));
  Button* play = menus::MakeButton("Play", root, "PLAY", {-400.0f, 0.0f}, {400.0f, 150.0f});
  Button* choice = menus::ChoiceButton("High", root, "HIGH", {400.0f, 0.0f});
  for (Button* b : {play, choice}) b->GetComponent<ButtonFeel>()->tapClip = tap.get();
  // Choosing disables the choice inside its own click.
  auto* home = GameObject::Create("CityHomeBar")->AddComponent<CityHomeBar>();
  home->City_Cover_High = choice;  // the stored quality (0) is low: high starts unchosen
  // The click runs Cover_Graphics, which disables this very button before the click is over. A tap
  // that looked at interactable only afterwards would take the button for a disabled one and stay
  // silent.
  choice->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Graphics), CityHomeBar::kHigh);
  Frames(1);
  // The buttons are never handed the bar, so the static instance has to be set before the first
  // click if the taps are to reach its source.
  ASSERT_EQ(CitySoundBar::instance.get(), bar);
  // No frame runs between the clicks, so the one-shots of earlier clicks are still counted and the
  // total grows from 1 to 2.
  const auto taps = [&] { return bar->SoundPortion->oneShots().size(); };
  const auto click = [&](Button* b, int finger) {
    events().PointerDown(finger, Centre(b));
    events().PointerUp(finger, Centre(b));
  };
  click(play, 0);
  EXPECT_EQ(taps(), 1u);
  play->interactable = false;
  click(play, 1);
  EXPECT_EQ(taps(), 1u) << "a disabled button is silent";
  click(choice, 2);
  EXPECT_FALSE(choice->interactable) << "the click chose it";
  EXPECT_EQ(taps(), 2u) << "and it still tapped";
}

TEST_F(MenuKitTest, TheCoinBalanceFollowsTheStore) {
  PlayerPrefs::SetInt(keys::CityCoin_Cover, 250);
  RectTransform* root = menus::Root(menus::MenuCanvas("Menu"));
  Text* coins = menus::CoinBalance(root);
  Frames(1);
  EXPECT_EQ(coins->text, "250");
  // The store is written directly and the label is not told, so it has to look up the balance
  // itself in the next frame.
  PlayerPrefs::SetInt(keys::CityCoin_Cover, 4750);
  Frames(1);
  EXPECT_EQ(coins->text, "4750");
}

TEST_F(MenuKitTest, TheGarageOpensOnTheOwnedChosenCoachAndMarksIt) {
  struct Case {
    int chosen, cover1, cover2;
    int opens;  // the coach on show at the start
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {1, 1, 0, 1}, {2, 1, 1, 2},
      {2, 1, 0, 0},  // coach 2 was never bought
      {5, 1, 1, 0},  // outside the roster
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "chosen " << c.chosen << ", owned " << c.cover1 << c.cover2);
    PlayerPrefs::SetInt(keys::CityCoach_Profile, c.chosen);
    PlayerPrefs::SetInt(keys::Cover_1, c.cover1);
    PlayerPrefs::SetInt(keys::Cover_2, c.cover2);
    GameObject* holder = GameObject::Create("CityGarageBar");
    auto* garage = holder->AddComponent<CityGarageBar>();
    // The lists must be filled before the first frame, when the garage picks its coach. Model 0
    // alone starts visible, so with an owned coach 1 chosen that frame has to hide model 0 as well
    // as show model 1.
    for (int i = 0; i < CityGarageBar::kCoachCount; ++i) {
      garage->City_Models_Cover.push_back(GameObject::Create("Coach"));
      garage->City_Models_Cover.back()->SetActive(i == 0);
      garage->City_Prices_List_Cover.emplace_back("FREE");
    }
    GameObject* mark = GameObject::Create("ChosenMark");
    holder->AddComponent<ChosenCoachMark>()->mark = mark;
    Frames(1);
    EXPECT_EQ(garage->BarProfile, c.opens);
    for (int i = 0; i < CityGarageBar::kCoachCount; ++i) {
      EXPECT_EQ(garage->City_Models_Cover[static_cast<size_t>(i)]->activeSelf(), i == c.opens) << "coach " << i;
    }
    // This holds for a fallback too: with coach 2 chosen but not bought, the garage opens on coach
    // 0 and the mark is on coach 0.
    EXPECT_TRUE(mark->activeSelf()) << "the coach it opens on is the chosen one";
    // The last coach has no next one, so the step is left out when the garage opens there.
    if (c.opens < CityGarageBar::kCoachCount - 1) {
      garage->City_Next_Press();
      Frames(1);
      EXPECT_FALSE(mark->activeSelf()) << "the next coach is not the chosen one";
    }
    // The old garage and its mark have to go before the next case changes the keys; the frame lets
    // the destruction take effect.
    Object::Destroy(holder);
    Frames(1);
  }
}

}  // namespace
}  // namespace cw::testing
