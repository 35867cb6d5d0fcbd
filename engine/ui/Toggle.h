#pragma once
// Toggle: an on/off switch flipped by a click; its graphic (the check mark) shows while on.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cw {

class Toggle final : public Selectable, public IPointerClickHandler {
  CW_COMPONENT(Toggle)

 public:
  Ptr<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
};

}  // namespace cw
