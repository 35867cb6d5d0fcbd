#pragma once
// How every vehicle settings asset is reached: the shipped resource "DVS Assets/<class>",
// loaded on first use. A missing asset, or one of another kind, leaves the accessor empty,
// and each later call tries again.

#include <string_view>

#include "engine/core/Resources.h"

namespace cw {

template <class T>
T* LoadSettingsAsset(Ptr<T>& instance, std::string_view path) {
  if (!instance) {
    if (T* loaded = dynamic_cast<T*>(Resources::LoadObject(path))) instance = loaded;
  }
  return instance.get();
}

}  // namespace cw
