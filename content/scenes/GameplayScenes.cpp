#include "content/scenes/SceneBuilders.h"

namespace cw::content {

// The city and its game modes fill these scenes as they arrive.
void BuildStoryScene(Scene&) {}
void BuildTimeChallengeScene(Scene&) {}
void BuildParkingScene(Scene&) {}

}  // namespace cw::content
