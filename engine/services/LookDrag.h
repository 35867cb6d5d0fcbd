#pragma once
// LookDrag: a screen area that turns a follow camera round its target while a finger (or the
// mouse) drags across it: a drag across the whole screen's width turns it `degreesPerScreen`.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace cw {

class ThirdPersonCamera;

class LookDrag final : public Component, public IDragHandler {
  CW_COMPONENT(LookDrag)

 public:
  LookDrag() = default;
  LookDrag(const LookDrag& other)
      : Component(other), view(other.view), degreesPerScreen(other.degreesPerScreen) {}

  // ---- settings ----
  Ptr<ThirdPersonCamera> view;
  float degreesPerScreen = 240.0f;

  void OnDrag(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
