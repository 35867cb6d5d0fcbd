#pragma once
// What the time challenge shows besides the shared mode panels: the door prompts and the
// closing fade on the panels' canvas, and on a canvas of its own over the driving HUD the
// countdown, the station counter and the time-out panel with its grace bar and watch-ad
// button.

namespace cw {
class GamePlanWork;
}

namespace cw::content {
struct ModePanels;
}

namespace cw::content::challenges {

// Builds the screens, sets the manager's prompt and fade fields and binds their buttons; makes
// the scene's countdown (TimePlan) and time-out panel (LeadFailure, hidden).
void BuildTimeScreens(GamePlanWork& manager, const ModePanels& panels);

}  // namespace cw::content::challenges
