// The action asset: any text read as JSON. What reads must also enable, run a frame with a
// key and a gamepad driven, and disable on its own input system.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/input/InputActions.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cw::InputActionAsset> asset;
  try {
    asset = cw::InputActionAsset::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const cw::InputSystemError&) {
    return 0;
  }
  cw::InputSystem input;
  cw::Gamepad& pad = input.AddGamepad();
  asset->SetInputSystem(&input);
  asset->Enable();
  input.keyboard().SetKey("w", true);
  pad.SetAxis(cw::Gamepad::Axis::RightTrigger, 0.75f);
  input.Update();
  for (cw::InputAction* action : asset->actions()) {
    (void)action->ReadValueVector2();
    (void)action->bindings();
  }
  asset->Disable();
  return 0;
}
