/*
 * Watches the followed vehicle from a place beside or ahead of it and picks a new place once the
 * vehicle is farther off than maxDistance. The late update measures the distance, passes a field
 * of view to the player camera, drifts, turns to the vehicle and only then tests for the jump.
 * Both the tracking and the jump do nothing unless canTrackNow is set and a vehicle is followed.
 */
#include "game/cameras/DVS_FixedCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/cameras/DVS_Camera.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_FixedCamera);

namespace {
constexpr float kCloseFieldOfView = 70.0f;  // degrees, the base while the vehicle is near
constexpr float kLookAheadSeconds = 0.05f;   // the looked-at point leads the vehicle by speed x this
constexpr float kRayHeight = 3.0f;           // m above the vehicle the ray ahead starts
constexpr float kLookBackStep = 5.0f;        // m towards the vehicle after placing
}  // namespace

void DVS_FixedCamera::Awake() { Announce(this); }

DVS_CarControllerV4* DVS_FixedCamera::TrackedVehicle() {
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  const DVS_Camera* rig = manager ? manager->activePlayerCamera.get() : nullptr;
  return rig ? rig->cameraTarget.playerVehicle.get() : nullptr;
}

void DVS_FixedCamera::LateUpdate() {
  if (!canTrackNow) return;
  DVS_CarControllerV4* vehicle = TrackedVehicle();
  if (!vehicle) return;
  // Needs no null checks: the vehicle was just reached through this same manager and camera.
  DVS_Camera* rig = DVS_SceneManager::Existing()->activePlayerCamera.get();
  Transform* self = transform();
  const Transform* car = vehicle->transform();

  currentDistance = Vector3::Distance(self->position(), car->position());
  const float base = currentDistance > maxDistance / 10.0f ? maximumFOV : kCloseFieldOfView;
  // With the defaults, 20 m gives 60 + (20 - 60) x 0.6 = 36 degrees. The factor 1.5 makes the zoom
  // reach minimumFOV at two thirds of maxDistance, about 33 m, well before the jump.
  rig->SetTargetFieldOfView(base + (minimumFOV - base) * Mathf::Clamp01(1.5f * currentDistance / maxDistance));

  const float speed = vehicle->speed;
  // At a speed of 100 the camera looks 5 m ahead of the vehicle, at standstill right at it.
  targetPosition = car->position() + car->forward() * (speed * kLookAheadSeconds);
  // A slow drift against the vehicle's travel; the vector is taken in the camera's own axes.
  self->Translate(-car->forward() * speed / 50.0f * Time::deltaTime(), Space::Self);
  self->LookAt(targetPosition);
  if (currentDistance > maxDistance) ChangePosition();
}

void DVS_FixedCamera::ChangePosition() {
  if (!canTrackNow) return;
  DVS_CarControllerV4* vehicle = TrackedVehicle();
  if (!vehicle) return;
  Transform* self = transform();
  const Transform* car = vehicle->transform();

  const float angle = Random::Range(-15.0f, 15.0f);
  const Vector3 ahead = Quaternion::AngleAxis(angle, car->up()) * car->forward();
  RaycastHit hit;
  const bool wall = Physics::Raycast(car->position() + Vector3::up * kRayHeight, ahead, hit, maxDistance, ~0u,
                                     QueryTriggerInteraction::Ignore) &&
                    hit.collider && !hit.collider->isTrigger && !hit.collider->transform()->IsChildOf(car);
  // A hit on the vehicle's own parts does not count as a wall and takes the open-road branch.
  if (wall) {
    self->SetPosition(hit.point + Vector3::up * Random::Range(0.5f, 2.5f));
  } else {
    self->SetPosition(car->position() + Vector3::up * Random::Range(0.5f, 2.5f));
    // Turning before the move matters, as the move runs along the camera's own forward axis. The
    // turn gives the same heading as the ray, and the default move is 45 m.
    self->SetRotation(car->rotation() * Quaternion::AngleAxis(angle, Vector3::up));
    self->Translate(Vector3::forward * (0.9f * maxDistance), Space::Self);
  }
  self->LookAt(car->position());
  // Comes after LookAt, so forward points at the vehicle: this draws the camera off the wall it
  // was put on, or from about 45 m to 40 m on open road.
  self->Translate(Vector3::forward * kLookBackStep, Space::Self);
}

void DVS_FixedCamera::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, targetPosition);
  CW_FIELD(v, maxDistance);
  CW_FIELD(v, currentDistance);
  CW_FIELD(v, minimumFOV);
  CW_FIELD(v, maximumFOV);
  CW_FIELD(v, canTrackNow);
}

}  // namespace cw
