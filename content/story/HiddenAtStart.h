#pragma once
// Hides its object as the scene wakes, after the scene-wide managers before it in the
// hierarchy have found what they look for in it (the scene manager finds the driving HUD this
// way, which the story shows only once the player drives).

#include "engine/core/Component.h"

namespace cw {

class HiddenAtStart final : public Component {
  CW_COMPONENT(HiddenAtStart)

 public:
  void Awake() override;
};

}  // namespace cw
