#pragma once
// Marks the neon underglow of the neon manager: shows the chosen neon material on its renderer.

#include "engine/render/Material.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Neon final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_Neon)

 public:
  // The renderer on this object draws `material` from now on; nothing without either.
  void SetMaterial(Material* material);
};

}  // namespace cw
