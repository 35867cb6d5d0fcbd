/*
 * Switches an icon object on and off with its marker. Refresh shows it only if the component is
 * enabled, its object is active in the hierarchy and no explicit hide is set, so re-enabling the
 * marker does not undo HideItem.
 */
#include "engine/services/MinimapMarker.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace cw {

CW_REGISTER_COMPONENT(MinimapMarker);

void MinimapMarker::Refresh() {
  if (GameObject* shown = icon.get()) shown->SetActive(enabled() && gameObject()->activeInHierarchy() && !iconHidden);
}

void MinimapMarker::OnEnable() {
  LayerMask::Define(kMinimapLayer, kMinimapLayerName);
  Refresh();
}

void MinimapMarker::OnDisable() {
  // An icon under this object that goes inactive hides with it: left as it is.
  GameObject* shown = icon.get();
  if (!shown) return;
  // With the object still active, or the icon outside its hierarchy, the icon would not go
  // inactive by itself.
  if (gameObject()->activeInHierarchy() || !shown->transform()->IsChildOf(transform())) shown->SetActive(false);
}

void MinimapMarker::HideItem() {
  if (!icon) {
    Debug::Log("There is no item to disable.");
    return;
  }
  iconHidden = true;
  icon->SetActive(false);
}

void MinimapMarker::ShowItem() {
  iconHidden = false;
  Refresh();
}

void MinimapMarker::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, icon);
  CW_FIELD(v, iconHidden);
}

}  // namespace cw
