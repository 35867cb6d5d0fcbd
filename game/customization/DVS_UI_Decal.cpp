/*
 * A click hands the button's material and current place index to the decal manager of the player's
 * customizer, and does nothing when the customizer or that manager is absent.
 */
#include "game/customization/DVS_UI_Decal.h"

#include "engine/core/Fields.h"
#include "game/customization/CustomizerLookup.h"
#include "game/customization/DVS_Customizer_DecalManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Decal);

void DVS_UI_Decal::OnClick() {
  DVS_Customizer* customizer = customizer_lookup::PlayerCustomizer();
  if (!customizer) return;
  if (auto* decals = customizer->DecalManager()) decals->Upgrade(location, material.get());
}

void DVS_UI_Decal::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, location);
  CW_FIELD(v, material);
}

}  // namespace cw
