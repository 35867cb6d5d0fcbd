/*
 * Passes each drag to the active player camera, looked up anew at every event, and does nothing
 * while there is none.
 */
#include "game/controls/mobile/DVS_UI_Drag.h"

#include "engine/core/GameObject.h"
#include "game/cameras/DVS_Camera.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Drag);

void DVS_UI_Drag::OnDrag(PointerEventData& eventData) {
  DVS_SceneManager* manager = DVS_SceneManager::Existing();
  if (!manager) return;
  if (DVS_Camera* camera = manager->activePlayerCamera.get()) camera->OrbitByDrag(eventData);
}

}  // namespace cw
