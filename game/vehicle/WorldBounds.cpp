/*
 * Watches the scene manager's vehicles on each fixed update and returns strays to the road.
 * FixedUpdate tests each position with Inside and hands a failing one to PutBack, which asks
 * NearestLanePose for a spot and heading and lets the scene manager do the move. The lanes must be
 * filled in for any recovery to happen.
 */
#include "game/vehicle/WorldBounds.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(WorldBounds);

void WorldBounds::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, boundsMin);
  CW_FIELD(v, boundsMax);
  CW_FIELD(v, floorY);
  CW_FIELD(v, placeHeight);
  CW_FIELD(v, lanes);
  CW_FIELD(v, recoveries);
}

// The edges count as inside. Height has only the floor as a limit, so a vehicle high in the air is
// still inside; boundsMin.y and boundsMax.y play no part.
bool WorldBounds::Inside(const Vector3& p) const {
  return p.y >= floorY && p.x >= boundsMin.x && p.x <= boundsMax.x && p.z >= boundsMin.z && p.z <= boundsMax.z;
}

// Projects the position onto each lane in x and z and keeps the closest result. For a lane from
// (0, 0, 0) to (0, 0, 100) and a position of (5, -30, 40), t is 4000 / 10000 = 0.4, the point is
// (0, 0, 40) and the squared distance is 25. Height is left out of the distance, but the point
// takes the lane's own height at t.
bool WorldBounds::NearestLanePose(const Vector3& position, Vector3& point, Quaternion& rotation) const {
  float best = std::numeric_limits<float>::infinity();
  const RoadLane* nearest = nullptr;
  for (const RoadLane& lane : lanes) {
    const Vector3 along = lane.to - lane.from;
    const float lengthSq = along.x * along.x + along.z * along.z;
    // A lane with no length across the ground would divide by zero below and has no heading.
    if (lengthSq <= 0.0f) continue;
    const float t = Mathf::Clamp01(((position.x - lane.from.x) * along.x + (position.z - lane.from.z) * along.z) / lengthSq);
    const Vector3 onLane = lane.from + along * t;
    const float dx = position.x - onLane.x, dz = position.z - onLane.z;
    const float distanceSq = dx * dx + dz * dz;
    // Strictly less, so the earlier lane in the list wins a tie.
    if (distanceSq < best) {
      best = distanceSq;
      point = onLane;
      nearest = &lane;
    }
  }
  if (!nearest) return false;
  const Vector3 along = nearest->to - nearest->from;
  // With x as the first argument, +z gives 0 degrees and +x gives 90. Pitch and roll stay zero
  // even on a sloping lane.
  rotation = Quaternion::Euler(0.0f, std::atan2(along.x, along.z) * Mathf::Rad2Deg, 0.0f);
  return true;
}

void WorldBounds::FixedUpdate() {
  DVS_SceneManager* manager = DVS_SceneManager::Existing();
  if (!manager) return;
  // By index: putting a vehicle back leaves the registry as it is, but stay safe if it grows.
  for (size_t i = 0; i < manager->allVehicles.size(); ++i) {
    DVS_CarControllerV4* vehicle = manager->allVehicles[i].get();
    if (!vehicle || !vehicle->isActiveAndEnabled()) continue;
    const cw::Rigidbody* body = vehicle->Rigidbody();
    const Vector3 position = body ? body->position() : vehicle->transform()->position();
    if (!Inside(position)) PutBack(*manager, *vehicle, position);
  }
}

void WorldBounds::PutBack(DVS_SceneManager& manager, DVS_CarControllerV4& vehicle, const Vector3& position) {
  Vector3 point;
  Quaternion rotation;
  // Without a usable lane the vehicle stays where it is, uncounted and unlogged, and is tried
  // again on the next fixed update.
  if (!NearestLanePose(position, point, rotation)) return;
  point.y += placeHeight;
  manager.Transport(&vehicle, point, rotation);
  ++recoveries;
  Debug::Log(Str("Vehicle '", vehicle.gameObject()->name(), "' left the world at (", position.x, ", ", position.y, ", ",
                 position.z, ") and was put back on the road at (", point.x, ", ", point.y, ", ", point.z, ")"));
}

}  // namespace cw
