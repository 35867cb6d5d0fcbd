#pragma once
// The target bay of a parking course: the player's coach entering it passes the run, once.

#include "engine/core/Component.h"

namespace cw {

class SuccessPlanPark final : public Component {
  CW_COMPONENT(SuccessPlanPark)

 public:
  bool Plan = false;  // the coach has reached the bay

  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
