#pragma once
// A story vehicle's camera (the coaches' `City_Camera_Part`, the small car's `CityCam`): shown,
// it hands its vehicle to the scene manager as the player's, so the chase camera follows it
// and the driver's input reaches it. The vehicles stand parked and unheld by input until then.

#include "engine/core/Component.h"

namespace cw {

class DVS_CarControllerV4;

class StoryViewCamera final : public Component {
  CW_COMPONENT(StoryViewCamera)

 public:
  Ptr<DVS_CarControllerV4> vehicle;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
