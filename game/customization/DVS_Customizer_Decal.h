#pragma once
// Marks one decal place (front, back, left or right) of the decal manager: shows the chosen decal material on its renderer.

#include "engine/render/Material.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Decal final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_Decal)

 public:
  // The renderer on this object draws `material` from now on; nothing without either.
  void SetMaterial(Material* material);
};

}  // namespace cw
