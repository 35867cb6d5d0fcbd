#pragma once
// Takes the first map overlay and this marker away when the player passes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class HideSample final : public Component {
  CW_COMPONENT(HideSample)

 public:
  bool Ar = false;  // done

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
