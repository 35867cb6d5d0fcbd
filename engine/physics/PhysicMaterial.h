#pragma once
// A physics material: friction and bounce of a collider's surface. Shared by reference and
// compared by identity (ground tables look colliders up by their material).

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"

namespace cw {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };
constexpr std::array<std::string_view, 4> kPhysicMaterialCombineNames = {"Average", "Minimum", "Multiply", "Maximum"};
constexpr std::span<const std::string_view> EnumNames(PhysicMaterialCombine) { return kPhysicMaterialCombineNames; }

class PhysicMaterial final : public ScriptableObject {
 public:
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  std::string_view className() const override { return "PhysicMaterial"; }
  void VisitFields(FieldVisitor& v) override {
    CW_FIELD(v, dynamicFriction);
    CW_FIELD(v, staticFriction);
    CW_FIELD(v, bounciness);
    CW_FIELD(v, frictionCombine);
    CW_FIELD(v, bounceCombine);
  }
};

}  // namespace cw
