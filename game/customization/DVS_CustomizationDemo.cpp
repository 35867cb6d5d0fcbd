/*
 * Moves one vehicle at a time into the showroom and back, remembering it in currentVehicle between
 * the two calls. Scene references that are not set are skipped one by one, so a scene may have,
 * say, no showroom camera.
 */
#include "game/customization/DVS_CustomizationDemo.h"

#include "engine/core/Fields.h"
#include "game/cameras/DVS_Camera.h"
#include "game/controls/DVS_UI_DashboardDisplay.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CustomizationDemo);

DVS_CustomizationDemo* DVS_CustomizationDemo::Instance() {
  // A failed search leaves the pointer empty, so the next call searches again.
  if (!instance) instance = FindObjectOfType<DVS_CustomizationDemo>();
  return instance.get();
}

void DVS_CustomizationDemo::EnableCustomization(DVS_CarControllerV4* vehicle) {
  if (!vehicle) return;
  currentVehicle = vehicle;
  if (DVSCamera) DVSCamera->gameObject()->SetActive(false);
  if (showroomCamera) showroomCamera->SetActive(true);
  if (DVSCanvas) DVSCanvas->displayType = DVS_UI_DashboardDisplay::DisplayType::Customization;
  if (location) DVS_API::Transport(vehicle, location->position(), location->rotation());
  DVS_API::SetControl(vehicle, false);
}

void DVS_CustomizationDemo::DisableCustomization() {
  DVS_CarControllerV4* vehicle = currentVehicle.get();
  // With no vehicle held the cameras and the dashboard stay as they are, so a second call does
  // nothing.
  if (!vehicle) return;
  if (DVSCamera) DVSCamera->gameObject()->SetActive(true);
  if (showroomCamera) showroomCamera->SetActive(false);
  if (DVSCanvas) DVSCanvas->displayType = DVS_UI_DashboardDisplay::DisplayType::Full;
  DVS_API::SetControl(vehicle, true);
  currentVehicle = nullptr;
}

void DVS_CustomizationDemo::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, showroomCamera);
  CW_FIELD(v, DVSCamera);
  CW_FIELD(v, DVSCanvas);
  CW_FIELD(v, location);
}

}  // namespace cw
