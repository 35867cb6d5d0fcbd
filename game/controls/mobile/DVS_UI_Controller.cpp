/*
 * Turns finger presses into a smooth 0..1 value. The pointer events only keep the finger count and
 * the pressing flag; LateUpdate moves input from them, so a reader in Update sees the value of the
 * previous frame. Enabling, disabling or losing interactability clears both the value and the
 * count.
 */
#include "game/controls/mobile/DVS_UI_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Controller);

namespace {
constexpr float kFallbackRate = 10.0f;  // per second, without a settings asset
}

float DVS_UI_Controller::Sensitivity() const {
  const DVS_Settings* settings = GetSettings();
  return settings ? settings->UIButtonSensitivity : kFallbackRate;
}

float DVS_UI_Controller::Gravity() const {
  const DVS_Settings* settings = GetSettings();
  return settings ? settings->UIButtonGravity : kFallbackRate;
}

void DVS_UI_Controller::Awake() {
  button_ = gameObject()->GetComponent<Button>();
  slider_ = gameObject()->GetComponent<Slider>();
}

void DVS_UI_Controller::Reset() {
  input = 0.0f;
  pressing = false;
  fingersDown_ = 0;
  if (Slider* slider = slider_.get()) slider->SetValueWithoutNotify(0.0f);
}

void DVS_UI_Controller::OnPointerDown(PointerEventData&) {
  ++fingersDown_;
  pressing = true;
}

void DVS_UI_Controller::OnPointerUp(PointerEventData&) {
  // A finger may lift after Reset has zeroed the count. Without the floor at 0 the count would go
  // to -1, and a later two-finger hold would end at the first lift.
  fingersDown_ = std::max(fingersDown_ - 1, 0);
  pressing = fingersDown_ > 0;
}

void DVS_UI_Controller::LateUpdate() {
  Button* button = button_.get();
  Slider* slider = slider_.get();
  if ((button && !button->IsInteractable()) || (slider && !slider->IsInteractable())) {
    Reset();
    return;
  }
  if (slider) {
    if (pressing) {
      input = slider->value();
    } else {
      input = 0.0f;
      slider->SetValueWithoutNotify(0.0f);
    }
  } else {
    const float dt = Time::deltaTime();
    // At a rate of 10 and a deltaTime of 0.02 this adds 0.2, so five frames reach 1.
    input += pressing ? dt * Sensitivity() : -dt * Gravity();
  }
  input = std::isfinite(input) ? std::clamp(input, 0.0f, 1.0f) : 0.0f;
}

void DVS_UI_Controller::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, input);
  CW_FIELD(v, pressing);
}

}  // namespace cw
