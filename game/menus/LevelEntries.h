#pragma once
// How many entries the level select shows in each mode. Each gameplay scene holds at least as
// many levels or challenges as its mode shows here, so every button opens a real one.

#include "game/flow/SceneFlow.h"

namespace cw::menus {

inline constexpr int kStoryEntries = 10;
inline constexpr int kTimeChallengeEntries = 5;
inline constexpr int kParkingEntries = 5;

// The entries of a stored "City_Mode_Index"; a value that is no mode shows the story's.
constexpr int LevelEntriesOfMode(int modeIndex) {
  switch (modeIndex) {
    case static_cast<int>(flow::GameMode::TimeChallenge): return kTimeChallengeEntries;
    case static_cast<int>(flow::GameMode::Parking): return kParkingEntries;
    default: return kStoryEntries;
  }
}

}  // namespace cw::menus
