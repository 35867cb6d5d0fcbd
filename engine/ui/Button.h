#pragma once
// Button: runs its onClick calls when a pointer is pressed and released on it while it is
// interactable. The bound calls say what it does: onClick.Runs("CityHomeBar", "City_Play_Cover").

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cw {

class Button final : public Selectable, public IPointerClickHandler {
  CW_COMPONENT(Button)

 public:
  UiEvent<> onClick;

  // Clicks the button from code; nothing happens unless it is active and interactable.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
