#pragma once
// The progress store's keys, in one place. Every value is a 32-bit integer and a missing
// key reads 0. Scenes hand values to one another only through these keys.

#include <string_view>

namespace cw::keys {

// 0 until the home menu has offered the app-open ad in this launch; the splash resets it.
inline constexpr std::string_view TheLoadedApp = "TheLoadedApp";
// The on-screen control scheme: 0 steering wheel, 1 touch arrows, 2 tilt.
inline constexpr std::string_view CurrentControls = "CurrentControls";
// The chosen quality level: 0 low, 3 medium, 5 high.
inline constexpr std::string_view CurrentGraphics = "CurrentGraphics";
// The chosen mode: 0 story, 1 time challenge, 2 parking challenge.
inline constexpr std::string_view City_Mode_Index = "City_Mode_Index";
// Story: the level being played (0 to 9) and the unlock counter.
inline constexpr std::string_view CityLvlNo = "CityLvlNo";
inline constexpr std::string_view CityLvlOpen = "CityLvlOpen";
// Time challenge: the challenge being played and the unlock counter.
inline constexpr std::string_view CityChallengeID = "CityChallengeID";
inline constexpr std::string_view UnlockCityChallengeID = "UnlockCityChallengeID";
// Parking challenge: the challenge being played and the unlock counter.
inline constexpr std::string_view ParkChallengeID = "ParkChallengeID";
inline constexpr std::string_view UnlockParkChallengeID = "UnlockParkChallengeID";
// The coin balance.
inline constexpr std::string_view CityCoin_Cover = "CityCoin_Cover";
// 1 once coach 1 / coach 2 is owned; coach 0 is always owned.
inline constexpr std::string_view Cover_1 = "Cover_1";
inline constexpr std::string_view Cover_2 = "Cover_2";
// The coach chosen in the garage.
inline constexpr std::string_view CityCoach_Profile = "CityCoach_Profile";
// The coach index the challenge scenes use for their per-coach arrays.
inline constexpr std::string_view PlayerBusPointer = "PlayerBusPointer";
// The story coach of the current level, and the map overlay in use.
inline constexpr std::string_view CityCarID = "CityCarID";
inline constexpr std::string_view MapID = "MapID";
// Which HUD the story resume restores: 0 driving, 1 on foot.
inline constexpr std::string_view PauseNo = "PauseNo";
// The last chosen fuel option, 0 to 3.
inline constexpr std::string_view FuelID = "FuelID";

}  // namespace cw::keys
