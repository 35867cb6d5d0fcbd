#pragma once
// The exhaust of the vehicle templates: a tail pipe under the rear that puffs diesel or petrol
// smoke and can spit a flame, with the flame's glow and flare.

namespace cw {
class GameObject;
}

namespace cw::content {

enum class VehicleKind;
struct VehicleFigures;

// Adds the "Exhaust" to a vehicle template whose controller is already on its root.
void AddExhaust(GameObject* root, VehicleKind kind, const VehicleFigures& f);

}  // namespace cw::content
