#pragma once
// Level 0: the car reaches its parking place.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class ParkCar final : public Component {
  CW_COMPONENT(ParkCar)

 public:
  bool PrK = false;  // done

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
