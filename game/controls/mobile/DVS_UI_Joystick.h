#pragma once
// The on-screen joystick: a knob dragged inside a round area. The output is the knob's offset
// from the centre as a fraction of the area's radius, each axis -1..1, never longer than 1:
// beyond the rim it is the unit direction and the knob stays on the rim. Let go, it returns to
// the centre. Only the horizontal axis steers.
//
// The knob follows the finger from its landing, not only once it has dragged: a thumb put
// down off-centre and held still steers.

#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class RectTransform;

class DVS_UI_Joystick final : public DVS_Core,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IDragHandler {
  CW_COMPONENT(DVS_UI_Joystick)

 public:
  DVS_UI_Joystick() = default;
  DVS_UI_Joystick(const DVS_UI_Joystick& other)
      : DVS_Core(other), backgroundSprite(other.backgroundSprite), handleSprite(other.handleSprite) {}

  // ---- settings ----
  Ptr<RectTransform> backgroundSprite;  // the stick's area; its width sets the radius
  Ptr<RectTransform> handleSprite;      // the knob

  float InputHorizontal() const { return inputVector_.x; }
  float InputVertical() const { return inputVector_.y; }

  void OnEnable() override { Centre(); }
  void OnDisable() override { Centre(); }
  void OnPointerDown(PointerEventData& eventData) override { Follow(eventData); }
  void OnDrag(PointerEventData& eventData) override { Follow(eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Centre(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void Follow(const PointerEventData& eventData);
  void Centre();

  Vector2 inputVector_;
};

}  // namespace cw
