#pragma once
// Marks one siren or light bar of the siren manager.

#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Siren final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_Siren)
};

}  // namespace cw
