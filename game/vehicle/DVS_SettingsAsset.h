#pragma once
// How every vehicle settings asset is reached: the shipped resource "DVS Assets/<class>",
// loaded on first use. A missing asset, or one of another kind, leaves the accessor empty
// (with an error in the log, once until it loads), and each later call tries again.

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace cw {

template <class T>
T* LoadSettingsAsset(Ptr<T>& instance, std::string_view path) {
  static bool reported = false;  // per asset class, so a missing asset does not flood the log
  if (instance) return instance.get();
  Object* loaded = Resources::LoadObject(path);
  if (T* asset = dynamic_cast<T*>(loaded)) {
    instance = asset;
    reported = false;
  } else if (!reported) {
    reported = true;
    Debug::LogError(std::string(path) + (loaded ? " is not a vehicle settings asset of the expected kind."
                                                : " is missing from the shipped resources."));
  }
  return instance.get();
}

}  // namespace cw
