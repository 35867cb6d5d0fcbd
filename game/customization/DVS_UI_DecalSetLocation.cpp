/*
 * A click copies this button's place index into the decal buttons the search returns, so their
 * later clicks apply there without consulting this component.
 */
#include "game/customization/DVS_UI_DecalSetLocation.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/customization/DVS_UI_Decal.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_DecalSetLocation);

void DVS_UI_DecalSetLocation::OnClick() {
  for (DVS_UI_Decal* decal : FindObjectsOfType<DVS_UI_Decal>(true)) decal->SetLocation(location);
}

void DVS_UI_DecalSetLocation::VisitFields(FieldVisitor& v) { CW_FIELD(v, location); }

}  // namespace cw
