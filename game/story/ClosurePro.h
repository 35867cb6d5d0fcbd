#pragma once
// The volume at a drop-off point that leaving passengers walk into. Each one disappears; the
// one that completes the level's count closes the level (it passes 3.5 s later).

#include "engine/core/Component.h"

namespace cw {

class ClosurePro final : public Component {
  CW_COMPONENT(ClosurePro)

 public:
  int EntryNo = 0;  // passengers counted so far

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
