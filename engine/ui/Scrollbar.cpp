#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace cw {

float Scrollbar::Stepped(float value) const {
  float v = Mathf::Clamp01(value);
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
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float share = Mathf::Clamp01(size);
  const float v = value();
  const float start = (reversed ? 1.0f - v : v) * (1.0f - share);
  Vector2 low = Vector2::zero, high = Vector2::one;
  low[axis] = start;
  high[axis] = start + share;
  handle->SetAnchors(low, high);
}

void Scrollbar::SetFromPointer(const PointerEventData& eventData) {
  RectTransform* track = rectTransform();
  if (!track) return;
  const Rect r = track->rect();
  const Vector3 local = track->transform()->InverseTransformPoint({eventData.position.x, eventData.position.y, 0.0f});
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float length = vertical ? r.height : r.width;
  const float share = Mathf::Clamp01(size);
  if (length <= 0.0f || share >= 1.0f) return;
  // The handle's centre follows the pointer.
  const float along = (vertical ? local.y - r.y : local.x - r.x) / length;
  float t = Mathf::Clamp01((along - share * 0.5f) / (1.0f - share));
  if (reversed) t = 1.0f - t;
  SetValue(t);
}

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
  v("direction", direction);
  v("size", size);
  v("numberOfSteps", numberOfSteps);
  v("value", value_);
  v("handleRect", handleRect);
  v("onValueChanged", onValueChanged);
}

CW_REGISTER_COMPONENT(Scrollbar);

}  // namespace cw
