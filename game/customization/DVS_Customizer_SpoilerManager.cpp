/*
 * Shows the chosen spoiler and keeps the spoilers in the body colour. Initialize and Upgrade hide
 * everything, switch on the spoiler found by At, and paint only when the loadout holds a chosen
 * paint. Both set spoilerIndex before they call Paint, which does nothing while it is -1.
 */
#include "game/customization/DVS_Customizer_SpoilerManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/customization/DVS_Customizer_Spoiler.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_SpoilerManager);

DVS_Customizer_Spoiler* DVS_Customizer_SpoilerManager::At(int index) const {
  // Covers -1 and indexes beyond the list alike; an empty slot may give null too, so callers test
  // the result.
  if (index < 0 || index >= static_cast<int>(spoilers.size())) return nullptr;
  return spoilers[static_cast<size_t>(index)].get();
}

void DVS_Customizer_SpoilerManager::HideAll() {
  for (const Ptr<DVS_Customizer_Spoiler>& spoiler : spoilers) {
    if (spoiler) spoiler->gameObject()->SetActive(false);
  }
}

void DVS_Customizer_SpoilerManager::ShowAll() {
  for (const Ptr<DVS_Customizer_Spoiler>& spoiler : spoilers) {
    if (spoiler) spoiler->gameObject()->SetActive(true);
  }
}

void DVS_Customizer_SpoilerManager::Initialize() {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (spoilers.empty() || !loadout) return;
  HideAll();
  spoilerIndex = loadout->spoiler;
  if (DVS_Customizer_Spoiler* chosen = At(spoilerIndex)) {
    chosen->gameObject()->SetActive(true);
    if (loadout->PaintChosen()) Paint(loadout->paint);
  }
}

void DVS_Customizer_SpoilerManager::Upgrade(int index) {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (spoilers.empty() || !loadout) return;
  spoilerIndex = index;
  HideAll();
  if (index == -1) return;
  DVS_Customizer_Spoiler* chosen = At(index);
  if (!chosen) return;
  chosen->gameObject()->SetActive(true);
  // ApplyColor logs an error for a spoiler without a body renderer, so a chosen one that lacks it
  // does not start a repaint.
  if (loadout->PaintChosen() && chosen->bodyRenderer) Paint(loadout->paint);
  Commit();
}

void DVS_Customizer_SpoilerManager::Paint(const Color& color) {
  if (spoilers.empty() || spoilerIndex == -1) return;
  for (const Ptr<DVS_Customizer_Spoiler>& spoiler : spoilers) {
    // Hidden spoilers are painted too. Those whose own `index` is -1 ignore the call and keep
    // their colours.
    if (spoiler) spoiler->Paint(color);
  }
}

void DVS_Customizer_SpoilerManager::Restore() {
  // The -1 also makes later Paint calls return early until a spoiler is chosen again.
  spoilerIndex = -1;
  HideAll();
}

void DVS_Customizer_SpoilerManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, spoilers);
  CW_FIELD(v, spoilerIndex);
  CW_FIELD(v, paintSpoilers);
}

}  // namespace cw
