#pragma once
// What the customizer's managers and parts share: the customizer above them, found among
// the parents on first use (inactive ones included) and cached.

#include "game/customization/DVS_Customizer.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class CustomizerManagerBase : public DVS_Core {
 public:
  CustomizerManagerBase() = default;
  CustomizerManagerBase(const CustomizerManagerBase& other) : DVS_Core(other) {}

  DVS_Customizer* Customizer() {
    if (DVS_Customizer* cached = customizerCache.get()) return cached;
    customizerCache = GetComponentInParent<DVS_Customizer>(true);
    return customizerCache.get();
  }
  // The customizer's loadout; null without a customizer.
  DVS_Customizer_Loadout* Loadout() {
    DVS_Customizer* customizer = Customizer();
    return customizer ? &customizer->GetLoadout() : nullptr;
  }
  GameObject* VehicleObject() {
    DVS_Customizer* customizer = Customizer();
    return customizer ? customizer->VehicleObject() : nullptr;
  }

 protected:
  void Commit() {
    if (DVS_Customizer* customizer = Customizer()) customizer->Commit(this);
  }

 private:
  Ptr<DVS_Customizer> customizerCache;
};

}  // namespace cw
