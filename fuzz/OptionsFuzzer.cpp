// The command line: the input is the arguments, separated by NUL bytes. A parse either gives
// options that hold together or says why not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments;
  const char* text = reinterpret_cast<const char*>(data);
  size_t start = 0;  // every NUL ends an argument; what follows the last one is one more
  for (size_t i = 0; i < size; ++i) {
    if (text[i] == '\0') {
      arguments.emplace_back(text + start, i - start);
      start = i + 1;
    }
  }
  if (start < size) arguments.emplace_back(text + start, size - start);
  std::string error;
  const std::optional<cw::app::Options> options = cw::app::ParseOptions(arguments, error);
  if (!options) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (options->frameTime < 0.0f || options->frameTime > 1.0f) std::abort();
  if (!options->script.empty() && !(options->frameTime > 0.0f)) std::abort();
  return 0;
}
