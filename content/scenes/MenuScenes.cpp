#include "content/scenes/SceneBuilders.h"

namespace cw::content {

// The menus' own components arrive with the menu screens; until then these scenes are empty.
void BuildHomeScene(Scene&) {}
void BuildModeScene(Scene&) {}
void BuildLevelsScene(Scene&) {}

}  // namespace cw::content
