#pragma once
// Neon underglow: one of `neons` under the vehicle, or none.

#include <vector>

#include "engine/render/Material.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Neon;

class DVS_Customizer_NeonManager final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_NeonManager)

 public:
  int index = -1;
  std::vector<Ptr<Material>> neons;
  Ptr<Material> neon_Null;

  // The neon below the manager; a "Neon" child carrying one is made when there is none.
  DVS_Customizer_Neon* Neon();
  void Initialize();
  void Upgrade(Material* material);
  void Restore();
  void HideAll();
  void ShowAll();
  void VisitFields(FieldVisitor& v) override;

 private:
  struct State {
    Ptr<DVS_Customizer_Neon> neon;
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

}  // namespace cw
