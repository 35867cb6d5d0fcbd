#pragma once
// A siren or light-bar button of the customization screen (-1 takes it off).

#include "engine/core/Component.h"

namespace cw {

class DVS_UI_Siren final : public Component {
  CW_COMPONENT(DVS_UI_Siren)

 public:
  int index = 0;

  void OnClick();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
