/*
 * Turns the chosen on-screen layout into one record of driving inputs, frame by frame. Update
 * first shows and hides the widgets for the layout, then gathers their readings in state_, and
 * finally writes them to the static mobileInputs, whose address the input manager was given. Tilt
 * steering takes its own path: it is eased from the accelerometer into gyroValue_ during the
 * layout step and joins the steering sum at the write. Outside the frame loop, Start and each
 * vehicle change go through RefreshControls.
 */
#include "game/controls/mobile/DVS_MobileButtons.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/DVS_InputManager.h"
#include "game/controls/mobile/DVS_UI_Controller.h"
#include "game/controls/mobile/DVS_UI_Joystick.h"
#include "game/controls/mobile/DVS_UI_SteeringWheelController.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_MobileButtons);

namespace {

using Kind = DVS_Settings::MobileController;

// The input manager reads the on-screen record from the first frame on.
const bool handedIn = (DVS_InputManager::SetMobileRecord(&DVS_MobileButtons::mobileInputs), true);

template <class T>
GameObject* ObjectOf(const Ptr<T>& widget) {
  T* component = widget.get();
  return component ? component->gameObject() : nullptr;
}

// Shows or hides a widget's object, only when that changes something.
template <class T>
void Show(const Ptr<T>& widget, bool shown) {
  if (GameObject* object = ObjectOf(widget); object && object->activeSelf() != shown) object->SetActive(shown);
}

// A widget that is missing or hidden reads 0.
float Read(const Ptr<DVS_UI_Controller>& widget) {
  const DVS_UI_Controller* controller = widget.get();
  return controller && controller->gameObject()->activeInHierarchy() ? controller->input : 0.0f;
}

// std::clamp would pass a NaN through, so non-finite values are caught first; infinity also gives
// 0, not 1.
float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// state_ and gyroValue_ keep their defaults, so a copy does not share the original's subscription
// token or recorded brake placement.
DVS_MobileButtons::DVS_MobileButtons(const DVS_MobileButtons& other)
    : DVS_Core(other),
      gasButton(other.gasButton),
      gradualGasButton(other.gradualGasButton),
      brakeButton(other.brakeButton),
      leftButton(other.leftButton),
      rightButton(other.rightButton),
      handbrakeButton(other.handbrakeButton),
      NOSButton(other.NOSButton),
      NOSButtonSteeringWheel(other.NOSButtonSteeringWheel),
      steeringWheel(other.steeringWheel),
      joystick(other.joystick),
      useGradualThrottle(other.useGradualThrottle) {}

void DVS_MobileButtons::Awake() { DVS_InputManager::SetMobileRecord(&mobileInputs); }

void DVS_MobileButtons::Start() {
  // The placement must be taken before BrakeToLeft overwrites it; without a recorded home,
  // BrakeHome does nothing.
  if (const DVS_UI_Controller* brake = brakeButton.get()) {
    if (const RectTransform* rect = brake->gameObject()->GetComponent<RectTransform>()) {
      state_.brakeButtonHome = {rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition()};
      state_.brakeHomeRecorded = true;
    }
  }
  state_.lastGradualThrottle = useGradualThrottle;
  RefreshControls();
}

void DVS_MobileButtons::OnEnable() {
  // The listener checks this Ptr at each call instead of holding a raw this; OnDisable removes it
  // by the stored token.
  const Ptr<DVS_MobileButtons> self = this;
  state_.vehicleChanged = DVS_SceneManager::onVehicleChanged.Add([self] {
    if (DVS_MobileButtons* buttons = self.get()) buttons->RefreshControls();
  });
}

void DVS_MobileButtons::OnDisable() {
  DVS_SceneManager::onVehicleChanged.Remove(state_.vehicleChanged);
  state_.vehicleChanged = 0;
}

void DVS_MobileButtons::RefreshControls() {
  const DVS_Settings* settings = GetSettings();
  if (settings && settings->mobileControllerEnabled) {
    EnableControls();
  } else {
    DisableControls();
  }
}

// Shows the buttons of every layout at once; the next Update hides those the chosen layout does
// not use. The two gas widgets are settled here, because ApplyLayout does not touch them.
void DVS_MobileButtons::EnableControls() {
  Show(gasButton, !useGradualThrottle);
  Show(gradualGasButton, useGradualThrottle);
  for (const auto* widget :
       {&leftButton, &rightButton, &brakeButton, &handbrakeButton, &NOSButton, &NOSButtonSteeringWheel}) {
    Show(*widget, true);
  }
  Show(steeringWheel, true);
  Show(joystick, true);
}

void DVS_MobileButtons::DisableControls() {
  for (const auto* widget : {&gasButton, &gradualGasButton, &leftButton, &rightButton, &brakeButton, &handbrakeButton,
                             &NOSButton, &NOSButtonSteeringWheel}) {
    Show(*widget, false);
  }
  Show(steeringWheel, false);
  Show(joystick, false);
}

void DVS_MobileButtons::Update() {
  const DVS_Settings* settings = GetSettings();
  if (!settings || !settings->mobileControllerEnabled) return;
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  const DVS_CarControllerV4* vehicle = manager ? manager->activePlayerVehicle.get() : nullptr;
  state_.canUseNOS = vehicle && vehicle->useNOS;

  // The layout comes before the reading, so a widget hidden in this frame already reads 0 and
  // cannot leave a stale value in the record.
  ApplyLayout(settings->mobileController);
  ReadWidgets();
  // The flag is a public field that can change at any time, so it is compared with last frame's
  // value. In the frame of the change the newly chosen gas widget was still hidden when read, so
  // it gives 0 until the next frame.
  if (useGradualThrottle != state_.lastGradualThrottle) {
    state_.lastGradualThrottle = useGradualThrottle;
    Show(gasButton, !useGradualThrottle);
    Show(gradualGasButton, useGradualThrottle);
  }
  WriteMobileInputs();
}

void DVS_MobileButtons::ApplyLayout(Kind kind) {
  const bool nos = state_.canUseNOS;
  Show(leftButton, kind == Kind::TouchScreen);
  Show(rightButton, kind == Kind::TouchScreen);
  Show(steeringWheel, kind == Kind::SteeringWheel);
  Show(joystick, kind == Kind::Joystick);
  Show(NOSButton, kind != Kind::SteeringWheel && nos);
  // Ours sits beside the wheel, not on it, so it goes with the wheel's layout.
  Show(NOSButtonSteeringWheel, kind == Kind::SteeringWheel && nos);
  if (kind == Kind::Gyro) {
    BrakeToLeft();
  } else {
    BrakeHome();
  }
  Tilt(kind == Kind::Gyro);
}

void DVS_MobileButtons::Tilt(bool wanted) {
  DVS_InputManager* inputManager = DVS_InputManager::Existing();
  // With an input manager the on/off flag lives there; the local one stands in otherwise. The
  // sensor is switched only when the flag flips, not every frame.
  bool& used = inputManager ? inputManager->gyroUsed : state_.gyroUsedHere;
  Accelerometer* sensor = InputSystem::current().accelerometer();
  if (used != wanted) {
    used = wanted;
    if (sensor) sensor->SetEnabled(wanted);
  }
  if (!wanted || !sensor) {
    gyroValue_ = 0.0f;
    return;
  }
  const DVS_Settings* settings = GetSettings();
  const float target = sensor->acceleration().x * (settings ? settings->gyroSensitivity : 0.0f);
  // Eases towards the target by a share of the gap: at a deltaTime of 0.02 the share is 0.1, so
  // from 0 towards 0.5 the value goes 0.05, then 0.095. The clamp makes frames longer than 0.2
  // seconds land on the target instead of overshooting.
  gyroValue_ += (target - gyroValue_) * Mathf::Clamp01(5.0f * Time::deltaTime());
  // Each step builds on the last value, so a single NaN would otherwise stay for good.
  if (!std::isfinite(gyroValue_)) gyroValue_ = 0.0f;
}

void DVS_MobileButtons::BrakeToLeft() {
  const DVS_UI_Controller* brake = brakeButton.get();
  const DVS_UI_Controller* left = leftButton.get();
  if (!brake || !left) return;
  RectTransform* rect = brake->gameObject()->GetComponent<RectTransform>();
  const RectTransform* target = left->gameObject()->GetComponent<RectTransform>();
  if (!rect || !target) return;
  // Placed in the parent's terms, so the moved brake follows a resized screen.
  if (rect->transform()->parent() == target->transform()->parent()) {
    // This runs every frame under tilt, so the rectangle is written only when it differs. The
    // brake keeps its own sizeDelta.
    if (rect->anchoredPosition() != target->anchoredPosition() || rect->anchorMin() != target->anchorMin()) {
      rect->Set(target->anchorMin(), target->anchorMax(), target->pivot(), target->anchoredPosition(),
                rect->sizeDelta());
    }
  } else {
    rect->transform()->SetPosition(target->transform()->position());
  }
  state_.brakeMoved = true;
}

void DVS_MobileButtons::BrakeHome() {
  // Cheap to call every frame: it acts only after a move. If the rectangle is missing, brakeMoved
  // stays set and the next call tries again.
  if (!state_.brakeMoved || !state_.brakeHomeRecorded) return;
  const DVS_UI_Controller* brake = brakeButton.get();
  RectTransform* rect = brake ? brake->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  const Placement& home = state_.brakeButtonHome;
  rect->Set(home.anchorMin, home.anchorMax, home.pivot, home.anchoredPosition, rect->sizeDelta());
  state_.brakeMoved = false;
}

void DVS_MobileButtons::ReadWidgets() {
  state_.gasValue = useGradualThrottle ? Read(gradualGasButton) : Read(gasButton);
  state_.brakeValue = Read(brakeButton);
  state_.leftValue = Read(leftButton);
  state_.rightValue = Read(rightButton);
  state_.handbrakeValue = Read(handbrakeButton);
  state_.nosValue = Clamp01(Read(NOSButton) + Read(NOSButtonSteeringWheel));
  // Boost also presses the gas, so this needs nosValue from the line above: gas 0.3 with boost 0.5
  // gives 0.8, and with boost 1 gives 1.
  state_.gasValue = Clamp01(state_.gasValue + state_.nosValue);
  const DVS_UI_SteeringWheelController* wheel = steeringWheel.get();
  state_.wheelValue = wheel && wheel->gameObject()->activeInHierarchy() ? wheel->input : 0.0f;
  const DVS_UI_Joystick* stick = joystick.get();
  state_.joystickValue = stick && stick->gameObject()->activeInHierarchy() ? stick->InputHorizontal() : 0.0f;
}

// Steering is a plain sum because the layout leaves just one source able to be nonzero; right 1
// with left 0.25 gives 0.75, and both fully held cancel to 0.
void DVS_MobileButtons::WriteMobileInputs() {
  mobileInputs.throttleInput = state_.gasValue;
  mobileInputs.brakeInput = state_.brakeValue;
  // Not clamped: the vehicle holds steering to -1..1.
  mobileInputs.steerInput =
      (state_.rightValue - state_.leftValue) + state_.wheelValue + gyroValue_ + state_.joystickValue;
  mobileInputs.handbrakeInput = state_.handbrakeValue;
  mobileInputs.boostInput = state_.nosValue;
}

void DVS_MobileButtons::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, gasButton);
  CW_FIELD(v, gradualGasButton);
  CW_FIELD(v, brakeButton);
  CW_FIELD(v, leftButton);
  CW_FIELD(v, rightButton);
  CW_FIELD(v, handbrakeButton);
  CW_FIELD(v, NOSButton);
  CW_FIELD(v, NOSButtonSteeringWheel);
  CW_FIELD(v, steeringWheel);
  CW_FIELD(v, joystick);
  CW_FIELD(v, useGradualThrottle);
  v("gyroValue", gyroValue_);
}

void DVS_MobileButtons::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, mobileInputs); }

}  // namespace cw
