#pragma once
// A drag area over a showroom (on a UI graphic that takes pointers): a finger dragged across it
// swings the scene's showroom camera round its vehicle.

#include "engine/ui/PointerEvents.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_ShowroomCamera;

class DVS_UI_ShowroomCameraDrag final : public DVS_Core, public IDragHandler, public IEndDragHandler {
  CW_COMPONENT(DVS_UI_ShowroomCameraDrag)

 public:
  void Awake() override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override {}
  void VisitFields(FieldVisitor& v) override;

 private:
  Ptr<DVS_ShowroomCamera> showroomCamera;  // the scene's first, found when this is made
};

}  // namespace cw
