#pragma once
// An orbit camera for showing a vehicle in a menu (the customization screen over the garage's
// turntable): it circles its target at a fixed distance, turning slowly on its own while
// orbitingNow is set, and a drag on the screen (DVS_UI_ShowroomCameraDrag) swings it round and
// up or down. Its easing runs on unscaled time, so it moves smoothly while the game is paused.

#include "engine/math/Quaternion.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

struct PointerEventData;

class DVS_ShowroomCamera final : public DVS_Core {
  CW_COMPONENT(DVS_ShowroomCamera)

 public:
  static constexpr float kSmoothing = 10.0f;  // share of the way closed each real second
  static constexpr float kDragScale = 0.02f;  // degrees per pixel of drag per unit of dragSpeed

  // ================================================================ settings
  Ptr<Transform> target;   // what is circled; nothing happens without it
  float distance = 8.0f;   // m from the target
  bool orbitingNow = true;  // turn on its own
  float orbitSpeed = 5.0f;  // degrees a second of its own turning (scaled time)
  bool smooth = true;       // ease towards the orbit pose rather than jump
  float minY = 5.0f;        // degrees, the lowest the camera looks down from
  float maxY = 35.0f;       // degrees, the highest
  float dragSpeed = 10.0f;

  // ================================================================ state
  float orbitX = 0.0f;  // degrees round the target (yaw)
  float orbitY = 0.0f;  // degrees above it (pitch)

  void ToggleAutoRotation(bool state) { orbitingNow = state; }
  // Swings the orbit by a drag's movement; the end of a drag does nothing.
  void OrbitByDrag(const PointerEventData& pointer);

  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
