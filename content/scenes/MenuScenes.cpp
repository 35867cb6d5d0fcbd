// The home, mode and level-select menus, laid out at the 1920 x 1080 reference. Objects that
// a component field points to carry the field's name (`City_Locks_Cover[3]` for an array).

#include <algorithm>
#include <string>

#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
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
#include "game/menus/KitArt.h"
#include "game/menus/LevelEntries.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {

using namespace menus;

namespace {

// Measured from the middle of the screen, so with a 340 by 116 button the left edge falls at -720
// - 170 = -890 and the bottom edge at -430 - 58 = -488, inside the reference limits of -960 and
// -540.
constexpr Vector2 kBackPosition{-720.0f, -430.0f};
// Shared with the settings card's Back button, which has a position of its own; a change here
// resizes all three.
constexpr Vector2 kBackSize{340.0f, 116.0f};

// A screen's title, kept clear of the small banner at the top right.
void ScreenTitle(RectTransform* parent, std::string_view text, float y = 350.0f) {
  // At 1100 wide the title spans -550 to 550, which leaves 410 units free on either side at the
  // reference width.
  Title("Title", parent, text, type::kTitle, {0.0f, y}, {1100.0f, 120.0f});
}

}  // namespace

// Home: the game's name over the main panel (play, settings, exit and the four small links at
// the bottom) with the coin balance at the top left; settings and the exit question replace
// the main panel as cards over a dimmed screen; the loading cover goes over everything. The
// small banner sits at the top right, where nothing can be pressed.
void BuildHomeScene(Scene&) {
  // The enum value is the row number in the backdrop's view table, so Home reads the second row;
  // the enum and that table must stay in the same order.
  BuildMenuBackdrop(BackdropView::Home);
  Canvas* canvas = MenuCanvas("HomeCanvas", true);
  RectTransform* root = Root(canvas);
  GameObject* holder = GameObject::Create("CityHomeBar");
  // Made before the panels because each button below needs it as the target of its call. It sits
  // on an object outside the canvas, so switching a panel off does not switch the component off
  // with it.
  auto* home = holder->AddComponent<CityHomeBar>();

  RectTransform* menu = Panel("City_Cover_Menu", root);
  CoinBalance(menu);
  Icon("Logo", menu, icons::kCoach, {0.0f, 370.0f}, 130.0f);
  Title("Title", menu, "COBBLEWAY", 130, {0.0f, 238.0f}, {1100.0f, 150.0f}, colours::kAccent);
  Label("Subtitle", menu, "CITY COACH DRIVER", type::kBody, {0.0f, 130.0f}, {800.0f, 56.0f}, TextAnchor::MiddleCenter,
        FontStyle::Bold)
      ->color = colours::kTextDim;
  MakeButton("PlayButton", menu, "PLAY", {0.0f, 15.0f}, {560.0f, 170.0f}, colours::kGo, type::kBig, icons::kPlay)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Play_Cover));
  // Settings and Exit mirror each other about the middle: 480 wide at -280 and 280, they end at
  // -40 and 40, leaving a gap of 80.
  MakeButton("SettingsButton", menu, "SETTINGS", {-280.0f, -150.0f}, {480.0f, 124.0f}, colours::kButton,
             type::kButton, icons::kSettings)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Settings_Cover));
  MakeButton("ExitButton", menu, "EXIT", {280.0f, -150.0f}, {480.0f, 124.0f}, colours::kDanger, type::kButton,
             icons::kExit)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Exit_Cover));
  // The order of these rows matters twice: it sets the place from left to right, and the calls
  // after the loop pick the buttons by the same index.
  const struct {
    const char* name;
    const char* label;
    std::string_view icon;
  } kLinks[] = {{"ShareButton", "SHARE", icons::kShare},
                {"RateButton", "RATE US", icons::kStar},
                {"MoreGamesButton", "MORE GAMES", icons::kGrid},
                {"PrivacyButton", "PRIVACY", icons::kShield}};
  Button* links[4];
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -555, -185, 185 and 555, so the row is symmetric; a pitch of 370 with
    // buttons 350 wide leaves 20 between neighbours.
    links[i] = MakeButton(kLinks[i].name, menu, kLinks[i].label, {-555.0f + 370.0f * i, -400.0f}, {350.0f, 100.0f},
                          colours::kQuiet, type::kSmall, kLinks[i].icon);
  }
  // Bound one by one because each link runs a different operation. Moving a row in the table
  // without moving its line here would give a label the wrong action.
  links[0]->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Share_Cover));
  links[1]->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Rate_Cover));
  links[2]->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_MoreGames_Cover));
  links[3]->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_PrivacyPolicy_Cover));
  home->City_Cover_Menu = menu->gameObject();

  // Created after the main panel under the same root, so it is the later sibling and draws over
  // it.
  RectTransform* settings = Panel("City_Cover_Setting", root, true, &colours::kDim);
  Card("SettingsCard", settings, {0.0f, -20.0f}, {1400.0f, 840.0f});
  Icon("SettingsIcon", settings, icons::kSettings, {-330.0f, 320.0f}, 90.0f);
  Title("SettingsTitle", settings, "SETTINGS", type::kTitle, {40.0f, 320.0f}, {620.0f, 120.0f});
  Label("ControlsTitle", settings, "CONTROLS", type::kBody, {0.0f, 205.0f}, {800.0f, 60.0f}, TextAnchor::MiddleCenter,
        FontStyle::Bold)
      ->color = colours::kTextDim;
  // The component keeps pointers to the choice buttons as well as receiving their clicks, so each
  // one has to be stored in the field that matches its label.
  home->City_Cover_Steering = ChoiceButton("City_Cover_Steering", settings, "STEERING", {-420.0f, 110.0f});
  home->City_Cover_Arrow = ChoiceButton("City_Cover_Arrow", settings, "ARROWS", {0.0f, 110.0f});
  home->City_Cover_Tilt = ChoiceButton("City_Cover_Tilt", settings, "TILT", {420.0f, 110.0f});
  // One operation serves all three choices; the constant passed along is the only thing that tells
  // it which button was pressed.
  home->City_Cover_Steering->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Controls), CityHomeBar::kSteering);
  home->City_Cover_Arrow->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Controls), CityHomeBar::kArrows);
  home->City_Cover_Tilt->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Controls), CityHomeBar::kTilt);
  Label("GraphicsTitle", settings, "GRAPHICS", type::kBody, {0.0f, -15.0f}, {800.0f, 60.0f}, TextAnchor::MiddleCenter,
        FontStyle::Bold)
      ->color = colours::kTextDim;
  // Same arrangement as the controls row, in the same three columns at -420, 0 and 420, with its
  // own operation and constants.
  home->City_Cover_Low = ChoiceButton("City_Cover_Low", settings, "LOW", {-420.0f, -110.0f});
  home->City_Cover_Medium = ChoiceButton("City_Cover_Medium", settings, "MEDIUM", {0.0f, -110.0f});
  home->City_Cover_High = ChoiceButton("City_Cover_High", settings, "HIGH", {420.0f, -110.0f});
  home->City_Cover_Low->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Graphics), CityHomeBar::kLow);
  home->City_Cover_Medium->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Graphics), CityHomeBar::kMedium);
  home->City_Cover_High->onClick.AddCall(home, CW_OPERATION(CityHomeBar, Cover_Graphics), CityHomeBar::kHigh);
  MakeButton("SettingsBackButton", settings, "BACK", {0.0f, -330.0f}, kBackSize, colours::kQuiet, type::kButton,
             icons::kBack)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Back_Cover));
  // Switched off only once its contents are complete, so the scene opens on the main panel; the
  // field set next gives the component the object it needs to show the card.
  settings->gameObject()->SetActive(false);
  home->City_Cover_Setting = settings->gameObject();

  RectTransform* exit = Panel("City_Cover_Exit", root, true, &colours::kDim);
  Card("ExitCard", exit, {0.0f, 20.0f}, {1200.0f, 560.0f});
  Icon("ExitIcon", exit, icons::kExit, {0.0f, 200.0f}, 96.0f);
  Title("ExitQuestion", exit, "Do you really want to leave?", 64, {0.0f, 70.0f}, {1060.0f, 110.0f});
  MakeButton("ExitYesButton", exit, "YES", {-240.0f, -120.0f}, {400.0f, 140.0f}, colours::kDanger, 60)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Yeah_Cover));
  // NO runs the same operation as the settings card's Back button, so City_Back_Cover has to work
  // whichever of the two cards is open.
  MakeButton("ExitNoButton", exit, "NO", {240.0f, -120.0f}, {400.0f, 140.0f}, colours::kGo, 60)
      ->onClick.AddCall(home, CW_OPERATION(CityHomeBar, City_Back_Cover));
  exit->gameObject()->SetActive(false);
  home->City_Cover_Exit = exit->gameObject();

  // Keep this as the last child made under the root: a panel created after it would draw on top of
  // the loading cover.
  home->City_Cover_Loading = LoadingCover("City_Cover_Loading", root);
}

// Mode: three cards side by side, each with its picture, name and line; the coin balance at
// the top left, back at the bottom left and the promoted game at the bottom right.
void BuildModeScene(Scene&) {
  BuildMenuBackdrop(BackdropView::Mode);
  Canvas* canvas = MenuCanvas("ModeCanvas", true);
  RectTransform* root = Root(canvas);
  GameObject* holder = GameObject::Create("CityModeBar");
  auto* mode = holder->AddComponent<CityModeBar>();

  RectTransform* panel = Panel("City_Mode_Cover", root);
  CoinBalance(panel);
  ScreenTitle(panel, "SELECT MODE");
  // Inside this function the local type hides the kit's Card function used by the home scene, so a
  // call to Card here would mean this struct.
  struct Card {
    const char* name;
    const char* title;
    const char* line;
    std::string_view icon;
    Color face;
  };
  // The row number is what a card passes to City_Mode_Point, and the level scene names its modes
  // in the same order: 0 story, 1 time challenge, 2 parking. Reordering the cards therefore
  // changes which mode each one selects.
  static const Card kCards[] = {
      {"StoryModeButton", "STORY", "Ten levels around the city", icons::kCoach, colours::kAccent},
      {"TimeModeButton", "TIME CHALLENGE", "Beat the clock to every stop", icons::kClock, colours::kButton},
      {"ParkModeButton", "PARKING", "Reach the bay, touch nothing", icons::kParking, colours::kGo},
  };
  for (int i = 0; i < 3; ++i) {
    // Centres at -580, 0 and 580 with faces 520 wide leave gaps of 60 and span -840 to 840. The
    // button's own label is left empty because the title and line are placed separately on its
    // face.
    Button* card = MakeButton(kCards[i].name, panel, "", {-580.0f + 580.0f * i, -20.0f}, {520.0f, 560.0f},
                              kCards[i].face);
    card->onClick.AddCall(mode, CW_OPERATION(CityModeBar, City_Mode_Point), i);
    RectTransform* face = card->rectTransform();
    // The first card has the accent face and gets dark text. The test is on the index, not the
    // colour, so it must follow if that face moves to another row.
    const bool dark = i == 0;
    // A darker plate behind the icon; it ignores raycasts so that taps on it go to the card.
    Box("Picture", face, {0.0f, 110.0f}, {440.0f, 240.0f}, Color(0.0f, 0.0f, 0.0f, 0.16f))->raycastTarget = false;
    Icon("Icon", face, kCards[i].icon, {0.0f, 110.0f}, 200.0f);
    Label("Label", face, kCards[i].title, type::kHeading, {0.0f, -60.0f}, {460.0f, 90.0f}, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->color = dark ? colours::kTextDark : colours::kText;
    Label("Line", face, kCards[i].line, type::kBody - 2, {0.0f, -170.0f}, {440.0f, 110.0f})->color =
        dark ? colours::kTextDark : colours::kText;
  }
  MakeButton("BackButton", panel, "BACK", kBackPosition, kBackSize, colours::kQuiet, type::kButton, icons::kBack)
      ->onClick.AddCall(mode, CW_OPERATION(CityModeBar, City_Back_Point));
  MakeButton("PromotedGameButton", panel, "TRY COBBLEWAY TRUCKS", {600.0f, -430.0f}, {620.0f, 116.0f},
             colours::kDanger, type::kSmall, icons::kGift)
      ->onClick.AddCall(mode, CW_OPERATION(CityModeBar, DavurozUriz_Ad));
  mode->City_Mode_Cover = panel->gameObject();
  // Made after the panel so that it covers the cards and both bottom buttons.
  mode->City_Load_Cover = LoadingCover("City_Load_Cover", root);
}

// Level select: the mode's name under the title and one grid of entries, five to a row; each
// entry is its button with the lock overlay over it as a sibling, so a locked button cannot
// be reached at all. An entry shows passed (green, a star), open (the accent, play) or locked
// (dimmed, a lock). The grid has as many entries as the stored mode has levels.
void BuildLevelsScene(Scene&) {
  BuildMenuBackdrop(BackdropView::Levels);
  Canvas* canvas = MenuCanvas("LevelsCanvas", true);
  RectTransform* root = Root(canvas);
  GameObject* holder = GameObject::Create("CityLevelBar");
  auto* levels = holder->AddComponent<CityLevelBar>();
  // The scene's own values, kept when the stored mode is none of the three.
  const flow::ModeRoute& story = flow::kModeRoutes[0];
  // These three are written from story whatever the stored index says; in this function the route
  // found below decides only the name shown and the counter read.
  levels->City_Mission_Name_Cover = story.levelKey;
  levels->City_Mission_Unlock_Cover = story.unlockKey;
  levels->City_Mission_Next_Scene = story.scene;

  const int modeIndex = PlayerPrefs::GetInt(keys::City_Mode_Index);
  // The result is empty when the index matches no mode, so it is tested before each use, and the
  // name and counter then fall back to story's.
  const auto route = flow::RouteOfMode(modeIndex);
  // Indexed by the numeric value of the route's mode, so the names must stay in the order of that
  // enum.
  static constexpr std::string_view kModeNames[] = {"STORY", "TIME CHALLENGE", "PARKING"};
  const std::string_view modeName = route ? kModeNames[static_cast<int>(route->mode)] : kModeNames[0];
  // With counter n, entries below n are passed and entry n is the one to play.
  const int opened = PlayerPrefs::GetInt(route ? route->unlockKey : story.unlockKey);

  RectTransform* panel = Panel("City_Mission_Cover", root);
  CoinBalance(panel);
  // Ten units higher than the default to make room for the mode tag: the title's box ends at 360 -
  // 60 = 300, exactly where the tag begins at 262 + 38 = 300.
  ScreenTitle(panel, "SELECT LEVEL", 360.0f);
  RectTransform* tag = AnchoredArea("ModeTag", panel, {0.5f, 0.5f}, {0.0f, 262.0f}, {560.0f, 76.0f});
  Image* tagBack = tag->gameObject()->AddComponent<Image>();
  tagBack->sprite = sprites::kPill;
  // Sliced drawing keeps the pill's rounded ends in shape while the middle stretches to the tag's
  // width.
  tagBack->type = ImageType::Sliced;
  tagBack->color = colours::kAccent;
  tagBack->raycastTarget = false;
  Label("ModeName", tag, modeName, type::kBody, {0.0f, 0.0f}, {500.0f, 70.0f}, TextAnchor::MiddleCenter, FontStyle::Bold)
      ->color = colours::kTextDark;

  constexpr int kColumns = 5;
  constexpr float kPitch = 270.0f;
  constexpr Vector2 kEntrySize{230.0f, 230.0f};
  const int count = LevelEntriesOfMode(modeIndex);
  // Division rounded up: 10 entries give 14 / 5 = 2 rows and 12 give 16 / 5 = 3. With no entries
  // it gives 0 and the loop below does nothing.
  const int rows = (count + kColumns - 1) / kColumns;
  // Five columns make the grid 1350 wide. Two rows make it 540 high, from 210 down to -330, which
  // stays above the Back button's top edge at -372.
  RectTransform* grid = Area("LevelGrid", panel, {0.0f, -60.0f}, {kColumns * kPitch, rows * kPitch});
  for (int i = 0; i < count; ++i) {
    const int row = i / kColumns;
    const int column = i % kColumns;
    // The last row may be short, and its own length is used to centre it. With 12 entries row 2
    // holds min(5, 12 - 10) = 2.
    const int inRow = std::min(kColumns, count - row * kColumns);
    // Both axes are centred on the grid, with y falling as the row grows. A full row runs from
    // -540 to 540 in steps of 270; the two entries of that short row land at -135 and 135, and
    // with three rows their y is (1 - 2) * 270 = -270.
    const Vector2 at{(column - (inRow - 1) * 0.5f) * kPitch, ((rows - 1) * 0.5f - row) * kPitch};
    // With a counter of 3, entries 0 to 2 are passed, 3 is current and the rest are neither. A
    // counter at or past the count leaves no current entry.
    const bool passed = i < opened, current = i == opened;
    RectTransform* entry = Area(Str("LevelEntry_", i), grid, at, kEntrySize);
    const Color face = passed ? colours::kGo : current ? colours::kAccent : colours::kQuiet;
    // Players see levels from 1, while the name, the click argument and the lock index all count
    // from 0.
    Button* button = MakeButton(Str("LevelButton_", i), entry, std::to_string(i + 1), {0.0f, 24.0f},
                                {kEntrySize.x, kEntrySize.y - 60.0f}, face, 84);
    // From here the button fills the whole 230 by 230 entry, whatever size it was made with, so
    // the label and its shadow are placed again below.
    button->rectTransform()->Stretch();
    // Raised by 24 to leave the lower part of the face to the state row. Both lookups are checked
    // because a button may have no child of that name.
    if (Transform* label = button->transform()->Find("Label")) {
      label->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, 24.0f});
    }
    if (Transform* shadow = button->transform()->Find("LabelShadow")) {
      // Two units right of the label and three below it (24 - 3 = 21); move the two together or
      // the shadow comes apart from the number.
      shadow->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({2.0f, 21.0f});
    }
    button->onClick.AddCall(levels, CW_OPERATION(CityLevelBar, City_Level_Inside), i);
    // Holds the stars or the play mark, centred 64 below the middle; it stays empty for an entry
    // that is neither passed nor current.
    RectTransform* state = Area("State", button->rectTransform(), {0.0f, -64.0f}, {200.0f, 50.0f});
    if (passed) {
      // A passed level always gets three stars, so they mark completion and not a score. At -56, 0
      // and 56 and 50 wide, they sit 6 apart.
      for (int s = 0; s < 3; ++s) Icon(Str("Star", s), state, icons::kStar, {-56.0f + 56.0f * s, 0.0f}, 50.0f);
    } else if (current) {
      Icon("PlayIcon", state, icons::kPlay, {-58.0f, 0.0f}, 40.0f);
      Label("PlayText", state, "PLAY", type::kSmall, {22.0f, 0.0f}, {120.0f, 46.0f}, TextAnchor::MiddleCenter,
            FontStyle::Bold)
          ->color = colours::kTextDark;
    }
    // Drawn after the button and taking its taps; hidden when the entry is open.
    RectTransform* lock = Panel(Str("City_Locks_Cover[", i, "]"), entry, true, nullptr);
    // The panel was made without a colour, so the shade is added by hand to give it the pill shape
    // and the lock tint.
    Image* lockShade = lock->gameObject()->AddComponent<Image>();
    lockShade->sprite = sprites::kPill;
    lockShade->type = ImageType::Sliced;
    lockShade->color = colours::kLock;
    lock->Stretch(8.0f);
    Icon("LockIcon", lock, icons::kLock, {0.0f, 26.0f}, 96.0f);
    Label("LockText", lock, "LOCKED", type::kSmall, {0.0f, -66.0f}, {200.0f, 46.0f}, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->color = colours::kTextDim;
    // Every entry adds its overlay, passed and current ones included, so that the position in this
    // list equals the level index. Skipping one would shift all the locks after it.
    levels->City_Locks_Cover.push_back(lock->gameObject());
  }
  MakeButton("BackButton", panel, "BACK", kBackPosition, kBackSize, colours::kQuiet, type::kButton, icons::kBack)
      ->onClick.AddCall(levels, CW_OPERATION(CityLevelBar, City_Back_Inside));
  levels->City_Mission_Cover = panel->gameObject();
  // Again the last child of the root, so that it draws over the grid and its locks.
  levels->City_Load_Cover = LoadingCover("City_Load_Cover", root);
}

}  // namespace cw::content
