#pragma once
// The garage's chosen mark: shown while the coach on show is the stored choice
// ("CityCoach_Profile"; one not owned counts as coach 0), on the garage bar of the same object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class CityGarageBar;

class ChosenCoachMark final : public Component {
  CW_COMPONENT(ChosenCoachMark)

 public:
  Ptr<GameObject> mark;

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  mutable Ptr<CityGarageBar> garage_;
};

}  // namespace cw
