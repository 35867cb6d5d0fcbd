#pragma once
// A decal button of the customization screen: puts its decal on the place chosen last
// (0 front, 1 back, 2 left, 3 right).

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace cw {

class DVS_UI_Decal final : public Component {
  CW_COMPONENT(DVS_UI_Decal)

 public:
  int location = 0;
  Ptr<Material> material;

  void OnClick();
  void SetLocation(int newLocation) { location = newLocation; }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
