/*
 * Turns a set value or a pointer position into a stepped value from 0 to 1 and shows it through
 * the handle's anchors. Presses and drags pass through SetFromPointer and SetValue to Set, which
 * stores the value, moves the handle and then notifies.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace cw {

float Scrollbar::Stepped(float value) const {
  float v = Mathf::Clamp01(value);
  // With 5 steps the values are quarters: 0.3 * 4 = 1.2 rounds to 1, giving 0.25. A single step
  // would divide by zero, so it stays continuous.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  return v;
}

float Scrollbar::value() const { return Stepped(value_); }
void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
  const float stepped = Stepped(value);
  if (stepped == this->value()) {
    value_ = stepped;
    return;
  }
  value_ = stepped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const bool reversed = IsReversed(direction);
  const int axis = IsVertical(direction) ? 1 : 0;
  const float share = Mathf::Clamp01(size);
  const float v = value();
  // The low edge travels only the part of the track the handle leaves free: size 0.2 and value 0.5
  // anchor it from 0.4 to 0.6.
  const float start = (reversed ? 1.0f - v : v) * (1.0f - share);
  Vector2 low = Vector2::zero, high = Vector2::one;
  low[axis] = start;
  high[axis] = start + share;
  handle->SetAnchors(low, high);
}

void Scrollbar::SetFromPointer(const PointerEventData& eventData) {
  RectTransform* track = rectTransform();
  const float share = Mathf::Clamp01(size);
  float along = 0.0f;
  // A handle that fills the track has nowhere to go, and the division below would be by zero.
  if (!track || share >= 1.0f || !FractionAlong(*track, direction, eventData.position, along)) return;
  // The handle's centre follows the pointer.
  const float t = Mathf::Clamp01((along - share * 0.5f) / (1.0f - share));
  SetValue(IsReversed(direction) ? 1.0f - t : t);
}

// Visiting the fields writes value_ without moving the handle, so it is placed here.
void Scrollbar::OnEnable() { UpdateVisuals(); }

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  CW_FIELD(v, direction);
  CW_FIELD(v, size);
  CW_FIELD(v, numberOfSteps);
  v("value", value_);
  CW_FIELD(v, handleRect);
  CW_FIELD(v, onValueChanged);
}

CW_REGISTER_COMPONENT(Scrollbar);

}  // namespace cw
