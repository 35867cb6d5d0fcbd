// The customization loadout: any text stored under a vehicle's key, read as a loadout. What
// reads must write back to text that reads as the same loadout.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/customization/DVS_Customizer_Loadout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto loadout = cw::DVS_Customizer_Loadout::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!loadout) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const auto again = cw::DVS_Customizer_Loadout::FromJson(loadout->ToJson(), &error);
  if (!again || !(*again == *loadout)) std::abort();
  return 0;
}
