#pragma once
// The menus' backdrop camera: sways slowly to and fro on a circle about a point of the city
// (unscaled time, so it keeps moving while a menu holds the game's time), always looking at
// that point, or beside it, from the same height. A sway rather than a full turn keeps the
// view on the open side of the street.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace cw {

class MenuBackdropCamera final : public Component {
  CW_COMPONENT(MenuBackdropCamera)

 public:
  Vector3 focus;             // metres, the point looked at
  float radius = 18.0f;      // metres from the focus, on the ground plane
  float height = 4.5f;       // metres above the focus
  float angle = 0.0f;        // degrees about y of the sway's middle, 0 looks along -z from +z
  float sweep = 18.0f;       // degrees to either side of it
  float period = 50.0f;      // seconds for a sway there and back
  float sideOffset = 0.0f;   // metres to the camera's right of the focus that it looks at
                             // (the focus then shows left of the middle)

  void Start() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Place();
  float elapsed_ = 0.0f;  // seconds
};

}  // namespace cw
