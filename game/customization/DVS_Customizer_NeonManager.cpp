/*
 * Shows one neon object and gives it a material from `neons`. Showing, hiding and recolouring all
 * reach that object through Neon(), which finds or makes it once and then remembers it. Initialize
 * takes the index from the loadout and does not commit; Upgrade starts from a material, works out
 * its index and ends in Commit.
 */
#include "game/customization/DVS_Customizer_NeonManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/customization/DVS_Customizer_Neon.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_NeonManager);

DVS_Customizer_Neon* DVS_Customizer_NeonManager::Neon() {
  if (DVS_Customizer_Neon* cached = state.neon.get()) return cached;
  DVS_Customizer_Neon* found = GetComponentInChildren<DVS_Customizer_Neon>(true);
  if (!found) {
    GameObject* holder = GameObject::Create("Neon", transform());
    holder->transform()->SetLocalPosition(Vector3::zero);
    holder->transform()->SetLocalRotation(Quaternion::identity);
    found = holder->AddComponent<DVS_Customizer_Neon>();
  }
  state.neon = found;
  return found;
}

// Goes through Neon(), so even hiding makes the child when there is none yet.
void DVS_Customizer_NeonManager::HideAll() { Neon()->gameObject()->SetActive(false); }
void DVS_Customizer_NeonManager::ShowAll() { Neon()->gameObject()->SetActive(true); }

void DVS_Customizer_NeonManager::Initialize() {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (!loadout) return;
  index = loadout->neonIndex;
  if (index == -1) return;
  Neon()->gameObject()->SetActive(true);
  // An index outside the list still leaves the neon switched on, with the material it already had.
  if (index >= 0 && index < static_cast<int>(neons.size())) Neon()->SetMaterial(neons[static_cast<size_t>(index)].get());
}

void DVS_Customizer_NeonManager::Upgrade(Material* material) {
  Neon()->gameObject()->SetActive(true);
  index = -1;
  for (size_t i = 0; i < neons.size(); ++i) {
    // The search runs to the end, so a material listed at both 1 and 3 gives 3; one that is not
    // listed leaves -1.
    if (neons[i].get() == material) index = static_cast<int>(i);
  }
  Neon()->SetMaterial(material);
  Commit();
}

void DVS_Customizer_NeonManager::Restore() {
  if (neon_Null) Neon()->gameObject()->SetActive(false);
}

void DVS_Customizer_NeonManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, index);
  CW_FIELD(v, neons);
  CW_FIELD(v, neon_Null);
}

}  // namespace cw
