/*
 * Switches the siren objects on and off so that the chosen one stands alone; ShowAll is the
 * exception. Initialize takes the index from the loadout and Upgrade from its caller, and both
 * hide everything before calling Show. Of the two, only Upgrade commits.
 */
#include "game/customization/DVS_Customizer_SirenManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/customization/DVS_Customizer_Siren.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_SirenManager);

void DVS_Customizer_SirenManager::HideAll() {
  for (const Ptr<DVS_Customizer_Siren>& siren : sirens) {
    if (siren) siren->gameObject()->SetActive(false);
  }
}

void DVS_Customizer_SirenManager::ShowAll() {
  for (const Ptr<DVS_Customizer_Siren>& siren : sirens) {
    if (siren) siren->gameObject()->SetActive(true);
  }
}

void DVS_Customizer_SirenManager::Show(int index) {
  // -1 ends here as well, so Show(-1) after HideAll is how "none" is displayed.
  if (index < 0 || index >= static_cast<int>(sirens.size())) return;
  if (DVS_Customizer_Siren* siren = sirens[static_cast<size_t>(index)].get()) siren->gameObject()->SetActive(true);
}

void DVS_Customizer_SirenManager::Initialize() {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (!loadout) return;
  HideAll();
  sirenIndex = loadout->siren;
  Show(sirenIndex);
}

void DVS_Customizer_SirenManager::Upgrade(int index) {
  if (sirens.empty()) return;
  sirenIndex = index;
  // Has to come before Show: the other way round, the chosen siren would be switched off again.
  HideAll();
  Show(index);
  Commit();
}

void DVS_Customizer_SirenManager::Restore() {
  sirenIndex = -1;
  HideAll();
}

void DVS_Customizer_SirenManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, sirens);
  CW_FIELD(v, sirenIndex);
}

}  // namespace cw
