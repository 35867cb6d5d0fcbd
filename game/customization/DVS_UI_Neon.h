#pragma once
// A neon button of the customization screen.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace cw {

class DVS_UI_Neon final : public Component {
  CW_COMPONENT(DVS_UI_Neon)

 public:
  Ptr<Material> material;

  void OnClick();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
