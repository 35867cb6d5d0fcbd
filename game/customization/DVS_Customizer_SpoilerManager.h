#pragma once
// Spoilers and roof signs: at most one shown, painted with the body when a paint is chosen.

#include <vector>

#include "engine/math/Color.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Spoiler;

class DVS_Customizer_SpoilerManager final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_SpoilerManager)

 public:
  std::vector<Ptr<DVS_Customizer_Spoiler>> spoilers;
  int spoilerIndex = -1;
  bool paintSpoilers = true;  // the scene's customization manager repaints them with the body

  void Initialize();
  void Upgrade(int index);
  void Paint(const Color& color);
  void Restore();
  void HideAll();
  void ShowAll();
  void VisitFields(FieldVisitor& v) override;

 private:
  DVS_Customizer_Spoiler* At(int index) const;
};

}  // namespace cw
