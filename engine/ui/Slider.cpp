/*
 * Maps pointer positions and set values onto the range between the limits, and shows the result
 * through the anchors of the fill and the handle. Input runs from SetFromPointer through
 * SetNormalizedValue and SetValue to Set, the one place that stores, redraws and notifies. The
 * limits are public fields that can change at any time, so the value is clamped again whenever it
 * is read.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace cw {

bool FractionAlong(const RectTransform& area, SliderDirection direction, const Vector2& screenPosition, float& fraction) {
  const Rect r = area.rect();
  // In the area's own space its rotation and scale drop out, and positions are relative to the
  // pivot, as the rectangle's x and y are.
  const Vector3 local = area.transform()->InverseTransformPoint({screenPosition.x, screenPosition.y, 0.0f});
  const bool vertical = IsVertical(direction);
  const float length = vertical ? r.height : r.width;
  if (length <= 0.0f) return false;
  fraction = (vertical ? local.y - r.y : local.x - r.x) / length;
  return true;
}

float Slider::Clamped(float value) const {
  // The limits may stand in either order: 10 and 0 clamp to the same range as 0 and 10.
  const float low = std::fmin(minValue, maxValue), high = std::fmax(minValue, maxValue);
  float clamped = Mathf::Clamp(value, low, high);
  if (wholeNumbers) clamped = std::round(clamped);
  return clamped;
}

float Slider::value() const { return Clamped(value_); }
void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  // Equal limits leave no span to divide by, so the fraction is 0.
  return minValue == maxValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Mathf::Lerp(minValue, maxValue, normalized)); }

void Slider::Set(float value, bool notify) {
  const float clamped = Clamped(value);
  // Against the shown value: limits changed since the last set may have moved it.
  if (clamped == this->value()) {
    // The raw value may still lie outside the limits: with 8 stored and maxValue lowered to 5,
    // setting 5 stores 5 but raises no event, as 5 was already the value read.
    value_ = clamped;
    return;
  }
  value_ = clamped;
  // Comes before the event, so listeners find the new value and the moved handle.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool reversed = IsReversed(direction);
  const int axis = IsVertical(direction) ? 1 : 0;
  if (RectTransform* fill = fillRect.get()) {
    Vector2 low = Vector2::zero, high = Vector2::one;
    if (reversed) {
      // A reversed fill grows back from the far edge: at 0.3 it spans 0.7 to 1.
      low[axis] = 1.0f - t;
    } else {
      high[axis] = t;
    }
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 low = Vector2::zero, high = Vector2::one;
    // With both anchors at one point, the handle's length along the axis comes from its size delta
    // alone.
    low[axis] = high[axis] = reversed ? 1.0f - t : t;
    handle->SetAnchors(low, high);
  }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  // Along the handle's area when there is one, else along the slider itself.
  RectTransform* area = rectTransform();
  if (RectTransform* handle = handleRect.get()) {
    if (Transform* parent = handle->transform()->parent()) {
      // The handle's anchors are fractions of its parent's rectangle, so measuring along that same
      // rectangle puts the handle under the pointer.
      if (auto* parentRect = parent->gameObject()->GetComponent<RectTransform>()) area = parentRect;
    }
  }
  float along = 0.0f;
  if (!area || !FractionAlong(*area, direction, eventData.position, along)) return;
  const float t = Mathf::Clamp01(along);
  SetNormalizedValue(IsReversed(direction) ? 1.0f - t : t);
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  CW_FIELD(v, minValue);
  CW_FIELD(v, maxValue);
  CW_FIELD(v, wholeNumbers);
  CW_FIELD(v, direction);
  v("value", value_);
  CW_FIELD(v, fillRect);
  CW_FIELD(v, handleRect);
  CW_FIELD(v, onValueChanged);
}

CW_REGISTER_COMPONENT(Slider);

}  // namespace cw
