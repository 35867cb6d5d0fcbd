/*
 * Keeps one registry from path to factory and asset. Register and Add fill it, LoadObject builds a
 * missing asset on request, and the registry owns the result, so callers get bare pointers that
 * last only until the entry's asset is dropped or replaced.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/Log.h"

namespace cw {
namespace {
struct Entry {
  Resources::Factory factory;
  std::unique_ptr<Object> asset;
};
std::map<std::string, Entry, std::less<>>& Registry() {
  static std::map<std::string, Entry, std::less<>> registry;
  return registry;
}
}  // namespace

void Resources::Register(std::string path, Factory factory) {
  Entry& entry = Registry()[std::move(path)];
  entry.factory = std::move(factory);
  entry.asset.reset();
}

Object* Resources::Add(std::string path, std::unique_ptr<Object> asset) {
  Entry& entry = Registry()[std::move(path)];
  entry.asset = std::move(asset);
  return entry.asset.get();
}

Object* Resources::LoadObject(std::string_view path) {
  auto& registry = Registry();
  auto it = registry.find(path);
  if (it == registry.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.asset && entry.factory) {
    entry.asset = entry.factory();
    if (entry.asset && entry.asset->name().empty()) {
      // "DVS Assets/DVS_Settings" yields "DVS_Settings"; a path without a slash is used whole.
      std::string_view leaf = path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
      entry.asset->SetName(leaf);
    }
  }
  return entry.asset.get();
}

bool Resources::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

void Resources::UnloadAll() {
  for (auto& [path, entry] : Registry()) {
    // An asset without a factory could not be built again, so it stays.
    if (entry.factory) entry.asset.reset();
  }
}

void Resources::Clear() { Registry().clear(); }

}  // namespace cw
