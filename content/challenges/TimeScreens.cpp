/*
 * Builds the time challenge's own UI and wires it to the objects that run it. The door prompts and
 * the closing fade go on the mode panels' canvas and are handed to GamePlanWork hidden; the clock
 * box and the time-out panel go on a second canvas. TimePlan gets the time text and the time-out
 * panel, while LeadFailure gets that same panel with its bar and button. Button presses travel
 * back through calls bound here to GamePlanWork and LeadFailure.
 */
#include "content/challenges/TimeScreens.h"

#include <string_view>

#include "content/scenes/ModePanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/challenges/GamePlanWork.h"
#include "game/challenges/LeadFailure.h"
#include "game/challenges/TimePlan.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content::challenges {
namespace {

using namespace menus;
using M = GamePlanWork;

// Over the driving HUD (50), under the mode panels (60): the countdown shows at the stations
// too, and the fail panel covers the time-out.
constexpr int kTimeSortingOrder = 55;
// Text and button both fit the 300 height: the text covers y 15 to 125 and the button -130 to -10,
// inside -150 to 150.
constexpr Vector2 kPromptSize{760.0f, 300.0f};
constexpr Vector2 kWideButton{440.0f, 120.0f};
constexpr Vector2 kCardSize{1000.0f, 620.0f};
constexpr Vector2 kCardCentre{370.0f, 20.0f};  // clear of the large banner at the bottom left
constexpr Vector2 kBarSize{760.0f, 40.0f};

// Returns its argument so that a finished object can be hidden and stored in a field in one
// expression.
GameObject* Hidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

// The returned object is the area that holds card, text and button, so activating that one object
// shows the whole prompt. `operation` and `method` must name the same member of M; callers fill
// both with a single CW_OPERATION.
GameObject* Prompt(std::string_view name, RectTransform* root, std::string_view text, std::string_view label,
                   M& manager, std::string_view operation, void (M::*method)()) {
  RectTransform* area = Area(name, root, {0.0f, -200.0f}, kPromptSize);
  Card("Card", area, {0.0f, 0.0f}, kPromptSize);
  Label("Text", area, text, type::kBody, {0.0f, 70.0f}, {700.0f, 110.0f});
  Button* button = MakeButton(Str(name, "Button"), area, label, {0.0f, -70.0f}, kWideButton, colours::kGo,
                              type::kButton, icons::kDoor);
  button->onClick.AddCall(&manager, operation, method);
  return Hidden(area->gameObject());
}

// The time-out: the message, the grace bar draining under it and the watch-ad button.
void BuildTimeOut(RectTransform* root, TimePlan& clock) {
  RectTransform* panel = Panel("TimeDown", root, true, &colours::kDim);
  RectTransform* card = Area("CardArea", panel, kCardCentre, kCardSize);
  Card("Card", card, {0.0f, 0.0f}, kCardSize);
  Icon("Icon", card, icons::kClock, {0.0f, 210.0f}, 110.0f);
  Title("Title", card, "TIME'S UP", type::kTitle, {0.0f, 95.0f}, {900.0f, 120.0f}, colours::kDanger);
  Label("Line", card, "Watch a short video to keep driving with more time.", type::kBody, {0.0f, 5.0f},
        {900.0f, 60.0f})
      ->color = colours::kTextDim;
  // The back is 12 larger than the bar each way (772 by 52 against 760 by 40), which leaves a rim
  // of 6 on every side.
  Box("LeadBarBack", card, {0.0f, -70.0f}, kBarSize + Vector2(12.0f, 12.0f), colours::kPanelDeep)->raycastTarget = false;
  Image* bar = Box("LeadBar", card, {0.0f, -70.0f}, kBarSize, colours::kAccent);
  bar->raycastTarget = false;
  // A filled image drains by its fill amount, so the bar's rectangle keeps its size and stays
  // inside the rim.
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  Button* watch = MakeButton("WatchAd", card, "MORE TIME", {0.0f, -200.0f}, {600.0f, 130.0f}, colours::kGo,
                             type::kButton, icons::kPlay);
  // The panel carries LeadFailure and is also its TimeFailMessage and the clock's TimeDown, so all
  // three refer to one object.
  auto* lead = panel->gameObject()->AddComponent<LeadFailure>();
  lead->TimeFailMessage = panel->gameObject();
  lead->LeadBar = bar;
  lead->WatchAd = watch;
  watch->onClick.AddCall(lead, CW_OPERATION(LeadFailure, WatchAd_now));
  clock.TimeDown = Hidden(panel->gameObject());
}

}  // namespace

// Needs panels.canvas to be set, as it is used without a check.
void BuildTimeScreens(M& manager, const ModePanels& panels) {
  RectTransform* root = panels.canvas->rectTransform();
  manager.DoorOpenPart = Prompt("DoorOpenPart", root, "The coach is in the bay. Open the doors.", "OPEN DOORS",
                                manager, CW_OPERATION(M, OpenDoors));
  manager.DoorClosePart = Prompt("DoorClosePart", root, "Everyone is through. Close the doors and drive on.",
                                 "CLOSE DOORS", manager, CW_OPERATION(M, CloseDoors));
  RectTransform* fade = RectTransform::Create("FadeOutScr", root);
  fade->Stretch();
  fade->gameObject()->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.85f);
  Label("Text", fade, "Every passenger delivered on time.", type::kHeading, {0.0f, 0.0f}, {1200.0f, 100.0f});
  manager.FadeOutScr = Hidden(fade->gameObject());

  Canvas* canvas = Canvas::Create("TimeCanvas", kTimeSortingOrder);
  // A canvas without a scaler is left as created; with one, Expand keeps the whole reference area
  // on screen at other aspect ratios.
  if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) {
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }
  RectTransform* top = canvas->rectTransform();
  // Under the HUD's switches, in the middle of the top edge.
  RectTransform* box = AnchoredArea("TimeBox", top, {0.5f, 1.0f}, {0.0f, -230.0f}, {420.0f, 150.0f});
  Card("Card", box, {0.0f, 0.0f}, {420.0f, 150.0f}, colours::kPanelDeep);
  Text* time = Label("TimeParentBox", box, "00:00:00", type::kHeading, {0.0f, 22.0f}, {380.0f, 70.0f});
  Text* counter = Label("StationCounter", box, "", type::kSmall, {0.0f, -42.0f}, {380.0f, 44.0f});
  counter->color = colours::kAccent;
  manager.StationCounter = counter;
  // The clock sits on the visible box rather than on the time-out panel, which starts hidden.
  auto* clock = box->gameObject()->AddComponent<TimePlan>();
  clock->TimeParentBox = time;
  // Comes after the clock is made, because BuildTimeOut stores the hidden panel in it.
  BuildTimeOut(top, *clock);
}

}  // namespace cw::content::challenges
