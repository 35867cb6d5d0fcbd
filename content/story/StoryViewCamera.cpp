/*
 * Registers the vehicle as the player's whenever the component is enabled; with no vehicle set,
 * enabling it does nothing.
 */
#include "content/story/StoryViewCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(StoryViewCamera);

void StoryViewCamera::OnEnable() {
  if (vehicle) DVS_API::RegisterPlayerVehicle(vehicle.get(), true);
}

void StoryViewCamera::VisitFields(FieldVisitor& v) { CW_FIELD(v, vehicle); }

}  // namespace cw
