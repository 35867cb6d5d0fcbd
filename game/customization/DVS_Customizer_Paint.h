#pragma once
// One painter of a vehicle: recolours the vehicle's own instances of `paintMaterial`, never
// the shared material (other vehicles and the authored colour keep it).

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class MeshRenderer;

class DVS_Customizer_Paint final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_Paint)

 public:
  Ptr<Material> paintMaterial;  // the body material this painter recolours
  std::string id = "_Color";    // its colour property

  void Paint(const Color& color);
  void OnValidate() { id = "_Color"; }
  void VisitFields(FieldVisitor& v) override;

 private:
  // The vehicle's renderers that drew paintMaterial, each now with its own instance of it.
  struct Instances {
    std::vector<Ptr<MeshRenderer>> renderers;
    std::vector<std::unique_ptr<Material>> materials;
    Instances() = default;
    Instances(const Instances&) {}
    Instances& operator=(const Instances&) { return *this; }
  };
  Instances instances;
};

}  // namespace cw
