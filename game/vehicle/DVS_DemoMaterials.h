#pragma once
// Materials of the demo vehicles and the car-body shader names ("DVS Assets/DVS_DemoMaterials").
// Carried for the authoring tools; nothing reads it while the game runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace cw {

class DVS_DemoMaterials final : public ScriptableObject {
 public:
  static constexpr std::string_view kPath = "DVS Assets/DVS_DemoMaterials";
  static inline Ptr<DVS_DemoMaterials> instance;
  static DVS_DemoMaterials* Instance();

  // Materials are assets of the renderer; kept as plain asset handles until it has a Material.
  std::vector<Ptr<Object>> demoMaterials;
  std::vector<Ptr<Object>> demoVehicleMaterials;
  std::string builtInShaderNameForCarBody = "DVS Car Body Shader";
  std::string urpShaderNameForCarBody = "DVS Car Body Shader URP";

  void VisitFields(FieldVisitor& v) override;
  std::string_view className() const override { return "DVS_DemoMaterials"; }
};

}  // namespace cw
