#pragma once
// The menu kit's vector art: the sprite names of its panels, buttons and icons. The drawings
// themselves (KitArt.cpp, through cairo) are registered with the engine's SpriteArtSet by
// RegisterKitArt, which the kit's builders call before they make their first widget.

#include <string_view>

namespace cw::menus {

namespace sprites {
// Sliced: rounded, shaded shapes drawn in white and greys, tinted by the image's colour.
inline constexpr std::string_view kButton = "kit/button";    // a raised face on a darker lip and a soft shadow
inline constexpr std::string_view kPanel = "kit/panel";      // a card with a light top edge and a shadow
inline constexpr std::string_view kPill = "kit/pill";        // a capsule (the coin balance, badges)
inline constexpr std::string_view kOutline = "kit/outline";  // a ring round a button face (the chosen mark)
inline constexpr std::string_view kTrack = "kit/track";      // a sunken bar track
// Whole pictures.
inline constexpr std::string_view kBackdrop = "kit/backdrop";  // evening sky over a lit street, for menus without a 3D view
inline constexpr std::string_view kVignette = "kit/vignette";  // darkens the screen's edges
}  // namespace sprites

// Icons: whole, square, drawn in their own colours (tint white to keep them).
namespace icons {
inline constexpr std::string_view kCoin = "icon/coin";
inline constexpr std::string_view kLock = "icon/lock";
inline constexpr std::string_view kPlay = "icon/play";
inline constexpr std::string_view kSettings = "icon/settings";
inline constexpr std::string_view kBack = "icon/back";
inline constexpr std::string_view kShare = "icon/share";
inline constexpr std::string_view kStar = "icon/star";
inline constexpr std::string_view kFuel = "icon/fuel";
inline constexpr std::string_view kDoor = "icon/door";
inline constexpr std::string_view kEngine = "icon/engine";
inline constexpr std::string_view kLights = "icon/lights";
inline constexpr std::string_view kIndicators = "icon/indicators";
inline constexpr std::string_view kCamera = "icon/camera";
inline constexpr std::string_view kPause = "icon/pause";
inline constexpr std::string_view kCheck = "icon/check";
inline constexpr std::string_view kCoach = "icon/coach";
inline constexpr std::string_view kExit = "icon/exit";
inline constexpr std::string_view kClock = "icon/clock";
inline constexpr std::string_view kParking = "icon/parking";
inline constexpr std::string_view kGift = "icon/gift";
inline constexpr std::string_view kShield = "icon/shield";
inline constexpr std::string_view kGrid = "icon/grid";
}  // namespace icons

inline constexpr std::string_view kAllIcons[] = {
    icons::kCoin,   icons::kLock,       icons::kPlay,   icons::kSettings, icons::kBack,  icons::kShare,
    icons::kStar,   icons::kFuel,       icons::kDoor,   icons::kEngine,   icons::kLights, icons::kIndicators,
    icons::kCamera, icons::kPause,      icons::kCheck,  icons::kCoach,    icons::kExit,  icons::kClock,
    icons::kParking, icons::kGift,      icons::kShield, icons::kGrid,
};

// Registers every drawing of the kit (once; later calls do nothing).
void RegisterKitArt();

}  // namespace cw::menus
