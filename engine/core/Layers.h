#pragma once
// Tags and the 32 named layers, with layer masks.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cw {

class LayerMask {
 public:
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t value) : value(value) {}
  constexpr operator uint32_t() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer.
  static std::string LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // Names a user layer (8 to 31); the built-in layers keep their names.
  static bool Define(int layer, std::string_view name);

  static constexpr uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"
  uint32_t value = 0;
};

class Tags {
 public:
  // The built-in tags plus those the game defines.
  static bool IsDefined(std::string_view tag);
  static void Define(std::string_view tag);
};

}  // namespace cw
