/*
 * Spreads one body colour over the painters and the spoilers. Initialize records the authored
 * colours and then either paints the loadout's colour or calls Restore. Paint hands the colour to
 * the painters, deals with the spoilers and ends in Commit, whereas Restore recolours without a
 * Commit.
 */
#include "game/customization/DVS_Customizer_PaintManager.h"

#include "engine/core/Fields.h"
#include "game/customization/DVS_Customizer_Paint.h"
#include "game/customization/DVS_Customizer_SpoilerManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_PaintManager);

void DVS_Customizer_PaintManager::Initialize() {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (paints.empty() || !loadout) return;
  // The authored colours first: the shared materials never change.
  defaultColors.clear();
  for (const Ptr<DVS_Customizer_Paint>& paint : paints) {
    // Painters colour copies and leave paintMaterial alone, so running Initialize again on a
    // painted vehicle still reads the authored colour.
    if (paint && paint->paintMaterial) defaultColors.push_back(paint->paintMaterial->GetColor(paint->id));
  }
  color = loadout->paint;
  // Without this branch an unpainted vehicle would be given kNoPaint, (1, 1, 1, 0), as its body
  // colour.
  if (!loadout->PaintChosen()) {
    Restore();
  } else {
    // Paint commits, so initializing a vehicle with a chosen colour commits as well.
    Paint(color);
  }
}

void DVS_Customizer_PaintManager::Paint(const Color& newColor) {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (paints.empty() || !loadout) return;
  color = newColor;
  for (const Ptr<DVS_Customizer_Paint>& paint : paints) {
    if (paint) paint->Paint(color);
  }
  DVS_Customizer* customizer = Customizer();
  if (DVS_Customizer_SpoilerManager* spoilers = customizer->SpoilerManager(); spoilers && loadout->PaintChosen()) {
    spoilers->Paint(loadout->paint);
  }
  Commit();
}

void DVS_Customizer_PaintManager::Restore() {
  if (DVS_Customizer_Loadout* loadout = Loadout()) color = loadout->paint;
  for (size_t i = 0; i < defaultColors.size() && i < paints.size(); ++i) {
    if (paints[i]) paints[i]->Paint(defaultColors[i]);
  }
}

void DVS_Customizer_PaintManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, paints);
  CW_FIELD(v, color);
  CW_FIELD(v, defaultColors);
}

}  // namespace cw
