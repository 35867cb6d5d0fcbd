/*
 * Shows a chosen material on up to four decal places and remembers each choice as an index into
 * decals. Places are addressed by a location from 0 to 3, which selects both the decal object and
 * its index field. Initialize copies the indices from the loadout and shows the chosen places,
 * while Upgrade changes one place and commits it.
 */
#include "game/customization/DVS_Customizer_DecalManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/customization/DVS_Customizer_Decal.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_DecalManager);

// The numbering 0 front, 1 back, 2 left, 3 right must stay the same here and in IndexAt, or a
// decal would be stored under another place's index.
DVS_Customizer_Decal* DVS_Customizer_DecalManager::DecalAt(int location) const {
  switch (location) {
    case 0: return decalFront.get();
    case 1: return decalBack.get();
    case 2: return decalLeft.get();
    case 3: return decalRight.get();
    default: return nullptr;
  }
}

int* DVS_Customizer_DecalManager::IndexAt(int location) {
  switch (location) {
    case 0: return &index_decalFront;
    case 1: return &index_decalBack;
    case 2: return &index_decalLeft;
    case 3: return &index_decalRight;
    default: return nullptr;
  }
}

Material* DVS_Customizer_DecalManager::MaterialAt(int index) const {
  // Tested before the cast, because -1 as a size_t would become a huge position.
  if (index < 0 || index >= static_cast<int>(decals.size())) return nullptr;
  return decals[static_cast<size_t>(index)].get();
}

void DVS_Customizer_DecalManager::HideAll() {
  for (int location = 0; location < 4; ++location) {
    if (DVS_Customizer_Decal* decal = DecalAt(location)) decal->gameObject()->SetActive(false);
  }
}

// Switches on each assigned place whatever its index; it is Initialize that looks at the choices.
void DVS_Customizer_DecalManager::ShowAll() {
  for (int location = 0; location < 4; ++location) {
    if (DVS_Customizer_Decal* decal = DecalAt(location)) decal->gameObject()->SetActive(true);
  }
}

void DVS_Customizer_DecalManager::Initialize() {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (!loadout) return;
  index_decalFront = loadout->decalIndexFront;
  index_decalBack = loadout->decalIndexBack;
  index_decalLeft = loadout->decalIndexLeft;
  index_decalRight = loadout->decalIndexRight;
  // Everything is hidden first, so places without a choice need no further handling below.
  HideAll();
  if (decals.empty()) return;
  for (int location = 0; location < 4; ++location) {
    DVS_Customizer_Decal* decal = DecalAt(location);
    Material* material = MaterialAt(*IndexAt(location));
    // An index of -1 means no decal was chosen, and the place stays hidden.
    if (!decal || *IndexAt(location) == -1) continue;
    decal->gameObject()->SetActive(true);
    decal->SetMaterial(material);
  }
}

void DVS_Customizer_DecalManager::Upgrade(int location, Material* material) {
  DVS_Customizer_Decal* decal = DecalAt(location);
  // An unknown location ends here too, since DecalAt gives null for it; that is why IndexAt can be
  // dereferenced further down.
  if (!decal) return;
  decal->gameObject()->SetActive(true);
  int found = -1;
  for (size_t i = 0; i < decals.size(); ++i) {
    // The loop runs on after a match, so a material listed at 1 and 3 is stored as 3. One that is
    // not in the list is stored as -1.
    if (decals[i].get() == material) found = static_cast<int>(i);
  }
  *IndexAt(location) = found;
  decal->SetMaterial(material);
  Commit();
}

void DVS_Customizer_DecalManager::Restore() { HideAll(); }

void DVS_Customizer_DecalManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, decalFront);
  CW_FIELD(v, decalBack);
  CW_FIELD(v, decalLeft);
  CW_FIELD(v, decalRight);
  CW_FIELD(v, index_decalFront);
  CW_FIELD(v, index_decalBack);
  CW_FIELD(v, index_decalLeft);
  CW_FIELD(v, index_decalRight);
  CW_FIELD(v, decals);
  CW_FIELD(v, decal_Null);
}

}  // namespace cw
