/*
 * Registers the siren component, which adds no behaviour of its own.
 */
#include "game/customization/DVS_Customizer_Siren.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Siren);

}  // namespace cw
