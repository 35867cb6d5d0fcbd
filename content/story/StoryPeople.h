#pragma once
// The story's passengers: people who wait at a stop and walk a path into or out of a coach.

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cw {
class GameObject;
class Transform;
}  // namespace cw

namespace cw::content::story {

// A passenger standing at `path.front()` under `parent`, facing along its first step: a
// person tagged "Passenger", with a kinematic capsule the counting volumes see, who walks
// once its animator's "MakeWalk" is set, and a disabled PassengerEnter that walks `path` in
// `seconds`. The waypoints are made under `parent`.
GameObject* BuildPassenger(std::string_view name, Transform* parent, const std::vector<Vector3>& path, float seconds,
                           const Color& shirt);

}  // namespace cw::content::story
