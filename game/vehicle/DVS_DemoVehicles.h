#pragma once
// The demo vehicle templates the example spawners offer ("DVS Assets/DVS_DemoVehicles").

#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace cw {

class DVS_CarControllerV4;

class DVS_DemoVehicles final : public ScriptableObject {
 public:
  static constexpr std::string_view kPath = "DVS Assets/DVS_DemoVehicles";
  static inline Ptr<DVS_DemoVehicles> instance;
  static DVS_DemoVehicles* Instance();

  std::vector<Ptr<DVS_CarControllerV4>> vehicles;

  void VisitFields(FieldVisitor& v) override;
  std::string_view className() const override { return "DVS_DemoVehicles"; }
};

}  // namespace cw
