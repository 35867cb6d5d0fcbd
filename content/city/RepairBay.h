#pragma once
// A repair bay a coach drives into to be mended: a painted pad under a gantry, and the trigger
// volume of a DVS_RepairStation over it.

#include <string_view>

#include "engine/math/Vector3.h"

namespace cw {
class GameObject;
class Transform;
}  // namespace cw

namespace cw::content {

// The bay's volume: across, high and along the way in (m).
inline constexpr Vector3 kRepairBaySize{5.0f, 4.2f, 16.0f};

// A bay named `name`, centred on `centre` on the ground, its length along the heading `yaw`
// (degrees about the vertical).
GameObject* AddRepairBay(std::string_view name, const Vector3& centre, float yaw, Transform* parent = nullptr);

}  // namespace cw::content
