// The action asset "DVS_InputActions": the maps, actions, bindings and control schemes of
// the keyboard and mouse, the gamepad, the G920 wheel and the Oculus Touch controllers. The
// asset is content/input/DVS_InputActions.json, built into the binary (cmake/EmbedFile.cmake).

#include <string_view>

#include "game/controls/DVS_InputActionsWrapper.h"

namespace cw {

namespace embedded {
std::string_view DVS_InputActionsJson();
}  // namespace embedded

const std::string& DVS_InputActionsWrapper::AssetJson() {
  static const std::string json(embedded::DVS_InputActionsJson());
  return json;
}

}  // namespace cw
