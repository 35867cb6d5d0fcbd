#pragma once
// A rim-set button of the customization screen.

#include "engine/core/Component.h"

namespace cw {

class DVS_UI_Wheel final : public Component {
  CW_COMPONENT(DVS_UI_Wheel)

 public:
  int wheelIndex = 0;

  void OnClick();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
