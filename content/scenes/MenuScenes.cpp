// The home, mode and level-select menus, laid out at the 1920 x 1080 reference. Objects that
// a component field points to carry the field's name (`City_Locks_Cover[3]` for an array).

#include <string>

#include "content/scenes/SceneBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/menus/CityHomeBar.h"
#include "game/menus/CityLevelBar.h"
#include "game/menus/CityModeBar.h"
#include "game/menus/LevelEntries.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {

using namespace menus;

namespace {

constexpr Vector2 kBackPosition{-740.0f, -440.0f};
constexpr Vector2 kBackSize{320.0f, 110.0f};

}  // namespace

// Home: the title over the main panel (play, settings, exit and the four small links at the
// bottom); settings and the exit question replace the main panel; the loading cover goes over
// everything. The small banner sits at the top right, where nothing can be pressed.
void BuildHomeScene(Scene&) {
  Canvas* canvas = MenuCanvas("HomeCanvas");
  RectTransform* root = Root(canvas);
  GameObject* holder = GameObject::Create("CityHomeBar");
  auto* home = holder->AddComponent<CityHomeBar>();

  RectTransform* menu = Panel("City_Cover_Menu", root);
  Label("Title", menu, "COBBLEWAY", 130, {0.0f, 360.0f}, {1300.0f, 180.0f}, TextAnchor::MiddleCenter, FontStyle::Bold)
      ->color = colours::kAccent;
  MakeButton("PlayButton", menu, "PLAY", {0.0f, 70.0f}, {560.0f, 180.0f}, colours::kAccent, 84)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Play_Cover));
  MakeButton("SettingsButton", menu, "SETTINGS", {-290.0f, -150.0f}, {420.0f, 120.0f})
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Settings_Cover));
  MakeButton("ExitButton", menu, "EXIT", {290.0f, -150.0f}, {420.0f, 120.0f}, colours::kDanger)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Exit_Cover));
  MakeButton("ShareButton", menu, "SHARE", {-540.0f, -400.0f}, {320.0f, 100.0f}, colours::kQuiet, 36)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Share_Cover));
  MakeButton("RateButton", menu, "RATE US", {-180.0f, -400.0f}, {320.0f, 100.0f}, colours::kQuiet, 36)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Rate_Cover));
  MakeButton("MoreGamesButton", menu, "MORE GAMES", {180.0f, -400.0f}, {320.0f, 100.0f}, colours::kQuiet, 36)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_MoreGames_Cover));
  MakeButton("PrivacyButton", menu, "PRIVACY", {540.0f, -400.0f}, {320.0f, 100.0f}, colours::kQuiet, 36)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_PrivacyPolicy_Cover));
  home->City_Cover_Menu = menu->gameObject();

  RectTransform* settings = Panel("City_Cover_Setting", root, true, &colours::kPanel);
  Label("SettingsTitle", settings, "SETTINGS", 96, {0.0f, 400.0f}, {1000.0f, 140.0f}, TextAnchor::MiddleCenter,
        FontStyle::Bold);
  Label("ControlsTitle", settings, "CONTROLS", 52, {0.0f, 250.0f}, {800.0f, 80.0f});
  home->City_Cover_Steering = ChoiceButton("City_Cover_Steering", settings, "STEERING", {-420.0f, 140.0f});
  home->City_Cover_Arrow = ChoiceButton("City_Cover_Arrow", settings, "ARROWS", {0.0f, 140.0f});
  home->City_Cover_Tilt = ChoiceButton("City_Cover_Tilt", settings, "TILT", {420.0f, 140.0f});
  home->City_Cover_Steering->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Controls), CityHomeBar::kSteering);
  home->City_Cover_Arrow->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Controls), CityHomeBar::kArrows);
  home->City_Cover_Tilt->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Controls), CityHomeBar::kTilt);
  Label("GraphicsTitle", settings, "GRAPHICS", 52, {0.0f, -10.0f}, {800.0f, 80.0f});
  home->City_Cover_Low = ChoiceButton("City_Cover_Low", settings, "LOW", {-420.0f, -120.0f});
  home->City_Cover_Medium = ChoiceButton("City_Cover_Medium", settings, "MEDIUM", {0.0f, -120.0f});
  home->City_Cover_High = ChoiceButton("City_Cover_High", settings, "HIGH", {420.0f, -120.0f});
  home->City_Cover_Low->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Graphics), CityHomeBar::kLow);
  home->City_Cover_Medium->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Graphics), CityHomeBar::kMedium);
  home->City_Cover_High->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Graphics), CityHomeBar::kHigh);
  MakeButton("SettingsBackButton", settings, "BACK", {0.0f, -370.0f}, kBackSize, colours::kQuiet)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Back_Cover));
  settings->gameObject()->SetActive(false);
  home->City_Cover_Setting = settings->gameObject();

  RectTransform* exit = Panel("City_Cover_Exit", root, true, &colours::kPanel);
  Label("ExitQuestion", exit, "Do you really want to leave?", 72, {0.0f, 140.0f}, {1400.0f, 120.0f});
  MakeButton("ExitYesButton", exit, "YES", {-240.0f, -90.0f}, {400.0f, 140.0f}, colours::kDanger, 60)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Yeah_Cover));
  MakeButton("ExitNoButton", exit, "NO", {240.0f, -90.0f}, {400.0f, 140.0f}, colours::kButton, 60)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Back_Cover));
  exit->gameObject()->SetActive(false);
  home->City_Cover_Exit = exit->gameObject();

  home->City_Cover_Loading = LoadingCover("City_Cover_Loading", root);
}

// Mode: three cards side by side, back at the bottom left and the promoted game at the bottom
// right.
void BuildModeScene(Scene&) {
  Canvas* canvas = MenuCanvas("ModeCanvas");
  RectTransform* root = Root(canvas);
  GameObject* holder = GameObject::Create("CityModeBar");
  auto* mode = holder->AddComponent<CityModeBar>();

  RectTransform* panel = Panel("City_Mode_Cover", root);
  Label("Title", panel, "SELECT MODE", 96, {0.0f, 410.0f}, {1200.0f, 140.0f}, TextAnchor::MiddleCenter,
        FontStyle::Bold);
  struct Card {
    const char* name;
    const char* title;
    const char* line;
  };
  static constexpr Card kCards[] = {
      {"StoryModeButton", "STORY", "Ten levels around the city"},
      {"TimeModeButton", "TIME CHALLENGE", "Beat the clock to every stop"},
      {"ParkModeButton", "PARKING", "Reach the bay, touch nothing"},
  };
  for (int i = 0; i < 3; ++i) {
    Button* card = MakeButton(kCards[i].name, panel, "", {-580.0f + 580.0f * i, 10.0f}, {520.0f, 560.0f},
                              i == 0 ? colours::kAccent : colours::kButton);
    card->onClick.AddCall(mode, CW_OPERATION(CityModeBar, City_Mode_Point), i);
    Label("Label", card->rectTransform(), kCards[i].title, 56, {0.0f, 150.0f}, {480.0f, 120.0f},
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Line", card->rectTransform(), kCards[i].line, 34, {0.0f, -150.0f}, {460.0f, 140.0f});
  }
  MakeButton("BackButton", panel, "BACK", kBackPosition, kBackSize, colours::kQuiet)
      ->onClick.AddCall(mode, CW_OPERATION(CityModeBar, City_Back_Point));
  MakeButton("PromotedGameButton", panel, "TRY COBBLEWAY TRUCKS", {640.0f, -440.0f}, {560.0f, 110.0f},
             colours::kQuiet, 36)
      ->onClick.AddCall(mode, CW_OPERATION(CityModeBar, DavurozUriz_Ad));
  mode->City_Mode_Cover = panel->gameObject();
  mode->City_Load_Cover = LoadingCover("City_Load_Cover", root);
}

// Level select: one grid of entries, five to a row; each entry is its button with the lock
// overlay over it as a sibling, so a locked button cannot be reached at all. The grid has as
// many entries as the stored mode has levels.
void BuildLevelsScene(Scene&) {
  Canvas* canvas = MenuCanvas("LevelsCanvas");
  RectTransform* root = Root(canvas);
  GameObject* holder = GameObject::Create("CityLevelBar");
  auto* levels = holder->AddComponent<CityLevelBar>();
  // The scene's own values, kept when the stored mode is none of the three.
  const flow::ModeRoute& story = flow::kModeRoutes[0];
  levels->City_Mission_Name_Cover = story.levelKey;
  levels->City_Mission_Unlock_Cover = story.unlockKey;
  levels->City_Mission_Next_Scene = story.scene;

  RectTransform* panel = Panel("City_Mission_Cover", root);
  Label("Title", panel, "SELECT LEVEL", 96, {0.0f, 410.0f}, {1200.0f, 140.0f}, TextAnchor::MiddleCenter,
        FontStyle::Bold);

  constexpr int kColumns = 5;
  constexpr float kPitch = 300.0f;
  constexpr Vector2 kEntrySize{250.0f, 250.0f};
  const int count = LevelEntriesOfMode(PlayerPrefs::GetInt(keys::City_Mode_Index));
  const int rows = (count + kColumns - 1) / kColumns;
  RectTransform* grid = Area("LevelGrid", panel, {0.0f, 10.0f}, {kColumns * kPitch, rows * kPitch});
  for (int i = 0; i < count; ++i) {
    const int row = i / kColumns;
    const int column = i % kColumns;
    const int inRow = std::min(kColumns, count - row * kColumns);
    const Vector2 at{(column - (inRow - 1) * 0.5f) * kPitch, ((rows - 1) * 0.5f - row) * kPitch};
    RectTransform* entry = Area(Str("LevelEntry_", i), grid, at, kEntrySize);
    Button* button = MakeButton(Str("LevelButton_", i), entry, std::to_string(i + 1), {0.0f, 0.0f}, kEntrySize,
                                colours::kButton, 100);
    button->onClick.AddCall(levels, CW_OPERATION(CityLevelBar, City_Level_Inside), i);
    // Drawn after the button and taking its taps; hidden when the entry is open.
    RectTransform* lock = Panel(Str("City_Locks_Cover[", i, "]"), entry, true, &colours::kLock);
    // The number shows dimmed through the cover; the word sits below it.
    Label("LockText", lock, "LOCKED", 34, {0.0f, -88.0f}, {240.0f, 60.0f}, TextAnchor::MiddleCenter, FontStyle::Bold);
    levels->City_Locks_Cover.push_back(lock->gameObject());
  }
  MakeButton("BackButton", panel, "BACK", kBackPosition, kBackSize, colours::kQuiet)
      ->onClick.AddCall(levels, CW_OPERATION(CityLevelBar, City_Back_Inside));
  levels->City_Mission_Cover = panel->gameObject();
  levels->City_Load_Cover = LoadingCover("City_Load_Cover", root);
}

}  // namespace cw::content
