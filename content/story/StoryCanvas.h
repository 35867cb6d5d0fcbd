#pragma once
// The story's overlay canvas (`InstantCanvas`): the opening covers and instructions, the
// prompts with their buttons (start the car or the coach, park, open and close the doors),
// the fueling screen and its three steps, the race title and countdown, the fade-out, and the
// passed, failed, pause and loading panels. A second canvas above the driving HUD carries
// what shows whatever the player does: the level clock and the subtitles.

#include <vector>

#include "engine/core/GameObject.h"

namespace cw {
class City_Season_Dealers;
class Text;
}  // namespace cw

namespace cw::content::story {

struct StoryScreens {
  Ptr<Text> countdownText;  // the race start's "3", "2", "1", "GO!"
  Ptr<GameObject> timeBox;  // the level clock's box
  Ptr<Text> timeText;
  Ptr<Text> subtitle;          // the line being spoken
  Ptr<GameObject> roleNotice;  // level 3's "the inspector has boarded" notice
};

// Builds both canvases, sets the manager's panel and prompt fields to their objects and binds
// the buttons to its operations. Everything starts hidden but the canvases themselves.
StoryScreens BuildStoryScreens(City_Season_Dealers& manager);

// The pause and horn slots of the driving HUD become the story's pause and horn.
void BindDrivingHudToStory(City_Season_Dealers& manager);

}  // namespace cw::content::story
