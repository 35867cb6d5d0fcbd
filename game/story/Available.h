#pragma once
// Shows a role object when the player passes; in level 3 it also stops the level clock.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class Available final : public Component {
  CW_COMPONENT(Available)

 public:
  bool Adv = false;         // done
  Ptr<GameObject> TheRole;  // the object shown

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
