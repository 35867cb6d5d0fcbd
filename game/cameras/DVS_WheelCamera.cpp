/*
 * Registers the wheel view's anchor as a component, with no behaviour added.
 */
#include "game/cameras/DVS_WheelCamera.h"

#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_WheelCamera);

}  // namespace cw
