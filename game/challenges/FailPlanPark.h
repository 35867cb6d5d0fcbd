#pragma once
// An obstacle of a parking course: the player's coach bumping into it fails the run, once.

#include "engine/core/Component.h"

namespace cw {

class FailPlanPark final : public Component {
  CW_COMPONENT(FailPlanPark)

 public:
  bool Plan = false;  // this obstacle has been touched

  void OnCollisionEnter(const Collision& collision) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
