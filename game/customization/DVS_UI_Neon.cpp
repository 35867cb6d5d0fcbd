/*
 * A click passes the button's material to the neon manager of the player's customizer, and has no
 * effect when there is no customizer or it has no neon manager.
 */
#include "game/customization/DVS_UI_Neon.h"

#include "engine/core/Fields.h"
#include "game/customization/CustomizerLookup.h"
#include "game/customization/DVS_CustomizationManager.h"
#include "game/customization/DVS_Customizer_NeonManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Neon);

void DVS_UI_Neon::OnClick() {
  DVS_Customizer* customizer = customizer_lookup::PlayerCustomizer();
  if (!customizer) return;
  if (auto* neon = customizer->NeonManager()) neon->Upgrade(material.get());
}

void DVS_UI_Neon::VisitFields(FieldVisitor& v) { CW_FIELD(v, material); }

}  // namespace cw
