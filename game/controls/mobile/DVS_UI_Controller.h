#pragma once
// One on-screen pedal or button (gas, brake, left, right, handbrake, NOS), or the gradual gas
// slider: a finger on it raises `input` towards 1 at the settings' UIButtonSensitivity per
// second and, once lifted, lets it fall back at UIButtonGravity per second. A slider reads its
// own value while a finger holds it and snaps back to 0 when let go. A button or slider that is
// not interactable reads 0 even while held.

#include "engine/core/Fields.h"
#include "engine/ui/PointerEvents.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class Button;
class Slider;

class DVS_UI_Controller final : public DVS_Core, public IPointerDownHandler, public IPointerUpHandler {
  CW_COMPONENT(DVS_UI_Controller)

 public:
  DVS_UI_Controller() = default;
  DVS_UI_Controller(const DVS_UI_Controller& other) : DVS_Core(other), input(other.input) {}

  // ---- state ----
  float input = 0.0f;     // 0..1
  bool pressing = false;  // a finger (or the mouse) is down on the widget

  // Per second, from the global settings (10 when they are missing).
  float Sensitivity() const;
  float Gravity() const;

  void Awake() override;
  void OnEnable() override { Reset(); }
  void OnDisable() override { Reset(); }
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Reset();

  Ptr<Button> button_;
  Ptr<Slider> slider_;
  // Fingers down on it now: two thumbs on one pedal hold it until both lift.
  int fingersDown_ = 0;
};

}  // namespace cw
