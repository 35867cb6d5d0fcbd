#pragma once
// The driving screen's canvas, the same in every driving scene: the coach's switches along the
// top left (engine, lights, indicators, hazard, horn, camera, pause), the warning lamps and
// the small gauges along the top right under the banner, the rev counter, speed, gear and
// speedometer at the bottom centre, and a line for short messages. The bottom corners are
// left to the on-screen pedals and steering.

#include <string_view>

namespace cw {
class Button;
class Canvas;
}

namespace cw::content {

// Builds the canvas with its dashboard (DVS_DashboardInputs and DVS_UI_DashboardDisplay on
// the canvas's object) and the info label; the scene manager shows it while the player's
// coach can be driven.
Canvas* BuildDrivingHud();

// A switch slot of the HUD that a mode's manager gives its action ("PauseButton",
// "HornButton"): made interactable, for the caller to bind; null when the HUD has no such slot.
Button* LiveHudSlot(Canvas* hud, std::string_view name);

}  // namespace cw::content
