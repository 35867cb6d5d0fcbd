#include "content/scenes/SceneBuilders.h"
#include "game/flow/GarageChoice.h"

namespace cw::content {

// The city and its game modes fill these scenes as they arrive.
void BuildStoryScene(Scene&) {}

// The challenges drive the coach the player chose in the garage: its index reaches the
// scene's components as "PlayerBusPointer" before any of them wakes.
void BuildTimeChallengeScene(Scene&) { flow::ApplyGarageChoice(); }
void BuildParkingScene(Scene&) { flow::ApplyGarageChoice(); }

}  // namespace cw::content
