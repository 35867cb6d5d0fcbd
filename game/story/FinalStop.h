#pragma once
// The race's final stop: the first to arrive decides. The player passes the level, an AI car fails it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class FinalStop final : public Component {
  CW_COMPONENT(FinalStop)

 public:
  bool Final = false;  // done: one flag for both, so only the first arrival counts

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
