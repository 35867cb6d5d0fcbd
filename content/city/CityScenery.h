#pragma once
// What every outdoor scene sets up around its content: the sun, the sky and the fog; and the
// player camera rig that follows the scene's player vehicle.

#include "engine/math/Vector3.h"

namespace cw {
class GameObject;
class Light;
}  // namespace cw

namespace cw::content::city {

// A day sun ("Sun", a directional light with shadows) high in the south-west, a blue sky
// fading to a pale horizon, and fog that swallows the terrain's far edge.
Light* AddDaylight(float fogDensity = 0.0016f);

// The player camera: a "DVS_Camera" rig (with its camera and audio listener) that the scene
// manager points at the player vehicle, offering all six views, and the scene's cinematic
// camera ("DVS_CinematicCamera") for the cinematic view.
// `position` is where it waits until then.
GameObject* AddPlayerCamera(const Vector3& position, const Vector3& lookAt);

}  // namespace cw::content::city
