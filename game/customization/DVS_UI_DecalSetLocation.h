#pragma once
// A decal-place button of the customization screen: every decal button puts its decal there
// from now on.

#include "engine/core/Component.h"

namespace cw {

class DVS_UI_DecalSetLocation final : public Component {
  CW_COMPONENT(DVS_UI_DecalSetLocation)

 public:
  int location = 0;

  void OnClick();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
