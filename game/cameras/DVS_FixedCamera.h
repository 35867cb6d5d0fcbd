#pragma once
// The roadside camera of the FIXED view: it waits ahead on the road, looks back at the coming
// vehicle, zooms in as the vehicle draws away and jumps ahead again once it is past. The
// player camera hangs its rig here and switches the tracking on and off; the scene's one is
// reached through Instance(), which makes a bare one when the scene has none.

#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class DVS_CarControllerV4;

class DVS_FixedCamera final : public DVS_Singleton<DVS_FixedCamera> {
  CW_COMPONENT(DVS_FixedCamera)

 public:
  // ================================================================ settings
  float maxDistance = 50.0f;  // m: the jump ahead comes beyond this, and it is how far ahead it looks
  float minimumFOV = 20.0f;   // degrees, the field of view as the vehicle nears maxDistance
  float maximumFOV = 60.0f;   // degrees, the base field of view once the vehicle is a tenth of that away

  // ================================================================ state
  bool canTrackNow = false;  // set by the player camera while it hangs here

  // A new place ahead of the followed vehicle: at the first wall within maxDistance ahead
  // (a random -15..15 degrees off its heading), else 0.9 x maxDistance ahead; 0.5 to 2.5 m up,
  // looking back at the vehicle from 5 m nearer.
  void ChangePosition();

  void Awake() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // The vehicle the scene's player camera follows, or null.
  static DVS_CarControllerV4* TrackedVehicle();

  Vector3 targetPosition = Vector3::zero;  // the point looked at, ahead of the vehicle
  float currentDistance = 0.0f;             // m to the vehicle, this frame
};

}  // namespace cw
