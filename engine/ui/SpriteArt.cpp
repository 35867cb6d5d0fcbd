/*
 * Holds the drawings by sprite name in one shared registry and counts each addition or
 * replacement.
 */
#include "engine/ui/SpriteArt.h"

#include <map>

namespace cw {
namespace {

struct Registry {
  std::map<std::string, SpriteArt, std::less<>> arts;
  unsigned version = 0;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

void SpriteArtSet::Add(std::string_view name, SpriteArt art) {
  Registry& r = registry();
  r.arts.insert_or_assign(std::string(name), art);
  ++r.version;
}

// The pointer stays valid as other names are added; replacing this name's art changes what it
// points to.
const SpriteArt* SpriteArtSet::Find(std::string_view name) {
  const Registry& r = registry();
  const auto it = r.arts.find(name);
  return it == r.arts.end() ? nullptr : &it->second;
}

unsigned SpriteArtSet::version() { return registry().version; }

}  // namespace cw
