#include "game/controls/DVS_InputManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "game/controls/DVS_InputActionsWrapper.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_InputManager);

namespace {

using M = DVS_InputManager;

// A command raised on every press of its action.
void OnPerformed(InputAction* action, Event<>& event) {
  action->performed.Add([&event](const InputActionContext&) { M::Raise(event); });
}

// A command held while its action is pressed: true on the press, false on the release.
void OnHeld(InputAction* action, Event<bool>& event) {
  action->performed.Add([&event](const InputActionContext&) { M::Raise(event, true); });
  action->canceled.Add([&event](const InputActionContext&) { M::Raise(event, false); });
}

// The scene manager hears slow motion, record and replay through its table of links.
const bool linked = [] {
  auto& links = DVS_SceneManager::links().eventLinks;
  links.insert(links.end(), {Hear<M::onSlowMotion, &DVS_SceneManager::OnSlowMotion>,
                             Hear<M::onRecord, &DVS_SceneManager::OnRecord>,
                             Hear<M::onReplay, &DVS_SceneManager::OnReplay>});
  return true;
}();

}  // namespace

void DVS_InputManager::Awake() {
  Announce(this);
  // The process's input system runs at the start of this engine's frames.
  InputSystem::current();
}

void DVS_InputManager::BuildActions() {
  actionsTried = true;
  DVS_InputActionsWrapper* built = nullptr;
  try {
    built = new DVS_InputActionsWrapper();
    built->Enable();
  } catch (const InputSystemError& e) {
    Debug::LogError(e.what());
    delete built;
    return;
  }
  actions = built;  // kept, enabled, until the process ends

  const auto vehicle = built->Vehicle();
  const auto camera = built->Camera();
  const auto optional = built->Optional();
  OnPerformed(vehicle.StartStopEngine(), onStartStopEngine);
  OnPerformed(vehicle.LowBeamLights(), onLowBeamHeadlights);
  OnPerformed(vehicle.HighBeamLights(), onHighBeamHeadlights);
  OnPerformed(camera.ChangeCamera(), onChangeCamera);
  OnPerformed(vehicle.IndicatorLeft(), onIndicatorLeft);
  OnPerformed(vehicle.IndicatorRight(), onIndicatorRight);
  OnPerformed(vehicle.IndicatorHazard(), onIndicatorHazard);
  OnPerformed(vehicle.InteriorLights(), onInteriorlights);
  OnPerformed(vehicle.GearShiftUp(), onGearShiftUp);
  OnPerformed(vehicle.GearShiftDown(), onGearShiftDown);
  OnHeld(vehicle.NGear(), onNGear);
  OnHeld(optional.SlowMotion(), onSlowMotion);
  OnPerformed(optional.Record(), onRecord);
  OnPerformed(optional.Replay(), onReplay);
  OnHeld(camera.LookBack(), onLookBack);
  OnPerformed(vehicle.TrailerDetach(), onTrailerDetach);
}

void DVS_InputManager::ReadInputs() {
  if (!actionsTried) BuildActions();

  const DVS_Settings* settings = GetSettings();
  const bool onScreen = settings && settings->mobileControllerEnabled;
  if (onScreen && !actions) {
    if (mobileRecord) CopyDriving(*mobileRecord, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  if (!actions) return;

  const auto vehicle = actions->Vehicle();
  const float throttle = vehicle.Throttle()->ReadValue<float>();
  const float brake = vehicle.Brake()->ReadValue<float>();
  const float steer = vehicle.Steering()->ReadValue<float>();
  const float handbrake = vehicle.Handbrake()->ReadValue<float>();
  const float boost = vehicle.NOS()->ReadValue<float>();
  if (onScreen) {
    // The on-screen controls give no clutch and no camera values: those keep what they held.
    // A keyboard or pad still drives beside them (a laptop with a touch screen), the stronger
    // pedal winning and both steerings adding up.
    if (mobileRecord) CopyDriving(*mobileRecord, throttle, brake, steer, handbrake, boost);
    return;
  }

  const auto camera = actions->Camera();
  inputs.throttleInput = throttle;
  inputs.brakeInput = brake;
  inputs.steerInput = steer;
  inputs.handbrakeInput = handbrake;
  inputs.boostInput = boost;
  inputs.clutchInput = vehicle.Clutch()->ReadValue<float>();
  const Vector2 orbit = camera.Orbit()->ReadValue<Vector2>();
  inputs.orbitX = orbit.x;
  inputs.orbitY = orbit.y;
  inputs.scroll = camera.Zoom()->ReadValue<Vector2>();
}

void DVS_InputManager::CopyDriving(const DVS_Inputs& screen, float throttle, float brake, float steer, float handbrake,
                                   float boost) {
  inputs.throttleInput = std::max(screen.throttleInput, throttle);
  inputs.brakeInput = std::max(screen.brakeInput, brake);
  inputs.steerInput = screen.steerInput + steer;  // the vehicle clamps to -1..1
  inputs.handbrakeInput = std::max(screen.handbrakeInput, handbrake);
  inputs.boostInput = std::max(screen.boostInput, boost);
}

void DVS_InputManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, inputs);
  CW_FIELD(v, gyroUsed);
}

}  // namespace cw
