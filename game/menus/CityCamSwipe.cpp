#include "game/menus/CityCamSwipe.h"

#include "engine/core/Fields.h"
#include "engine/input/Touches.h"
#include "engine/ui/EventSystem.h"

namespace cw {

CW_REGISTER_COMPONENT(CityCamSwipe);

void CityCamSwipe::Update() {
  // A second finger ends the drag: the finger left when one lifts (perhaps the other one,
  // elsewhere on the screen) must touch again to turn, rather than turning the target by the
  // way from the last recorded place to where it is now.
  if (Touches::touchCount() != 1) {
    isDragging = false;
    return;
  }
  const Touch& touch = Touches::GetTouch(0);
  if (EventSystem::current().IsPointerOverGameObject(touch.fingerId)) return;
  switch (touch.phase) {
    case TouchPhase::Began:
      lastTouchPosition = touch.position;
      isDragging = true;
      break;
    case TouchPhase::Moved:
      if (!isDragging) break;
      if (cameraTarget) {
        cameraTarget->Rotate(Vector3(0.0f, (touch.position.x - lastTouchPosition.x) * rotationSpeed, 0.0f), Space::Self);
      }
      lastTouchPosition = touch.position;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      isDragging = false;
      break;
    case TouchPhase::Stationary:
      break;
  }
}

void CityCamSwipe::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, cameraTarget);
  CW_FIELD(v, rotationSpeed);
  CW_FIELD(v, lastTouchPosition);
  CW_FIELD(v, isDragging);
}

}  // namespace cw
