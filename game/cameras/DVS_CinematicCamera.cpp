/*
 * Swings the camera round to look at the front of the followed vehicle. The update reaches the
 * vehicle through the scene manager's active player camera and leaves the pose alone while any
 * link of that chain is missing. It eases the rotation first and derives the position from the new
 * forward axis, so the vehicle is straight ahead at kDistance even in mid-swing.
 */
#include "game/cameras/DVS_CinematicCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cameras/DVS_Camera.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CinematicCamera);

void DVS_CinematicCamera::Awake() { Announce(this); }

void DVS_CinematicCamera::EnsurePivot() {
  if (pivot) return;
  if (Transform* found = transform()->Find("Pivot")) {
    pivot = found->gameObject();
    return;
  }
  pivot = GameObject::Create("Pivot", transform());
  pivot->transform()->SetLocalPosition(Vector3::zero);
  pivot->transform()->SetLocalRotation(Quaternion::identity);
}

void DVS_CinematicCamera::Start() { EnsurePivot(); }

void DVS_CinematicCamera::Update() {
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  const DVS_Camera* rig = manager ? manager->activePlayerCamera.get() : nullptr;
  const DVS_CarControllerV4* vehicle = rig ? rig->cameraTarget.playerVehicle.get() : nullptr;
  if (!vehicle) return;
  Transform* self = transform();
  const Transform* car = vehicle->transform();
  const Vector3 own = self->eulerAngles();
  // Takes only the yaw from the vehicle: a heading of 30 degrees asks for 210, while pitch and
  // roll are the camera's own.
  const Quaternion facing = Quaternion::Euler(own.x, car->eulerAngles().y + 180.0f, own.z);
  self->SetRotation(Quaternion::Slerp(self->rotation(), facing, kTurnRate * Time::deltaTime()));
  targetPosition = car->position() - self->forward() * kDistance;
  self->SetPosition(targetPosition);
}

void DVS_CinematicCamera::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, pivot);
  CW_FIELD(v, targetPosition);
  CW_FIELD(v, targetFOV);
}

}  // namespace cw
