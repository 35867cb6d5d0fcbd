#pragma once
// The shipped ad-unit ids of the ad manager, set by the splash scene.

namespace cw {
class Ads_Code_Manager;
}

namespace cw::content {

// Fills every ad-unit id of the manager with the shipped value; test mode stays off.
void ApplyShippedAdUnits(Ads_Code_Manager& manager);

}  // namespace cw::content
