#include "content/scenes/SceneBuilders.h"

namespace cw::content {

// The garage's components arrive with the garage screen; until then the scene is empty.
void BuildGarageScene(Scene&) {}

}  // namespace cw::content
