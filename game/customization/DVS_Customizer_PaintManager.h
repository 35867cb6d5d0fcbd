#pragma once
// Body paint: every painter below it recolours with the chosen colour; the authored colours
// are remembered so that deleting the loadout brings them back.

#include <vector>

#include "engine/math/Color.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Paint;

class DVS_Customizer_PaintManager final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_PaintManager)

 public:
  std::vector<Ptr<DVS_Customizer_Paint>> paints;
  Color color = Color::white;
  std::vector<Color> defaultColors;  // the authored colour of each paint's material

  void Initialize();
  void Paint(const Color& color);
  void Restore();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
