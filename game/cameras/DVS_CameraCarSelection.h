#pragma once
// An orbit camera for a vehicle-selection screen: it circles its target, turning on its own
// until a drag swings it, and turns on its own again a second after the last drag.

#include "game/vehicle/DVS_Core.h"

namespace cw {

struct PointerEventData;

class DVS_CameraCarSelection final : public DVS_Core {
  CW_COMPONENT(DVS_CameraCarSelection)

 public:
  static constexpr float kIdleSeconds = 1.0f;  // after a drag, before it turns on its own again
  static constexpr float kDragScale = 0.02f;   // of the speeds, per pixel of drag

  // ================================================================ settings
  Ptr<Transform> target;    // what is circled; nothing happens without it
  float distance = 10.0f;   // m from the target
  float xSpeed = 250.0f;    // its own turning is half this in degrees a second
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;  // degrees of pitch
  float yMaxLimit = 80.0f;

  void OrbitByDrag(const PointerEventData& pointer);

  void Start() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ClampPitch();
  void ApplyPose();

  float yaw = 0.0f;    // degrees, from the object's own turn at start
  float pitch = 0.0f;  // degrees
  bool autoRotate = true;
  float idleTimer = 0.0f;  // seconds since the last drag, counted up to kIdleSeconds
};

}  // namespace cw
