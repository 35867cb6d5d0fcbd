#pragma once
// The menus' backdrop camera: circles a point of the city slowly (unscaled time, so it keeps
// moving while a menu holds the game's time), always looking at it from the same height.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace cw {

class MenuBackdropCamera final : public Component {
  CW_COMPONENT(MenuBackdropCamera)

 public:
  Vector3 focus;                  // metres, the point looked at
  float radius = 18.0f;           // metres from the focus, on the ground plane
  float height = 4.5f;            // metres above the focus
  float degreesPerSecond = 2.5f;  // the slow turn
  float angle = 0.0f;             // degrees about y, 0 looks along -z from +z
  float sideOffset = 0.0f;        // metres to the camera's right of the focus that it looks at
                                  // (the focus then shows left of the middle)

  void Start() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Place();
};

}  // namespace cw
