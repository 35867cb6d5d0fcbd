#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

namespace cw {

// A coroutine that throws ends there; the frame goes on.
void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    Debug::LogError(Str("Coroutine stopped by an exception: ", error.what()));
  } catch (...) {
    Debug::LogError("Coroutine stopped by an exception");
  }
}

}  // namespace cw
