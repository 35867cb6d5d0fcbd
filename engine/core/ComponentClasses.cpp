/*
 * Keeps one record per component class and finds it by published name or by C++ type, searching in
 * order of registration.
 */
#include "engine/core/ComponentClasses.h"

#include <typeindex>

#include "engine/core/GameObject.h"

namespace cw {
namespace {
// Built on first use, so classes can register during static initialization whatever order the
// files come in.
std::vector<std::unique_ptr<ComponentClassInfo>>& Registry() {
  static std::vector<std::unique_ptr<ComponentClassInfo>> registry;
  return registry;
}
}  // namespace

namespace detail {
void RegisterComponentClass(std::string_view name, const std::type_info& type, CloneFunction clone,
                            StaticFieldsFunction staticFields, uint8_t hookBits) {
  // Only the type is checked: of two types sharing a name, Find by name returns the one registered
  // first.
  if (ComponentClasses::Find(type)) return;
  // Each record has its own allocation, so pointers from Find survive the vector's growth.
  Registry().push_back(std::make_unique<ComponentClassInfo>(
      ComponentClassInfo{std::string(name), &type, clone, staticFields, hookBits}));
}
}  // namespace detail

const ComponentClassInfo* ComponentClasses::Find(std::string_view name) {
  for (const auto& info : Registry()) {
    if (info->name == name) return info.get();
  }
  return nullptr;
}

const ComponentClassInfo* ComponentClasses::Find(const std::type_info& type) {
  for (const auto& info : Registry()) {
    if (*info->type == type) return info.get();
  }
  return nullptr;
}

const std::vector<std::unique_ptr<ComponentClassInfo>>& ComponentClasses::all() { return Registry(); }

}  // namespace cw
