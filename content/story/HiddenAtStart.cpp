/*
 * A single Awake override that switches its own object off.
 */
#include "content/story/HiddenAtStart.h"

#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(HiddenAtStart);

void HiddenAtStart::Awake() { gameObject()->SetActive(false); }

}  // namespace cw
