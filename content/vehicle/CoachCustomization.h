#pragma once
// What a garage coach can be changed to: its paintwork, the shared rim sets, upgrade levels,
// a roof sign and a rear spoiler, a light bar and a beacon, decals on four sides and neon
// under the body, all under one customizer on the coach.

#include "content/vehicle/Coaches.h"
#include "engine/math/Color.h"

namespace cw {
class GameObject;
class Mesh;
}  // namespace cw

namespace cw::content {

// Moves the triangles of `body` painted `livery` into `paintwork` (white, so its material's
// colour is what shows): the part of the body a paint job recolours.
void SplitPaintwork(Mesh& body, Mesh& paintwork, const Color& livery);

// Adds the customizer and its eight managers to a coach template built from `f`, with the
// paintwork object (drawn with the coach's paint material, of the `livery` colour).
void AddCustomizer(GameObject* root, const VehicleFigures& f, GameObject* paintwork, const Color& livery);

// A copy of a coach that is not the player's (a parked obstacle, traffic) keeps the looks it
// was built with: its customizer neither reads nor writes the player's loadout of that coach.
void KeepAuthoredLooks(GameObject& vehicle);

// The rim sets and the customization set-ups, as shipped assets.
void RegisterCustomizationAssets();

}  // namespace cw::content
