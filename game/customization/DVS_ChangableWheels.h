#pragma once
// The rim sets every customizable vehicle can change to ("DVS Assets/DVS_ChangableWheels"):
// each entry's `wheel` is a template of a wheel model.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace cw {

class DVS_ChangableWheels final : public ScriptableObject {
 public:
  static constexpr std::string_view kPath = "DVS Assets/DVS_ChangableWheels";
  static inline Ptr<DVS_ChangableWheels> instance;
  static DVS_ChangableWheels* Instance();

  struct ChangableWheels {
    Ptr<GameObject> wheel;
    void VisitFields(FieldVisitor& v);
  };
  std::vector<ChangableWheels> wheels;

  std::string_view className() const override { return "DVS_ChangableWheels"; }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
