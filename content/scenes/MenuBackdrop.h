#pragma once
// The live city behind the splash, home, mode and level menus: the city's static meshes
// (its colliders taken off, so nothing of it steps in the physics world), an evening sun, the
// chosen coach waiting at a bus stop with its lights on, and a camera circling the stop slowly.

namespace cw::content {

// The views the menus use; each menu looks at its own stop from its own side.
enum class BackdropView { Splash, Home, Mode, Levels };

void BuildMenuBackdrop(BackdropView view);

}  // namespace cw::content
