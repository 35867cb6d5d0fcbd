#pragma once
// Hands the scene's player coach to the scene manager when the scene starts. The city scenes
// hold several coaches (the player's and the parked ones of the depot), so the manager does
// not take the last one announced; this names the one the player drives, and the camera
// follows it.

#include "engine/core/Component.h"

namespace cw {

class DVS_CarControllerV4;

class CityPlayerStart final : public Component {
  CW_COMPONENT(CityPlayerStart)

 public:
  Ptr<DVS_CarControllerV4> playerVehicle;

  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
