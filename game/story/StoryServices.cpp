/*
 * Passes story cues on to a component looked up on the given object at each call, so nothing is
 * cached here and a null object is ignored.
 */
#include "game/story/StoryServices.h"

#include "engine/core/GameObject.h"
#include "engine/services/Animator.h"
#include "engine/services/MinimapMarker.h"

namespace cw::story {

void SetAnimatorBool(GameObject* object, std::string_view name, bool value) {
  if (!object) return;
  // Searches below the object as well, while the marker functions look only on the object itself.
  if (auto* animator = object->GetComponentInChildren<Animator>(true)) animator->SetBool(name, value);
}

void SetMarkerEnabled(GameObject* object, bool enabled) {
  if (!object) return;
  if (auto* marker = object->GetComponent<MinimapMarker>()) marker->SetEnabled(enabled);
}

void HideMarkerIcon(GameObject* object) {
  if (!object) return;
  if (auto* marker = object->GetComponent<MinimapMarker>()) marker->HideItem();
}

}  // namespace cw::story
