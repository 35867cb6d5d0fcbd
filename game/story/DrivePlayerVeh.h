#pragma once
// Level 0: the walking player reaches the small car; the next objective shows.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class DrivePlayerVeh final : public Component {
  CW_COMPONENT(DrivePlayerVeh)

 public:
  bool Veh = false;     // done
  Ptr<GameObject> Des;  // the next objective

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
