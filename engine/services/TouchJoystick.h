#pragma once
// TouchJoystick: an on-screen stick, a knob dragged inside a round area. Its value is the
// knob's offset from the centre over the area's radius, each axis -1..1 and never longer than
// 1 (beyond the rim the unit direction, the knob on the rim); let go, it returns to the centre.
// The knob follows the finger from where it lands.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace cw {

class RectTransform;

class TouchJoystick final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
  CW_COMPONENT(TouchJoystick)

 public:
  TouchJoystick() = default;
  TouchJoystick(const TouchJoystick& other) : Component(other), area(other.area), knob(other.knob) {}

  // ---- settings ----
  Ptr<RectTransform> area;  // its width sets the radius
  Ptr<RectTransform> knob;

  Vector2 value() const { return value_; }
  bool isHeld() const { return held_; }

  void OnEnable() override { Centre(); }
  void OnDisable() override { Centre(); }
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override { Follow(eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Centre(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void Follow(const PointerEventData& eventData);
  void Centre();

  Vector2 value_;
  bool held_ = false;
};

}  // namespace cw
