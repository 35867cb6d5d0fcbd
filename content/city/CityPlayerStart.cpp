/*
 * Registers playerVehicle through DVS_API in Start, provided the reference is set; with an empty
 * reference no registration call is made.
 */
#include "content/city/CityPlayerStart.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(CityPlayerStart);

void CityPlayerStart::Start() {
  if (playerVehicle) DVS_API::RegisterPlayerVehicle(playerVehicle.get(), true);
}

void CityPlayerStart::VisitFields(FieldVisitor& v) { CW_FIELD(v, playerVehicle); }

}  // namespace cw
