#pragma once
// The panels every game mode shows over the driving screen: pause, pass, fail and the loading
// cover, on one canvas above the HUD. The layout is shared; each mode's manager binds the
// buttons to its own operations (MissionResumed, MissionRePlayed, MissionNext, MissionHome).

#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace cw {
class Canvas;
class GameObject;
}  // namespace cw

namespace cw::content {

struct ModePanelTexts {
  std::string_view passTitle;
  std::string_view passLine;
  std::string_view failTitle;
  std::string_view failLine;
};

struct ModePanels {
  Canvas* canvas = nullptr;  // "TheCanvas"
  GameObject* pause = nullptr;
  GameObject* pass = nullptr;
  GameObject* fail = nullptr;
  GameObject* loading = nullptr;
  Button* resume = nullptr;
  Button* pauseReplay = nullptr;
  Button* pauseHome = nullptr;
  Button* passNext = nullptr;
  Button* passReplay = nullptr;
  Button* passHome = nullptr;
  Button* failReplay = nullptr;
  Button* failHome = nullptr;
};

// Builds the panels, all hidden.
ModePanels BuildModePanels(const ModePanelTexts& texts);

// Binds the panels' buttons to a manager's operations of the same names.
template <class Manager>
void BindModePanels(const ModePanels& panels, Manager* manager) {
  panels.resume->onClick.AddCall(manager, CW_OPERATION(Manager, MissionResumed));
  for (Button* replay : {panels.pauseReplay, panels.passReplay, panels.failReplay})
    replay->onClick.AddCall(manager, CW_OPERATION(Manager, MissionRePlayed));
  panels.passNext->onClick.AddCall(manager, CW_OPERATION(Manager, MissionNext));
  for (Button* home : {panels.pauseHome, panels.passHome, panels.failHome})
    home->onClick.AddCall(manager, CW_OPERATION(Manager, MissionHome));
}

}  // namespace cw::content
