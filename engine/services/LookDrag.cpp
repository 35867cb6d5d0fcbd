/*
 * Turns the horizontal part of a pointer drag into an orbit of the camera.
 */
#include "engine/services/LookDrag.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ThirdPersonCamera.h"
#include "engine/ui/Screen.h"

namespace cw {

CW_REGISTER_COMPONENT(LookDrag);

void LookDrag::OnDrag(PointerEventData& eventData) {
  ThirdPersonCamera* camera = view.get();
  const float width = static_cast<float>(Screen::width());
  if (!camera || !(width > 0.0f)) return;
  // At 240 degrees per screen, a delta of 270 on a width of 1080 orbits by 60 degrees.
  camera->Orbit(eventData.delta.x / width * degreesPerScreen);
}

void LookDrag::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, view);
  CW_FIELD(v, degreesPerScreen);
}

}  // namespace cw
