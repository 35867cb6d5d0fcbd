#pragma once
// The minimap of a gameplay scene: its top-down camera ("MinimapCamera") and, on a canvas of
// their own ("MinimapCanvas", so they show whether the player drives or walks), the two map
// overlays "TotalMaps[0]" (the corner map) and "TotalMaps[1]" (a larger route map), both
// hidden until a level shows the one in use. Markers put icons on the map.
//
//   Minimap map = BuildMinimap();
//   AddMinimapMarker(*busStop, kStopIcon);      // then enabled, disabled or HideItem()
//   map.overlays[1]->SetActive(true);

#include <array>

#include "engine/math/Color.h"

namespace cw {
class GameObject;
class MinimapCamera;
class MinimapMarker;
}  // namespace cw

namespace cw::content {

struct Minimap {
  MinimapCamera* camera = nullptr;
  std::array<GameObject*, 2> overlays{};
};

inline constexpr Color kStopIcon{1.0f, 0.74f, 0.18f, 1.0f};
inline constexpr Color kGoalIcon{0.30f, 0.78f, 0.34f, 1.0f};
inline constexpr Color kFuelIcon{0.90f, 0.30f, 0.27f, 1.0f};

Minimap BuildMinimap();

// A diamond icon `size` metres across floating above `object` on the minimap's layer, and the
// marker on `object` that shows and hides it.
MinimapMarker* AddMinimapMarker(GameObject& object, const Color& colour, float size = 9.0f);

}  // namespace cw::content
