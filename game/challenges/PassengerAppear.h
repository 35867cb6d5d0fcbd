#pragma once
// On the approach to a station: the coach passing shows `TheRole` (a passenger waving it
// down) and stops the countdown.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class PassengerAppear final : public Component {
  CW_COMPONENT(PassengerAppear)

 public:
  bool Adv = false;  // done
  Ptr<GameObject> TheRole;

  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
