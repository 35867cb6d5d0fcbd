#pragma once
// Hands its FOV (which the scene may animate) to the cinematic camera above it every frame.

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_CinematicCamera;

class DVS_FOVForCinematicCamera final : public DVS_Core {
  CW_COMPONENT(DVS_FOVForCinematicCamera)

 public:
  float FOV = 30.0f;  // degrees

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Ptr<DVS_CinematicCamera> cinematicCamera;  // among the ancestors
};

}  // namespace cw
