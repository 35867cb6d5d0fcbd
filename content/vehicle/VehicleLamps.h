#pragma once
// The lamps of the vehicle templates: head lamps, brake and reverse lamps, indicators front
// and rear and the saloon light, each a light source with its DVS_Light and a glass that
// glows with it, placed on the lamp faces painted on the body.

namespace cw {
class GameObject;
}

namespace cw::content {

enum class VehicleKind;
struct VehicleFigures;

// Adds the "Lights" group to a vehicle template whose controller is already on its root.
void AddLamps(GameObject* root, VehicleKind kind, const VehicleFigures& f);

}  // namespace cw::content
