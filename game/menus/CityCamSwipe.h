#pragma once
// Turns a displayed object (a coach in the garage) about its vertical axis as one finger
// drags across the screen outside the menu's widgets.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace cw {

class CityCamSwipe final : public Component {
  CW_COMPONENT(CityCamSwipe)

 public:
  Ptr<Transform> cameraTarget;
  float rotationSpeed = 0.2f;  // degrees per pixel of horizontal movement
  Vector2 lastTouchPosition;
  bool isDragging = false;

  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
