/*
 * Looks classes up in a two-level table, from class name to static method name to function
 * pointer. The constructor records whether the name was known, while CallStaticObject searches
 * again, so a class registered later can be called although found() still returns false.
 */
#include "engine/services/PlatformClass.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/services/ShareSheet.h"

namespace cw {
namespace {

// The share plugin: "ShareOnClick" with one text opens the share sheet for it.
class SharePlugin final : public PlatformObject {
 public:
  bool Call(std::string_view method, std::span<const std::string> arguments) override {
    if (method != "ShareOnClick" || arguments.size() != 1) return false;
    ShareSheet::Share(arguments[0]);
    return true;
  }
};

std::shared_ptr<PlatformObject> SharePluginInstance() { return std::make_shared<SharePlugin>(); }

using Methods = std::map<std::string, PlatformClass::StaticObjectMethod, std::less<>>;

// Being a function-local static, the table is built on first use, so Register works even during
// static initialisation. std::less<> lets find take a string_view without building a string.
std::map<std::string, Methods, std::less<>>& Classes() {
  static std::map<std::string, Methods, std::less<>> classes = {
      {std::string(ShareSheet::kPluginClass), {{"instance", &SharePluginInstance}}},
  };
  return classes;
}

}  // namespace

PlatformClass::PlatformClass(std::string_view qualifiedName)
    : name_(qualifiedName), found_(Classes().find(qualifiedName) != Classes().end()) {}

std::shared_ptr<PlatformObject> PlatformClass::CallStaticObject(std::string_view method) const {
  auto found = Classes().find(name_);
  if (found == Classes().end()) {
    Debug::LogError(Str("No platform class ", name_));
    return nullptr;
  }
  auto call = found->second.find(method);
  if (call == found->second.end()) {
    Debug::LogError(Str("No static method ", method, " on ", name_));
    return nullptr;
  }
  return call->second();
}

void PlatformClass::Register(std::string_view qualifiedName, std::string_view method, StaticObjectMethod call) {
  // Adds the class if it is new and replaces a method already registered under the same name.
  Classes()[std::string(qualifiedName)][std::string(method)] = call;
}

}  // namespace cw
