/*
 * Turns pointer positions into a stick value: press and drag both go through Follow, while
 * release, enabling and disabling reset it through Centre.
 */
#include "engine/services/TouchJoystick.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace cw {

CW_REGISTER_COMPONENT(TouchJoystick);

void TouchJoystick::OnPointerDown(PointerEventData& eventData) {
  held_ = true;
  Follow(eventData);
}

void TouchJoystick::Follow(const PointerEventData& eventData) {
  RectTransform* background = area.get();
  if (!background) return;
  const Vector2 d = eventData.position - background->screenCenter();
  const float radius = background->screenRect().width * 0.5f;
  const float length = d.magnitude();
  // With radius 100, an offset of (30, 40) gives (0.3, 0.4) and (120, 160) gives (0.6, 0.8); a
  // zero radius lands here too, so nothing divides by it.
  if (length > radius || !(radius > 0.0f)) {
    value_ = length > 0.00001f ? d / length : Vector2::zero;
  } else {
    value_ = d / radius;
  }
  // The value is a ratio, so it carries over from screen size to the area's own units.
  if (RectTransform* handle = knob.get()) handle->SetAnchoredPosition(value_ * (background->rect().width * 0.5f));
}

void TouchJoystick::Centre() {
  held_ = false;
  value_ = Vector2::zero;
  if (RectTransform* handle = knob.get()) handle->SetAnchoredPosition(Vector2::zero);
}

void TouchJoystick::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, area);
  CW_FIELD(v, knob);
  v("value", value_);
}

}  // namespace cw
