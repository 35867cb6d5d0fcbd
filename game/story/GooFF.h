#pragma once
// A delayed instruction: every time its object is enabled, the instruction shows 0.5 s later.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class GooFF final : public Component {
  CW_COMPONENT(GooFF)

 public:
  Ptr<GameObject> TheInstructions;

  void Done();
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
