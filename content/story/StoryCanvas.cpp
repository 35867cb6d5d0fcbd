/*
 * Builds the story's screens in code and hands them out by two routes. Panels and prompts go
 * straight into the manager's fields, while the countdown, clock, subtitle and inspector notice
 * come back in StoryScreens, from which the level builder passes them to the components that use
 * them. Buttons on the story's own canvas are tied to manager operations as they are made. The
 * driving HUD's buttons belong to another canvas, so BindDrivingHudToStory looks them up by name
 * and needs that HUD to exist already.
 */
#include "content/story/StoryCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/flow/CityHideBar.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"
#include "game/story/City_Season_Dealers.h"

namespace cw::content::story {
namespace {

using namespace menus;
using M = City_Season_Dealers;

// Above the driving HUD (50) and the on-screen controls, below the ads' own canvas.
constexpr int kInstantSortingOrder = 60;
// Below the prompts and panels at 60, which therefore cover the clock and subtitles.
// StoryLevels.cpp puts its instruction line at 57 and the call card at 58, between the two, so
// keep that order when changing a number.
constexpr int kStoryHudSortingOrder = 55;

constexpr Vector2 kPromptSize{760.0f, 300.0f};
constexpr Vector2 kPanelSize{1000.0f, 640.0f};
constexpr Vector2 kWideButton{440.0f, 120.0f};

// Returns its argument so that a screen can be hidden and stored in one expression. The object
// must not be null.
GameObject* Hidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

// A card in the lower middle with a line of text and one button under it.
GameObject* Prompt(std::string_view name, RectTransform* root, std::string_view text, std::string_view label,
                   std::string_view icon, M& manager, std::string_view operation, void (M::*method)()) {
  // Positions inside the card are measured from its centre. The text spans y 15 to 125 and the
  // button -130 to -10, which leaves 20 units above the card's lower edge at -150; a taller text
  // or button needs a larger kPromptSize.
  RectTransform* area = Area(name, root, {0.0f, 40.0f}, kPromptSize);
  Card("Card", area, {0.0f, 0.0f}, kPromptSize);
  Label("Text", area, text, type::kBody, {0.0f, 70.0f}, {700.0f, 110.0f});
  // The button's name is built from the prompt's, for example "VanDoorOpenButton", so the prompts'
  // buttons differ by name.
  Button* button =
      MakeButton(Str(name, "Button"), area, label, {0.0f, -70.0f}, kWideButton, colours::kGo, type::kButton, icon);
  // CW_OPERATION at the call sites fills both `operation` and `method`: the operation's name and
  // the member function it stands for.
  button->onClick.AddCall(&manager, operation, method);
  return Hidden(area->gameObject());
}

// Makes the shared frame of the fueling, passed, failed and pause screens: a dimmed panel, a card
// and a title near the card's top. It returns the panel still active; each caller adds its own
// content and then hides it.
GameObject* PanelOf(std::string_view name, RectTransform* root, std::string_view title, const Color& titleColour) {
  RectTransform* panel = Panel(name, root, true, &colours::kDim);
  Card("Card", panel, {0.0f, 0.0f}, kPanelSize);
  Title("Title", panel, title, type::kTitle, {0.0f, 210.0f}, {900.0f, 120.0f}, titleColour);
  return panel->gameObject();
}

// Places a button relative to the panel's centre and binds it to a manager operation that takes no
// argument. The panel must carry a RectTransform, as those from PanelOf do.
Button* PanelButton(std::string_view name, GameObject* panel, std::string_view label, Vector2 at, const Color& face,
                    M& manager, std::string_view operation, void (M::*method)()) {
  Button* button = MakeButton(name, panel->GetComponent<RectTransform>(), label, at, kWideButton, face);
  button->onClick.AddCall(&manager, operation, method);
  return button;
}

// The opening's cover: black bars above and below, so the show between them reads as film.
GameObject* Letterbox(RectTransform* root) {
  RectTransform* cover = RectTransform::Create("FaderScreen", root);
  cover->Stretch();
  // Here y is both the vertical anchor and the choice of bar: 1 makes the top bar, moved down 70,
  // and 0 the bottom bar, moved up 70. The 70 is half the bar's height of 140, so change them
  // together. The width of 4000 is generous so that the bars still span wide screens.
  for (const float y : {0.0f, 1.0f}) {
    RectTransform* bar = AnchoredArea(y > 0.5f ? "Top" : "Bottom", cover, {0.5f, y}, {0.0f, y > 0.5f ? -70.0f : 70.0f},
                                      {4000.0f, 140.0f});
    Image* image = bar->gameObject()->AddComponent<Image>();
    image->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    // The bars are only decoration and must not take touches meant for what lies under them.
    image->raycastTarget = false;
  }
  return Hidden(cover->gameObject());
}

// Builds the three fueling steps as sibling panels inside one screen, and gives the manager each
// step as well as the whole screen, so that it can switch steps without touching their parent. The
// buttons lead through StepOne, StepTwo with the chosen speed, and WatchAd_Fuel.
void BuildFueling(RectTransform* root, M& manager) {
  GameObject* screen = PanelOf("FuelingScreen", root, "FUEL STATION", colours::kAccent);
  RectTransform* rect = screen->GetComponent<RectTransform>();
  Icon("FuelIcon", rect, icons::kFuel, {-380.0f, 210.0f}, 96.0f);

  RectTransform* one = Panel("StepsOneScr", rect);
  Label("Text", one, "The tank is nearly empty. Pull up to the pump.", type::kBody, {0.0f, 60.0f}, {880.0f, 90.0f});
  MakeButton("StepOneButton", one, "BEGIN", {0.0f, -150.0f}, kWideButton, colours::kGo)
      ->onClick.AddCall(&manager, CW_OPERATION(M, StepOne));
  manager.StepsOneScr = one->gameObject();

  RectTransform* two = Panel("StepTwoScr", rect, false);
  Label("Text", two, "How fast should the pump run?", type::kBody, {0.0f, 90.0f}, {880.0f, 80.0f});
  const char* options[] = {"30 s", "20 s", "10 s", "5 s"};
  // StepTwo receives the index and not the time shown: 0 for "30 s" up to 3 for "5 s". Reordering
  // the labels would change what a choice means to the manager. The centres fall at -330, -110,
  // 110 and 330, so buttons 200 wide stand 20 apart and centred.
  for (int i = 0; i < 4; ++i) {
    MakeButton(Str("FuelOption[", i, "]"), two, options[i], {-330.0f + 220.0f * static_cast<float>(i), -60.0f},
               {200.0f, 120.0f}, colours::kButton)
        ->onClick.AddCall(&manager, CW_OPERATION(M, StepTwo), i);
  }
  manager.StepTwoScr = two->gameObject();

  RectTransform* three = Panel("StepThreeScr", rect, false);
  Label("Text", three, "Watch a short ad and the pump fills the tank.", type::kBody, {0.0f, 100.0f}, {880.0f, 80.0f});
  // The back has the same place and size as the fill, so the part not yet filled still shows as a
  // track.
  Box("LoadingBarBack", three, {0.0f, -10.0f}, {760.0f, 56.0f}, colours::kBarBack);
  Image* bar = Box("LoadingBar", three, {0.0f, -10.0f}, {760.0f, 56.0f}, colours::kBarFill);
  // A filled image shows only a fraction of its width, so progress is a matter of changing the
  // fill amount, with no resizing. It starts at 0, an empty bar.
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.0f);
  manager.LoadingBar = bar;
  MakeButton("WatchAdButton", three, "FILL UP", {0.0f, -170.0f}, kWideButton, colours::kGo)
      ->onClick.AddCall(&manager, CW_OPERATION(M, WatchAd_Fuel));
  manager.StepThreeScr = three->gameObject();

  manager.FuelingScreen = Hidden(screen);
}

}  // namespace

StoryScreens BuildStoryScreens(M& manager) {
  RegisterKitArt();
  StoryScreens screens;
  Canvas* canvas = Canvas::Create("InstantCanvas", kInstantSortingOrder);
  // Without a scaler the canvas just keeps its default scaling.
  if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) {
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }
  RectTransform* root = canvas->rectTransform();
  // The canvas object itself starts inactive. Activating a prompt or panel below it shows nothing
  // until the canvas is active too.
  manager.InstantCanvas = Hidden(canvas->gameObject());

  manager.FaderScreen = Letterbox(root);

  // Level 0's first instructions, under its phone call.
  RectTransform* first = Area("TheInstructions_VeryFirst", root, {0.0f, 330.0f}, {1100.0f, 150.0f});
  Card("Card", first, {0.0f, 0.0f}, {1100.0f, 150.0f});
  Label("Text", first, "Walk with the stick or W A S D. Your car waits in the depot yard.", type::kBody, {0.0f, 0.0f},
        {1040.0f, 110.0f});
  manager.TheInstructions_VeryFirst = Hidden(first->gameObject());

  manager.OnEngineScreen = Prompt("OnEngineScreen", root, "This is your car. Start it and drive to the parking bay.",
                                  "START", icons::kEngine, manager, CW_OPERATION(M, VehOn));
  manager.OffEngineScreen = Prompt("OffEngineScreen", root, "You are in the bay. Park the car here.", "PARK",
                                   icons::kCheck, manager, CW_OPERATION(M, ParkCarHere));
  manager.PassengerCoachEngineOn = Prompt("PassengerCoachEngineOn", root, "You are at the wheel. Start the engine.",
                                          "START", icons::kEngine, manager, CW_OPERATION(M, On_PassengerCoach));
  manager.VanDoorOpen = Prompt("VanDoorOpen", root, "Passengers are waiting. Open the doors.", "OPEN", icons::kDoor,
                               manager, CW_OPERATION(M, OpenVanDoor));
  manager.VanDoorClose = Prompt("VanDoorClose", root, "Everyone is through. Close the doors.", "CLOSE", icons::kDoor,
                                manager, CW_OPERATION(M, CloseVanDoor));

  BuildFueling(root, manager);

  RectTransform* connect = Area("InstructionConnect", root, {0.0f, 330.0f}, {900.0f, 110.0f});
  Card("Card", connect, {0.0f, 0.0f}, {900.0f, 110.0f}, colours::kDanger);
  Label("Text", connect, "No connection. Go online to watch the ad.", type::kBody, {0.0f, 0.0f}, {860.0f, 80.0f});
  connect->gameObject()->AddComponent<CityHideBar>();
  manager.InstructionConnect = Hidden(connect->gameObject());

  RectTransform* race = Area("RaceText", root, {0.0f, 260.0f}, {900.0f, 160.0f});
  Title("Title", race, "RACE TO THE LAST STOP", type::kHeading, {0.0f, 0.0f}, {900.0f, 120.0f}, colours::kAccent);
  manager.RaceText = Hidden(race->gameObject());
  // The countdown is a child of the canvas root and not of RaceText, so the title and the numbers
  // can be shown and hidden separately. It goes back through `screens` because the race levels
  // hand it to their GrabStop.
  Text* countdown = Label("countdownText", root, "3", 220, {0.0f, 20.0f}, {600.0f, 260.0f});
  countdown->color = colours::kAccent;
  countdown->gameObject()->SetActive(false);
  screens.countdownText = countdown;

  RectTransform* role = Area("TheRole", root, {0.0f, 330.0f}, {1000.0f, 110.0f});
  Card("Card", role, {0.0f, 0.0f}, {1000.0f, 110.0f}, colours::kGo);
  Label("Text", role, "The inspector has seen you on time. The clock stops.", type::kBody, {0.0f, 0.0f},
        {960.0f, 80.0f});
  role->gameObject()->AddComponent<CityHideBar>();
  // Returned and not stored in the manager: level 3 gives it to the inspector's trigger.
  screens.roleNotice = Hidden(role->gameObject());

  RectTransform* fade = RectTransform::Create("FadeOutScr", root);
  fade->Stretch();
  // At 0.85 alpha the scene stays faintly visible behind the closing words.
  fade->gameObject()->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.85f);
  Label("Text", fade, "Well driven.", type::kHeading, {0.0f, 0.0f}, {900.0f, 100.0f});
  manager.FadeOutScr = Hidden(fade->gameObject());

  GameObject* passed = PanelOf("City_Finish_Cover", root, "LEVEL PASSED", colours::kGo);
  Label("Text", passed->GetComponent<RectTransform>(), "Passengers and coach arrived safe and sound.", type::kBody,
        {0.0f, 80.0f}, {880.0f, 80.0f});
  PanelButton("NextButton", passed, "NEXT", {0.0f, -60.0f}, colours::kGo, manager, CW_OPERATION(M, Season_One_Next));
  // RestartButton and MenuButton are names used again on the failed and pause panels, so reach one
  // through its panel and not by name alone. The pair's centres at -240 and 240 leave 40 units
  // between buttons 440 wide and keep both within the card's 1000.
  PanelButton("RestartButton", passed, "AGAIN", {-240.0f, -210.0f}, colours::kQuiet, manager,
              CW_OPERATION(M, Season_One_Restart));
  PanelButton("MenuButton", passed, "HOME", {240.0f, -210.0f}, colours::kQuiet, manager,
              CW_OPERATION(M, Season_One_Menu));
  manager.City_Finish_Cover = Hidden(passed);

  GameObject* failed = PanelOf("City_Fail_Cover", root, "LEVEL FAILED", colours::kDanger);
  Label("Text", failed->GetComponent<RectTransform>(), "Better luck on the next run.", type::kBody, {0.0f, 80.0f},
        {880.0f, 80.0f});
  PanelButton("RestartButton", failed, "TRY AGAIN", {0.0f, -60.0f}, colours::kGo, manager,
              CW_OPERATION(M, Season_One_Restart));
  PanelButton("MenuButton", failed, "HOME", {-240.0f, -210.0f}, colours::kQuiet, manager,
              CW_OPERATION(M, Season_One_Menu));
  // LEVELS calls the same operation as NEXT on the passed panel, so a change to Season_One_Next
  // affects both outcomes.
  PanelButton("LevelsButton", failed, "LEVELS", {240.0f, -210.0f}, colours::kQuiet, manager,
              CW_OPERATION(M, Season_One_Next));
  manager.City_Fail_Cover = Hidden(failed);

  GameObject* paused = PanelOf("City_Pause_Cover", root, "PAUSED", colours::kText);
  PanelButton("ResumeButton", paused, "RESUME", {0.0f, 40.0f}, colours::kGo, manager,
              CW_OPERATION(M, Season_One_Resume));
  PanelButton("RestartButton", paused, "RESTART", {-240.0f, -140.0f}, colours::kQuiet, manager,
              CW_OPERATION(M, Season_One_Restart));
  PanelButton("MenuButton", paused, "HOME", {240.0f, -140.0f}, colours::kQuiet, manager,
              CW_OPERATION(M, Season_One_Menu));
  manager.City_Pause_Cover = Hidden(paused);

  // Stored as LoadingCover returns it; unlike the panels above, it is not hidden here.
  manager.City_Load_Cover = LoadingCover("City_Load_Cover", root);

  // What shows on top of either HUD: the clock and the subtitles.
  Canvas* hud = Canvas::Create("StoryHud", kStoryHudSortingOrder);
  if (auto* scaler = hud->gameObject()->GetComponent<CanvasScaler>()) {
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }
  RectTransform* top = hud->rectTransform();
  // Anchored to the top centre, so the clock keeps its distance from the top edge at any screen
  // height. The time text is a child of the box and disappears with it.
  RectTransform* box = AnchoredArea("TimeBoxOne", top, {0.5f, 1.0f}, {0.0f, -250.0f}, {300.0f, 90.0f});
  Card("Card", box, {0.0f, 0.0f}, {300.0f, 90.0f}, colours::kPanelDeep);
  screens.timeText = Label("City_TimeContainer", box, "00:00:00", type::kHeading, {0.0f, 0.0f}, {280.0f, 80.0f});
  screens.timeBox = Hidden(box->gameObject());
  // Anchored to the bottom centre for the same reason, 300 units up. Neither this area nor its
  // text is hidden here, so a spoken line needs only its text set.
  RectTransform* line = AnchoredArea("SubtitlePlace", top, {0.5f, 0.0f}, {0.0f, 300.0f}, {1300.0f, 110.0f});
  Text* subtitle = Label("Subtitle", line, "", type::kBody, {0.0f, 0.0f}, {1300.0f, 110.0f});
  screens.subtitle = subtitle;
  return screens;
}

void BindDrivingHudToStory(M& manager) {
  struct Slot {
    std::string_view name;
    void (*bind)(Button&, M&);
  };
  // The lambdas capture nothing and so convert to plain function pointers. Each slot makes its own
  // AddCall because the two differ: the pause operation is bound with the argument 0, the horn
  // with none.
  const Slot slots[] = {
      {"PauseButton", [](Button& b, M& m) { b.onClick.AddCall(&m, CW_OPERATION(M, Season_One_Pause), 0); }},
      {"HornButton", [](Button& b, M& m) { b.onClick.AddCall(&m, CW_OPERATION(M, HornBump)); }},
  };
  for (const Slot& slot : slots) {
    GameObject* object = GameObject::Find(slot.name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    // A HUD that lacks one of these objects, or has no Button on it, is passed over silently and
    // the other slot is still bound. Renaming a HUD button therefore disconnects it without an
    // error.
    if (!button) continue;
    button->interactable = true;
    slot.bind(*button, manager);
  }
}

}  // namespace cw::content::story
