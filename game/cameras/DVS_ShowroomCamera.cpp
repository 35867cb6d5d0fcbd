/*
 * Gathers drags and elapsed time into two orbit angles and derives the camera's pose from them
 * late in the frame. A drag changes only the angles; the clamp and the move wait for the next late
 * update, so the pitch can lie outside its limits until then.
 */
#include "game/cameras/DVS_ShowroomCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEvents.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_ShowroomCamera);

void DVS_ShowroomCamera::OrbitByDrag(const PointerEventData& pointer) {
  // With the defaults, ten pixels turn the orbit by 10 x 10 x 0.02 = 2 degrees.
  orbitX += pointer.delta.x * dragSpeed * kDragScale;
  orbitY -= pointer.delta.y * dragSpeed * kDragScale;
}

void DVS_ShowroomCamera::LateUpdate() {
  if (!target) return;
  if (orbitingNow) orbitX += Time::deltaTime() * orbitSpeed;
  if (orbitY < -360.0f) orbitY += 360.0f;
  if (orbitY > 360.0f) orbitY -= 360.0f;
  orbitY = Mathf::Clamp(orbitY, minY, maxY);

  const Quaternion rotation = Quaternion::Euler(orbitY, orbitX, 0.0f);
  const Vector3 position = target->position() + rotation * Vector3(0.0f, 0.0f, -distance);
  Transform* self = transform();
  if (smooth) {
    const float dt = Time::unscaledDeltaTime();
    self->SetRotation(Quaternion::Slerp(self->rotation(), rotation, kSmoothing * dt));
    // A 0.02 s frame closes a fifth of the gap; the clamp keeps a frame longer than 0.1 s from
    // carrying the camera past its place.
    self->SetPosition(self->position() + (position - self->position()) * Mathf::Clamp01(kSmoothing * dt));
  } else {
    self->SetPositionAndRotation(position, rotation);
  }
}

void DVS_ShowroomCamera::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, target);
  CW_FIELD(v, distance);
  CW_FIELD(v, orbitingNow);
  CW_FIELD(v, orbitSpeed);
  CW_FIELD(v, smooth);
  CW_FIELD(v, minY);
  CW_FIELD(v, maxY);
  CW_FIELD(v, dragSpeed);
  CW_FIELD(v, orbitX);
  CW_FIELD(v, orbitY);
}

}  // namespace cw
