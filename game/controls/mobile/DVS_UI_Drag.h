#pragma once
// A drag area behind the on-screen controls: a finger dragged across it orbits the player's
// camera, as the mouse does on a desktop.

#include "engine/ui/PointerEvents.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_UI_Drag final : public DVS_Core, public IDragHandler, public IEndDragHandler {
  CW_COMPONENT(DVS_UI_Drag)

 public:
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override {}
};

}  // namespace cw
