#include "engine/ui/DropdownItem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"

namespace cw {

void DropdownItem::OnPointerClick(PointerEventData&) {
  Dropdown* owner = dropdown.get();
  if (!owner) return;  // a dropdown closes its list when it goes away
  if (index >= 0) {
    owner->Choose(index);
  } else {
    owner->Hide();
  }
}

void DropdownItem::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, dropdown);
  CW_FIELD(v, index);
}

CW_REGISTER_COMPONENT(DropdownItem);

}  // namespace cw
