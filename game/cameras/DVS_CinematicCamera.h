#pragma once
// The cinematic camera of the CINEMATIC view: it swings round to stand 10 m ahead of the
// followed vehicle facing it, lagging behind its turns. The player camera hangs its rig below
// the "Pivot" child (which the scene may offset or animate) and takes its field of view from
// targetFOV. The scene's one is reached through Instance(), which makes a bare one when the
// scene has none.

#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class DVS_CinematicCamera final : public DVS_Singleton<DVS_CinematicCamera> {
  CW_COMPONENT(DVS_CinematicCamera)

 public:
  static constexpr float kDistance = 10.0f;  // m from the vehicle
  static constexpr float kTurnRate = 3.0f;   // share of the turn closed each second

  // ================================================================ settings
  Ptr<GameObject> pivot;   // the rig's parent; a child "Pivot" is made when missing
  float targetFOV = 60.0f;  // degrees, read by the player camera every frame

  // Finds the child "Pivot" or makes it, at this camera's origin; done at start, or sooner
  // when the player camera asks for the pivot first.
  void EnsurePivot();

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:

  Vector3 targetPosition = Vector3::zero;
};

}  // namespace cw
