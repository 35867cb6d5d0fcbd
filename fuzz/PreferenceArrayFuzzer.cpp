// The customization API's typed arrays: any text stored under a key, read as each array type
// the store knows. A block that decodes re-encodes to text that decodes to the same values,
// and reading it through the store never throws, whatever it holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/customization/DVS_PreferenceArrays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Arrays = cw::DVS_PreferenceArrays;
  static const bool quiet = (cw::Debug::SetStderrEnabled(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto bytes = Arrays::Base64Decode(text)) {
    const auto again = Arrays::Base64Decode(Arrays::Base64Encode(*bytes));
    if (!again || *again != *bytes) std::abort();
  }
  for (int type = 0; type < 8; ++type) {
    for (int components = 1; components <= 4; ++components) {
      std::vector<uint32_t> words;
      if (Arrays::Decode(text, static_cast<Arrays::ArrayType>(type), components, words) != Arrays::DecodeError::None) {
        continue;
      }
      std::vector<uint32_t> back;
      const std::string encoded = Arrays::Encode(static_cast<Arrays::ArrayType>(type), words);
      if (Arrays::Decode(encoded, static_cast<Arrays::ArrayType>(type), components, back) != Arrays::DecodeError::None ||
          back != words) {
        std::abort();
      }
    }
  }
  cw::PlayerPrefs::SetString("Bus01_HeadlightsColor", std::string(text));
  (void)Arrays::GetColor("Bus01_HeadlightsColor");
  (void)Arrays::GetIntArray("Bus01_HeadlightsColor");
  cw::PlayerPrefs::DeleteAll();
  return 0;
}
