#pragma once
// What stands and moves in the story's levels besides the vehicles: passengers that wait at
// a stop and walk a path into or out of a coach, and the coaches' door rigs.

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cw {
class Animator;
class GameObject;
class Transform;
}  // namespace cw

namespace cw::content::story {

// A passenger standing at `path.front()` under `parent`, facing along its first step: a
// simple body (tagged "Passenger", with a kinematic capsule the volumes see) whose legs swing
// once its animator's "MakeWalk" is set, and a disabled PassengerEnter that walks `path` in
// `seconds`. The waypoints are made under the passenger's own object.
GameObject* BuildPassenger(std::string_view name, Transform* parent, const std::vector<Vector3>& path, float seconds,
                           const Color& coat);

// A door leaf on the coach's right side `doorForwardM` ahead of its middle, with an animator
// whose bool `parameter` swings it open (out and back along the side) and shut.
Animator* BuildCoachDoor(GameObject& coach, std::string_view parameter, float widthM, float doorForwardM);

}  // namespace cw::content::story
