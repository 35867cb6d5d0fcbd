#include "game/controls/DVS_DashboardObjects.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/controls/DashboardReadings.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_DashboardObjects);

namespace {

Vector3 Axis(DVS_DashboardObjects::RotateAround axis) {
  switch (axis) {
    case DVS_DashboardObjects::RotateAround::X: return Vector3(1.0f, 0.0f, 0.0f);
    case DVS_DashboardObjects::RotateAround::Y: return Vector3(0.0f, 1.0f, 0.0f);
    default: return Vector3(0.0f, 0.0f, 1.0f);
  }
}

void Show(DVS_DashboardObjects::Dial& dial, float value) {
  if (!dial.dial) return;
  const float degrees = dashboard::Shown(-dial.multiplier * value);
  dial.dial->transform()->SetLocalRotation(dial.initialRotation * Quaternion::AngleAxis(degrees, Axis(dial.rotateAround)));
  if (Text* text = dial.text.get()) {
    char buffer[24];
    const std::string_view shown = dashboard::WholeNumber(value, buffer, sizeof buffer);
    if (text->text != shown) text->text.assign(shown.data(), shown.size());
  }
}

}  // namespace

void DVS_DashboardObjects::Dial::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, dial);
  CW_FIELD(v, multiplier);
  CW_FIELD(v, rotateAround);
  CW_FIELD(v, text);
}

void DVS_DashboardObjects::InteriorLight::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, light);
  CW_FIELD(v, intensity);
}

void DVS_DashboardObjects::Awake() {
  for (Dial* dial : {&rPMDial, &speedDial, &fuelDial, &heatDial}) {
    if (dial->dial) dial->initialRotation = dial->dial->transform()->localRotation();
  }
}

void DVS_DashboardObjects::Update() {
  const DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle) return;
  Show(rPMDial, vehicle->engineRPM);
  Show(speedDial, vehicle->speed);
  Show(fuelDial, vehicle->fuelTank);
  Show(heatDial, vehicle->engineHeat);
  for (InteriorLight& lamp : interiorLights) {
    if (!lamp.light) continue;
    if (!lamp.light->enabled()) lamp.light->SetEnabled(true);
    lamp.light->intensity = vehicle->lowBeamHeadLightsOn ? lamp.intensity : 0.0f;
  }
}

void DVS_DashboardObjects::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, rPMDial);
  CW_FIELD(v, speedDial);
  CW_FIELD(v, fuelDial);
  CW_FIELD(v, heatDial);
  CW_FIELD(v, interiorLights);
}

}  // namespace cw
