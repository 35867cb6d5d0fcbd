/*
 * Passes each drag event to the showroom camera's OrbitByDrag; the camera is looked up once, in
 * Awake, and in a scene without one the drags do nothing.
 */
#include "game/cameras/DVS_UI_ShowroomCameraDrag.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/cameras/DVS_ShowroomCamera.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_ShowroomCameraDrag);

void DVS_UI_ShowroomCameraDrag::Awake() { showroomCamera = FindObjectOfType<DVS_ShowroomCamera>(true); }

void DVS_UI_ShowroomCameraDrag::OnDrag(PointerEventData& eventData) {
  if (showroomCamera) showroomCamera->OrbitByDrag(eventData);
}

void DVS_UI_ShowroomCameraDrag::VisitFields(FieldVisitor& v) { CW_FIELD(v, showroomCamera); }

}  // namespace cw
