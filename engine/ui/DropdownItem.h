#pragma once
// DropdownItem: one option of an open dropdown's list, or (index -1) the screen-wide blocker
// behind the list that closes it when a tap lands anywhere else.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace cw {

class Dropdown;

class DropdownItem final : public Component, public IPointerClickHandler {
  CW_COMPONENT(DropdownItem)

 public:
  Ptr<Dropdown> dropdown;
  int index = -1;

  void OnPointerClick(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
