/*
 * Holds the sirens to pick from and the index of the picked one, -1 for none. Show is private
 * because it hides nothing itself; its callers do that first.
 */
#pragma once
// Sirens and light bars: at most one shown.

#include <vector>

#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Siren;

class DVS_Customizer_SirenManager final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_SirenManager)

 public:
  std::vector<Ptr<DVS_Customizer_Siren>> sirens;
  int sirenIndex = -1;

  void Initialize();
  void Upgrade(int index);
  void Restore();
  void HideAll();
  void ShowAll();
  void VisitFields(FieldVisitor& v) override;

 private:
  void Show(int index);
};

}  // namespace cw
