#pragma once
// How the customization screen's widgets reach the player vehicle's customizer: through the
// scene manager's active player vehicle, saying in the log what is missing.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/customization/DVS_Customizer.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw::customizer_lookup {

inline constexpr std::string_view kNoVehicle = "There are no any player controller vehicle in the scene yet.";
inline constexpr std::string_view kNoCustomizer =
    "You are trying to customize the player vehicle, customization is not enabled on this vehicle.";
inline constexpr std::string_view kNoManager =
    "You are trying to customize the vehicle, but there is no ''DVS_CustomizationManager'' in your scene yet.";

inline DVS_CarControllerV4* PlayerVehicle() {
  DVS_SceneManager* scene = DVS_SceneManager::Existing();
  return scene ? scene->activePlayerVehicle.get() : nullptr;
}

inline DVS_Customizer* PlayerCustomizer() {
  DVS_CarControllerV4* vehicle = PlayerVehicle();
  return vehicle ? vehicle->GetComponentInChildren<DVS_Customizer>(true) : nullptr;
}

}  // namespace cw::customizer_lookup
