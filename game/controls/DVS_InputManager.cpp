#include "game/controls/DVS_InputManager.h"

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
  if (settings && settings->mobileControllerEnabled) {
    // The on-screen controls give no clutch and no camera values: those keep what they held.
    if (mobileRecord) {
      inputs.throttleInput = mobileRecord->throttleInput;
      inputs.brakeInput = mobileRecord->brakeInput;
      inputs.steerInput = mobileRecord->steerInput;
      inputs.handbrakeInput = mobileRecord->handbrakeInput;
      inputs.boostInput = mobileRecord->boostInput;
    }
    return;
  }
  if (!actions) return;

  const auto vehicle = actions->Vehicle();
  const auto camera = actions->Camera();
  inputs.throttleInput = vehicle.Throttle()->ReadValue<float>();
  inputs.brakeInput = vehicle.Brake()->ReadValue<float>();
  inputs.steerInput = vehicle.Steering()->ReadValue<float>();
  inputs.handbrakeInput = vehicle.Handbrake()->ReadValue<float>();
  inputs.boostInput = vehicle.NOS()->ReadValue<float>();
  inputs.clutchInput = vehicle.Clutch()->ReadValue<float>();
  const Vector2 orbit = camera.Orbit()->ReadValue<Vector2>();
  inputs.orbitX = orbit.x;
  inputs.orbitY = orbit.y;
  inputs.scroll = camera.Zoom()->ReadValue<Vector2>();
}

void DVS_InputManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, inputs);
  CW_FIELD(v, gyroUsed);
}

}  // namespace cw
