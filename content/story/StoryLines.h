#pragma once
// What the story says: every spoken line with its key (the clip's name and the sound's
// object) and its text, which is both what espeak-ng speaks and the subtitle.

#include <array>
#include <string_view>

namespace cw::content::story {

struct Line {
  std::string_view key;
  std::string_view text;
};

namespace lines {

// `Lane[level]`: the level's instruction, spoken as the player takes over.
inline constexpr std::array<Line, 10> kLane = {{
    {"Lane[0]", "Walk to your car in the depot yard, then drive it to the parking bay up the road."},
    {"Lane[1]", "Board the city bus. Three passengers wait at the stop ahead."},
    {"Lane[2]", "Your fans are waiting. Take the bus to the stop and carry three passengers north."},
    {"Lane[3]", "Five passengers, one clock. Pick them up and drop them before time runs out."},
    {"Lane[4]", "Take the coach back to the depot."},
    {"Lane[5]", "The tank is nearly dry. Drive the coach to the fuel station."},
    {"Lane[6]", "One passenger, against the clock. Reach the marker to stop it."},
    {"Lane[7]", "One passenger waits on the ring road. Pick them up and drop them off."},
    {"Lane[8]", "Race the other coach to the last stop."},
    {"Lane[9]", "Race the other coach along the northern road."},
}};

inline constexpr Line kTerminalCall{"TerminalCall",
                                    "Good morning, this is the depot. Your car is ready in the yard. Drive it "
                                    "out and park it by the kerb up the road, and you are on the roster."};
inline constexpr Line kPlayerResponse{"PlayerResponse", "Good morning. On my way."};
inline constexpr Line kCrowd{"CrowdSound", "Hooray! Here comes the bus!"};
inline constexpr Line kGuideDepot{"GuideDepot",
                                  "Your shift is over. Walk to the coach by the kerb and take it home to the depot."};
inline constexpr Line kGuideClock{"GuideClock",
                                  "A passenger is late for a train. Board the bus and hurry, the clock is running."};
inline constexpr Line kReturnToStation{"ReturnToStation", "Attention, driver. Please bring your coach in for fuel."};
inline constexpr Line kRaceStart{"RaceStart", "Drivers, get ready."};

}  // namespace lines
}  // namespace cw::content::story
