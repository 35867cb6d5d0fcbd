#pragma once
// The vehicle simulation's shipped assets: settings with the handling presets, the shared
// vehicle sounds and the spark templates, the initial set-up values, and the ground table with
// its physics materials and tyre sounds. Each is registered under its resource path and built
// on first load.

#include <string_view>

namespace cw::content {

inline constexpr std::string_view kAsphaltMaterialPath = "DVS Assets/Ground/Asphalt";
inline constexpr std::string_view kGrassMaterialPath = "DVS Assets/Ground/Grass";
inline constexpr std::string_view kDirtMaterialPath = "DVS Assets/Ground/Dirt";
inline constexpr std::string_view kSandMaterialPath = "DVS Assets/Ground/Sand";
inline constexpr std::string_view kSpikeStripMaterialPath = "DVS Assets/Ground/Spike Strip";
// The terrain's collider material: its texture layers 0..3 are asphalt, grass, dirt, sand.
inline constexpr std::string_view kTerrainMaterialPath = "DVS Assets/Ground/Terrain";
// Walls and kerbs: not a ground, so a wheel on it reads the default entry.
inline constexpr std::string_view kConcreteMaterialPath = "DVS Assets/Ground/Concrete";
inline constexpr std::string_view kVehicleMixerPath = "DVS Assets/Audio/Vehicle";
// A coach's outside and rear-view mirror pictures (their sizes: each mirror draws into a copy
// of its own) and the look
// of the glass that shows it.
inline constexpr std::string_view kMirrorPicturePath = "DVS Assets/Mirrors/Picture";
inline constexpr std::string_view kRearViewPicturePath = "DVS Assets/Mirrors/Rear View Picture";
inline constexpr std::string_view kMirrorGlassPath = "DVS Assets/Mirrors/Glass";

// Index of each ground in the ground table.
enum class GroundKind { Asphalt = 0, Grass = 1, Dirt = 2, Sand = 3, SpikeStrip = 4 };

// The handling preset selected in the shipped settings.
inline constexpr int kCityBusBehaviorIndex = 1;

// Registers every asset under its path (done once at start-up; again drops the loaded copies).
void RegisterVehicleAssets();

}  // namespace cw::content
