/*
 * Counts the pointers pressing and hovering over the widget and works out its state and tint from
 * them at each call, so no stored state can go stale. A derived widget that overrides one of these
 * pointer handlers has to call the base version to keep the counts right.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace cw {

// The pointer counts and the cached rectangle are left out: a copy starts unpressed and looks up
// its own RectTransform.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable(other.interactable),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic) {}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press shows only while the pointer is on the widget; slid off, it does not.
  if (pointersDown_ > 0 && pointersInside_ > 0) return SelectionState::Pressed;
  if (pointersInside_ > 0) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::tintColor() const {
  if (transition == SelectableTransition::None) return Color::white;
  Color tint = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      tint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      tint = colors.disabledColor;
      break;
  }
  // The multiplier scales the colour channels but not alpha: 0.96 with a multiplier of 0.5 becomes
  // 0.48.
  return {tint.r * colors.colorMultiplier, tint.g * colors.colorMultiplier, tint.b * colors.colorMultiplier, tint.a};
}

RectTransform* Selectable::rectTransform() const {
  // Cached on first success; while none is found, each call looks again.
  if (!rect_) rect_ = GetComponent<RectTransform>();
  return rect_.get();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // A release or exit that never arrives while disabled would otherwise leave the widget looking
  // pressed or highlighted.
  pointersDown_ = 0;
  pointersInside_ = 0;
}

void Selectable::OnPointerDown(PointerEventData&) { ++pointersDown_; }
// Stops at zero, since OnDisable may have cleared the count between a press and its release.
void Selectable::OnPointerUp(PointerEventData&) { pointersDown_ = pointersDown_ > 0 ? pointersDown_ - 1 : 0; }
void Selectable::OnPointerEnter(PointerEventData&) { ++pointersInside_; }
void Selectable::OnPointerExit(PointerEventData&) { pointersInside_ = pointersInside_ > 0 ? pointersInside_ - 1 : 0; }

void Selectable::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, interactable);
  CW_FIELD(v, transition);
  CW_FIELD(v, colors);
  CW_FIELD(v, targetGraphic);
}

}  // namespace cw
