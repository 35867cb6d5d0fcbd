#pragma once
// The scene catalogue and the routes of the modes, as data. Menus load scenes by these
// names; the build indexes are what the ad manager knows a scene by.

#include <array>
#include <optional>
#include <string_view>

#include "game/flow/GameKeys.h"

namespace cw::flow {

struct SceneEntry {
  int buildIndex;
  std::string_view name;
};

inline constexpr std::string_view kSplashScene = "0.0_City_Splash_Season";
inline constexpr std::string_view kHomeScene = "0.1_City_Home_Season";
inline constexpr std::string_view kModeScene = "0.2_City_Mode_Season";
inline constexpr std::string_view kGarageScene = "0.3_City_Garage_Season";
inline constexpr std::string_view kLevelsScene = "0.4_City_Levels_Season";
inline constexpr std::string_view kStoryScene = "0.5_City_StorySeason";
inline constexpr std::string_view kTimeChallengeScene = "0.6_City_TimePart";
inline constexpr std::string_view kParkingScene = "0.7_City_ParkPart";
// A development scene: a flat test ground for the vehicles.
inline constexpr std::string_view kProvingGroundScene = "ProvingGround";

inline constexpr std::array<SceneEntry, 9> kScenes = {{
    {0, kSplashScene},
    {1, kHomeScene},
    {2, kModeScene},
    {3, kGarageScene},
    {4, kLevelsScene},
    {5, kStoryScene},
    {6, kTimeChallengeScene},
    {7, kParkingScene},
    {8, kProvingGroundScene},
}};

enum class GameMode { Story = 0, TimeChallenge = 1, Parking = 2 };

// What a level button of each mode writes, which counter it shows and where it goes.
struct ModeRoute {
  GameMode mode;
  std::string_view levelKey;
  std::string_view unlockKey;
  std::string_view scene;
};

inline constexpr std::array<ModeRoute, 3> kModeRoutes = {{
    {GameMode::Story, keys::CityLvlNo, keys::CityLvlOpen, kStoryScene},
    {GameMode::TimeChallenge, keys::CityChallengeID, keys::UnlockCityChallengeID, kTimeChallengeScene},
    {GameMode::Parking, keys::ParkChallengeID, keys::UnlockParkChallengeID, kParkingScene},
}};

// The route of a "City_Mode_Index" value; none for a value that names no mode.
std::optional<ModeRoute> RouteOfMode(int modeIndex);

// Coins paid for the first pass of the highest unlocked entry of a mode.
inline constexpr int kPassReward = 500;

// The unlock rule, the same in every mode: passing the entry at the mode's unlock counter
// raises the counter by one and pays the reward, both in one commit; any other pass stores
// nothing. Returns true when it paid (false too when the store refused the commit, which then
// keeps neither).
bool RecordPass(GameMode mode, int passedIndex);

}  // namespace cw::flow
