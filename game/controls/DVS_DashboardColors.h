#pragma once
// Tints the HUD's images with one colour, which three sliders (red, green, blue) may choose.

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_DashboardColors final : public DVS_Core {
  CW_COMPONENT(DVS_DashboardColors)

 public:
  std::vector<Ptr<Image>> huds;
  Color hudColor = Color::white;
  Ptr<Slider> hudColor_R;
  Ptr<Slider> hudColor_G;
  Ptr<Slider> hudColor_B;

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool HasSliders() const { return hudColor_R && hudColor_G && hudColor_B; }
};

}  // namespace cw
