#pragma once
// The loose props of the streets and courses: a traffic cone and a plastic barrier, each a
// light rigid body that sleeps until something touches it and leaves the scene a few seconds
// after a hard hit.

#include "engine/math/Vector3.h"

namespace cw {
class GameObject;
class Material;
class Transform;
}  // namespace cw

namespace cw::content::city {

// A "Cone" standing at `at` (its foot).
GameObject* AddCone(Transform* parent, const Vector3& at, Material* look);
// A "Barrier" standing at `at`, its long side along z or along x.
GameObject* AddBarrier(Transform* parent, const Vector3& at, bool alongZ, Material* look);

}  // namespace cw::content::city
