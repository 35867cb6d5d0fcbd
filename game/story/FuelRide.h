#pragma once
// The fuel bay: the coach is snapped to the pumps and held, and the fueling screen opens.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class FuelRide final : public Component {
  CW_COMPONENT(FuelRide)

 public:
  bool Point = false;          // done
  Ptr<GameObject> PosManager;  // the bay's pose

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
