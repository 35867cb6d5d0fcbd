/*
 * Flips a stored flag on a click or a call, shows or hides the mark to match, then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace cw {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // Setting the current state again raises no event.
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn_);
}

// Matches the mark to the initial state without raising the event.
void Toggle::Start() { ShowGraphic(); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v("isOn", isOn_);
  CW_FIELD(v, graphic);
  CW_FIELD(v, onValueChanged);
}

CW_REGISTER_COMPONENT(Toggle);

}  // namespace cw
