/*
 * Keeps the layer and tag names in two tables shared by the whole program and answers lookups by
 * linear search. Names can be added while running, but nothing here removes a tag.
 */
#include "engine/core/Layers.h"

#include <array>
#include <vector>

namespace cw {
namespace {
// Built on first use, so static initialisers elsewhere can call it. Slots 3, 6 and 7 stay unnamed,
// because Define refuses indices below 8.
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

std::vector<std::string>& TagNames() {
  static std::vector<std::string> tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                          "GameController"};
  return tags;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  const auto& names = LayerNames();
  for (int i = 0; i < 32; ++i) {
    // Without the empty check, an empty name would match the first unnamed slot.
    if (!names[i].empty() && names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return LayerNames()[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // Unknown names add no bit. "Water" and "UI" give 16 | 32 = 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

bool LayerMask::Define(int layer, std::string_view name) {
  if (layer < 8 || layer >= 32 || name.empty()) return false;
  LayerNames()[layer] = name;
  return true;
}

bool Tags::IsDefined(std::string_view tag) {
  for (const auto& t : TagNames()) {
    if (t == tag) return true;
  }
  return false;
}

void Tags::Define(std::string_view tag) {
  if (!IsDefined(tag)) TagNames().emplace_back(tag);
}

}  // namespace cw
