/*
 * Builds the pause, pass and fail cards and a loading cover on one canvas, then hands their
 * objects and buttons back in a ModePanels. One helper lays out the look the three cards share and
 * returns the card's area; the builder adds the buttons there and later climbs from the area to
 * its parent to get the panel that is switched on and off. Nothing is bound here, so the buttons
 * have no calls until a caller such as BindModePanels adds them.
 */
#include "content/scenes/ModePanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {
namespace {

using namespace menus;

// Above the driving HUD (50), below the ads' canvas.
constexpr int kPanelsSortingOrder = 60;
// With the centre below, the card spans x 370 - 550 = -180 to 370 + 550 = 920, within the 960 of
// half a 1920 reference.
constexpr Vector2 kCardSize{1100.0f, 700.0f};
// Right of the middle: the large banner that the panels show takes the bottom left corner.
constexpr Vector2 kCardCentre{370.0f, 20.0f};
constexpr Vector2 kWideButton{600.0f, 130.0f};
// A pair at x -200 and 200 covers -390 to -10 and 10 to 390, leaving a gap of 20. At y -270 the
// row ends at -325, just inside the card's lower edge at -350.
constexpr Vector2 kSmallButton{380.0f, 110.0f};

// A dimmed panel with a card, a title and a line under it; returns the card's area, where
// the buttons go.
RectTransform* ResultCard(std::string_view name, RectTransform* root, std::string_view icon, std::string_view title,
                          const Color& titleColour, std::string_view line) {
  RectTransform* panel = Panel(name, root, true, &colours::kDim);
  RectTransform* card = Area("CardArea", panel, kCardCentre, kCardSize);
  Card("Card", card, {0.0f, 0.0f}, kCardSize);
  Icon("Icon", card, icon, {0.0f, 230.0f}, 110.0f);
  Title("Title", card, title, type::kTitle, {0.0f, 110.0f}, {1000.0f, 120.0f}, titleColour);
  Label("Line", card, line, type::kBody, {0.0f, 10.0f}, {1000.0f, 60.0f})->color = colours::kTextDim;
  // The area must stay a direct child of the panel: BuildModePanels takes its parent as the object
  // to show and hide.
  return card;
}

}  // namespace

ModePanels BuildModePanels(const ModePanelTexts& texts) {
  RegisterKitArt();
  ModePanels panels;
  panels.canvas = Canvas::Create("TheCanvas", kPanelsSortingOrder);
  if (auto* scaler = panels.canvas->gameObject()->GetComponent<CanvasScaler>()) {
    // Expand keeps the whole reference area on screen at other aspect ratios, so the card set off
    // to the right is not cut.
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }
  RectTransform* root = panels.canvas->rectTransform();

  RectTransform* pause = ResultCard("PauseWork", root, icons::kPause, "PAUSED", colours::kText, "The city waits for you.");
  panels.resume = MakeButton("ResumeButton", pause, "RESUME", {0.0f, -120.0f}, kWideButton, colours::kGo, type::kButton,
                             icons::kPlay);
  panels.pauseReplay =
      MakeButton("RestartButton", pause, "RESTART", {-200.0f, -270.0f}, kSmallButton, colours::kButton, type::kSmall);
  panels.pauseHome = MakeButton("HomeButton", pause, "HOME", {200.0f, -270.0f}, kSmallButton, colours::kQuiet, type::kSmall);

  RectTransform* pass = ResultCard("FinishWork", root, icons::kStar, texts.passTitle, colours::kGo, texts.passLine);
  panels.passNext =
      MakeButton("NextButton", pass, "NEXT", {0.0f, -120.0f}, kWideButton, colours::kGo, type::kButton, icons::kPlay);
  panels.passReplay =
      MakeButton("ReplayButton", pass, "REPLAY", {-200.0f, -270.0f}, kSmallButton, colours::kButton, type::kSmall);
  panels.passHome = MakeButton("HomeButton", pass, "HOME", {200.0f, -270.0f}, kSmallButton, colours::kQuiet, type::kSmall);

  RectTransform* fail = ResultCard("FailWork", root, icons::kExit, texts.failTitle, colours::kDanger, texts.failLine);
  panels.failReplay =
      MakeButton("RetryButton", fail, "TRY AGAIN", {0.0f, -120.0f}, kWideButton, colours::kGo, type::kButton, icons::kPlay);
  panels.failHome = MakeButton("HomeButton", fail, "HOME", {0.0f, -270.0f}, kSmallButton, colours::kQuiet, type::kSmall);

  // The area's parent is the dimmed panel. Switching the area alone would leave the dimming over
  // the screen.
  panels.pause = pause->transform()->parent()->gameObject();
  panels.pass = pass->transform()->parent()->gameObject();
  panels.fail = fail->transform()->parent()->gameObject();
  for (GameObject* panel : {panels.pause, panels.pass, panels.fail}) panel->SetActive(false);
  // Made last, so it is the last child of the root and draws over the cards. The loop above does
  // not touch it.
  panels.loading = LoadingCover("LoadWork", root);
  return panels;
}

}  // namespace cw::content
