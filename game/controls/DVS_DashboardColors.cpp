/*
 * Holds one colour that Update writes to the HUD images each frame, read from the sliders when all
 * three are set.
 */
#include "game/controls/DVS_DashboardColors.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_DashboardColors);

void DVS_DashboardColors::Start() {
  if (huds.empty()) {
    SetEnabled(false);
    return;
  }
  if (!HasSliders()) return;
  // The sliders take the stored colour first; otherwise Update would overwrite it with whatever
  // they held.
  hudColor_R->SetValue(hudColor.r);
  hudColor_G->SetValue(hudColor.g);
  hudColor_B->SetValue(hudColor.b);
}

void DVS_DashboardColors::Update() {
  // Sliders force alpha to 1; without them hudColor keeps its own.
  if (HasSliders()) hudColor = Color(hudColor_R->value(), hudColor_G->value(), hudColor_B->value(), 1.0f);
  for (const Ptr<Image>& hud : huds) {
    if (hud) hud->color = hudColor;
  }
}

void DVS_DashboardColors::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, huds);
  CW_FIELD(v, hudColor);
  CW_FIELD(v, hudColor_R);
  CW_FIELD(v, hudColor_G);
  CW_FIELD(v, hudColor_B);
}

}  // namespace cw
