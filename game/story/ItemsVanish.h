#pragma once
// The volume inside the coach that boarding passengers walk into. Each one disappears; the
// one that completes the level's count moves the objective to the destination and asks for
// the doors to close.

#include "engine/core/Component.h"

namespace cw {

class ItemsVanish final : public Component {
  CW_COMPONENT(ItemsVanish)

 public:
  int EntryNo = 0;  // passengers counted so far

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
