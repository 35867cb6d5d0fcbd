/*
 * Pointer clicks and presses from code share one path, which drops the press unless the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  CW_FIELD(v, onClick);
}

CW_REGISTER_COMPONENT(Button);

}  // namespace cw
