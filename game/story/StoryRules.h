#pragma once
// What the level number changes in the story: which door animator a level opens, how many
// passengers it boards and drops, whether its map overlay follows pause and resume, and the
// filling time of each fuel option. Data only; the story manager and the triggers read it.

#include <array>
#include <optional>

namespace cw::story {

inline constexpr int kLevelCount = 10;

// The door animation a level plays when the doors open and close.
enum class DoorRig { None, VanDoorController, BusOneDoor };

struct LevelRules {
  DoorRig door = DoorRig::None;
  int passengers = 0;            // to board at the pick-up and to drop at the drop-off; 0 = no count
  bool mapFollowsPause = false;  // the map overlay in use is hidden by pause, shown by resume
};

inline constexpr std::array<LevelRules, kLevelCount> kLevelRules = {{
    {.door = DoorRig::None},                                                         // 0: the car, no passengers
    {.door = DoorRig::VanDoorController, .passengers = 3},                           // 1
    {.door = DoorRig::VanDoorController, .passengers = 3},                           // 2
    {.door = DoorRig::BusOneDoor, .passengers = 5},                                  // 3
    {.mapFollowsPause = true},                                                       // 4
    {.mapFollowsPause = true},                                                       // 5
    {.door = DoorRig::VanDoorController, .passengers = 1, .mapFollowsPause = true},  // 6
    {.door = DoorRig::VanDoorController, .passengers = 1},                           // 7
    {},                                                                              // 8: race
    {},                                                                              // 9: race
}};

inline constexpr bool IsStoryLevel(int level) { return level >= 0 && level < kLevelCount; }

// The rules of a level; a number outside 0 to 9 has none of the above.
inline constexpr LevelRules RulesOf(int level) {
  return IsStoryLevel(level) ? kLevelRules[static_cast<size_t>(level)] : LevelRules{};
}

// Seconds the fuel bar takes to fill for each option of the fueling screen's second step.
inline constexpr std::array<float, 4> kFuelSeconds = {30.0f, 20.0f, 10.0f, 5.0f};

inline constexpr std::optional<float> FuelSecondsOf(int option) {
  if (option < 0 || option >= static_cast<int>(kFuelSeconds.size())) return std::nullopt;
  return kFuelSeconds[static_cast<size_t>(option)];
}

}  // namespace cw::story
