#pragma once
// The doors of a coach that open and close: over each doorway painted on the body a dark
// opening, and in front of it the door's leaves, which swing out on hinges at the doorway's
// edges. An Animator on the coach's "Doors" object moves them on one bool parameter
// ("OpenVanDoor" on the story's coach 0, "CoachOne" on coach 1): true opens, false closes,
// each in `kDoorSwingSeconds`.
//
//   Animator* doors = AddCoachDoors(*coach, VehicleKind::CityBus, "OpenVanDoor");
//   doors->SetBool("OpenVanDoor", true);

#include <string_view>

#include "content/vehicle/Coaches.h"

namespace cw {
class Animator;
class GameObject;
}  // namespace cw

namespace cw::content {

inline constexpr float kDoorSwingSeconds = 1.2f;
inline constexpr float kDoorOpenDegrees = 100.0f;

// Adds the door rig to a coach (a copy of VehicleTemplate(kind), or the template itself), in
// place of its door panels that damage tears off; null for a kind without doors.
Animator* AddCoachDoors(GameObject& coach, VehicleKind kind, std::string_view parameter);

}  // namespace cw::content
