#include "game/controls/DVS_DashboardObjects.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/controls/DashboardReadings.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_DashboardObjects);

namespace {

// A turn of `degrees` about one of the needle's own axes (as AngleAxis gives it for that unit
// axis, without normalising it).
Quaternion AxisTurn(float degrees, DVS_DashboardObjects::RotateAround axis) {
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  const float c = std::cos(half);
  switch (axis) {
    case DVS_DashboardObjects::RotateAround::X: return {s, 0.0f, 0.0f, c};
    case DVS_DashboardObjects::RotateAround::Y: return {0.0f, s, 0.0f, c};
    default: return {0.0f, 0.0f, s, c};
  }
}

void Turn(DVS_DashboardObjects::Dial& dial, float value) {
  const float degrees = dashboard::Shown(-dial.multiplier * value);
  dial.dial->transform()->SetLocalRotation(dial.initialRotation * AxisTurn(degrees, dial.rotateAround));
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

void DVS_DashboardObjects::Show(int index, Dial& dial, float value) {
  if (!dial.dial) return;
  const Shown now{dial.dial.get(), dial.text.get(), value, dial.multiplier, dial.rotateAround};
  if (state.valid[index] && state.shown[index] == now) return;
  Turn(dial, value);
  state.shown[index] = now;
  state.valid[index] = true;
}

bool DVS_DashboardObjects::NeedlesMayShow(DVS_CarControllerV4& vehicle) {
  const Transform* board = transform();
  if (board->parent() != vehicle.transform() || board->localScale() != Vector3::one) return true;
  float pivotReach = 0.0f;  // squared
  for (const Dial* dial : {&rPMDial, &speedDial, &fuelDial, &heatDial}) {
    if (!dial->dial) continue;
    if (dial->text) return true;
    const Transform* pivot = dial->dial->transform();
    if (pivot->parent() != board || pivot->localScale() != Vector3::one) return true;
    pivotReach = Mathf::Max(pivotReach, pivot->localPosition().sqrMagnitude());
  }
  return vehicle.MayShowWithin(board->localPosition().magnitude() + std::sqrt(pivotReach) + kNeedleLength);
}

void DVS_DashboardObjects::Update() {
  DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle) return;
  // Each needle is turned afresh from its value alone, so needles left alone while no camera
  // can see them are right again on the first frame one can.
  if (NeedlesMayShow(*vehicle)) {
    Show(0, rPMDial, vehicle->engineRPM);
    Show(1, speedDial, vehicle->speed);
    Show(2, fuelDial, vehicle->fuelTank);
    Show(3, heatDial, vehicle->engineHeat);
  }
  // The interior lights light more than the cab: they follow the low beam seen or not.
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
