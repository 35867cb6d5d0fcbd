/*
 * Keeps the orbit as two angles and rebuilds the camera's whole pose from them around the target.
 * Start seeds the angles from the object's own rotation, the late update turns the yaw by time,
 * and a drag turns both by pixels. Either way the pitch is clamped before the camera is placed. A
 * drag also stops the automatic turning and restarts the idle count that brings it back.
 */
#include "game/cameras/DVS_CameraCarSelection.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEvents.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CameraCarSelection);

void DVS_CameraCarSelection::Start() {
  const Vector3 angles = transform()->eulerAngles();
  yaw = angles.y;
  // Signed, so a camera turned up a little starts a little up, not at 350 degrees clamped down.
  pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
}

void DVS_CameraCarSelection::ClampPitch() {
  // Folds back a single turn before the limits apply: 370 becomes 10, while 350 is left alone and
  // cut to the default limit of 80.
  if (pitch < -360.0f) pitch += 360.0f;
  if (pitch > 360.0f) pitch -= 360.0f;
  pitch = Mathf::Clamp(pitch, yMinLimit, yMaxLimit);
}

void DVS_CameraCarSelection::ApplyPose() {
  const Quaternion rotation = Quaternion::Euler(pitch, yaw, 0.0f);
  transform()->SetPositionAndRotation(target->position() + rotation * Vector3(0.0f, 0.0f, -distance), rotation);
}

void DVS_CameraCarSelection::LateUpdate() {
  if (!target) return;
  const float dt = Time::deltaTime();
  if (autoRotate) yaw += xSpeed * 0.5f * dt;
  ClampPitch();
  ApplyPose();
  if (idleTimer <= kIdleSeconds) idleTimer += dt;
  if (idleTimer >= kIdleSeconds) autoRotate = true;
}

void DVS_CameraCarSelection::OrbitByDrag(const PointerEventData& pointer) {
  if (!target) return;
  // With the defaults, ten pixels across turn the orbit by 10 x 250 x 0.02 = 50 degrees.
  yaw += pointer.delta.x * xSpeed * kDragScale;
  pitch -= pointer.delta.y * ySpeed * kDragScale;
  ClampPitch();
  ApplyPose();
  autoRotate = false;
  idleTimer = 0.0f;
}

void DVS_CameraCarSelection::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, target);
  CW_FIELD(v, distance);
  CW_FIELD(v, xSpeed);
  CW_FIELD(v, ySpeed);
  CW_FIELD(v, yMinLimit);
  CW_FIELD(v, yMaxLimit);
  CW_FIELD(v, yaw);
  CW_FIELD(v, pitch);
  CW_FIELD(v, autoRotate);
  CW_FIELD(v, idleTimer);
}

}  // namespace cw
