/*
 * Turns a destination into a steering velocity along the active mesh. SetDestination has Plan find
 * a polygon corridor, and UpdateCorners then moves that corridor along with the agent and
 * straightens it into a few corners. The steering target, desired velocity and remaining distance
 * each call UpdateCorners first and read the corners it left in `path`, so the work is done once
 * for a given step and position. Nothing here moves the agent by itself: the caller applies the
 * velocity, through Move or its own means, and the next update picks up the new position.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace cw {

CW_REGISTER_COMPONENT(NavMeshAgent);

namespace {

constexpr int kMaxCorridorPolys = 512;
// A corridor whose position drifted this far from the agent (pushed, turned round) is planned again.
constexpr float kOffCorridor = 4.0f;
// Corners nearer than this are passed.
constexpr float kCornerReached = 0.5f;

// Height is ignored, so a point straight above another is at distance zero.
float FlatDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

Vector3 FlatDirection(const Vector3& from, const Vector3& to) {
  Vector3 d(to.x - from.x, 0.0f, to.z - from.z);
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  // Points closer than 0.1 mm give zero rather than a division by almost nothing.
  return length > 1e-4f ? d * (1.0f / length) : Vector3::zero;
}

// Whether the straight way from `from` (on polygon `start`) to `to` stays on the mesh.
bool Visible(const NavMesh& mesh, dtPolyRef start, const float* from, const Vector3& to) {
  if (!start) return false;
  float t = 0.0f;
  float normal[3];
  dtPolyRef polys[32];
  int count = 0;
  if (dtStatusFailed(mesh.query()->raycast(start, from, &to.x, &mesh.filter(), &t, normal, polys, &count, 32)))
    return false;
  // Detour leaves t at a huge value when the ray meets no wall, and below 1 when it stops short.
  return t >= 1.0f;
}

}  // namespace

NavMeshAgent::Path::Path() = default;
NavMeshAgent::Path::~Path() = default;
// The corridor has a single owner, so a copy starts with none; its default plannedAt is far in the
// past, which makes SetDestination plan afresh.
NavMeshAgent::Path::Path(const Path&) {}
NavMeshAgent::Path& NavMeshAgent::Path::operator=(const Path&) { return *this; }

// The corridor is not visited: hasPath set from here without one yields no corners until
// SetDestination plans.
void NavMeshAgent::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, radius);
  CW_FIELD(v, speed);
  CW_FIELD(v, angularSpeed);
  CW_FIELD(v, acceleration);
  CW_FIELD(v, height);
  CW_FIELD(v, avoidancePriority);
  CW_FIELD(v, updatePosition);
  CW_FIELD(v, keepToLanes);
  CW_FIELD(v, cornerReach);
  CW_FIELD(v, sampleReach);
  CW_FIELD(v, replanInterval);
  CW_FIELD(v, destination);
  CW_FIELD(v, hasPath);
  CW_FIELD(v, pathComplete);
}

Vector3 NavMeshAgent::position() const { return transform()->position(); }

bool NavMeshAgent::isOnNavMesh() const {
  // This step's corridor already says how far off the mesh the agent stands.
  if (hasPath && path.updatedAt == Time::fixedTime() && path.updatedFrom == position() &&
      path.mesh == NavMesh::active()) {
    return path.offCorridor <= sampleReach;
  }
  std::shared_ptr<NavMesh> mesh = NavMesh::active();
  Vector3 onMesh;
  return mesh && mesh->SamplePosition(position(), sampleReach, onMesh);
}

void NavMeshAgent::Move(const Vector3& offset) {
  if (updatePosition) transform()->SetPosition(transform()->position() + offset);
}

// Clearing updatedAt and the mesh drops the cached corners and this agent's hold on the mesh; the
// corridor object stays for the next Plan to reuse.
void NavMeshAgent::ResetPath() {
  hasPath = false;
  pathComplete = false;
  path.cornerCount = 0;
  path.updatedAt = -1.0e9f;
  path.mesh.reset();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // Distance is measured from the target last planned for, so small moves add up: a target
  // creeping 0.4 m a call is kept at 0.4 and 0.8 m and replanned at 1.2 m. The corridor's age is
  // checked only here.
  const bool fresh = hasPath && path.mesh == NavMesh::active() && FlatDistance(target, destination) < 1.0f &&
                     Time::time() - path.plannedAt < replanInterval;
  if (fresh) return true;
  return Plan(target);
}

// Member state describing the path changes only after the last failure return, so a failed plan
// leaves the old path usable.
bool NavMeshAgent::Plan(const Vector3& target) {
  std::shared_ptr<NavMesh> mesh = NavMesh::active();
  if (!mesh || !mesh->query()) return false;
  dtNavMeshQuery* query = mesh->query();
  const dtQueryFilter* filter = &mesh->filter();
  const float extents[3] = {sampleReach, sampleReach * 2.0f, sampleReach};
  const Vector3 from = position();
  dtPolyRef start = 0, end = 0;
  float startPoint[3], endPoint[3];
  query->findNearestPoly(&from.x, extents, filter, &start, startPoint);
  query->findNearestPoly(&target.x, extents, filter, &end, endPoint);
  if (!start || !end) return false;
  if (!path.corridor) {
    path.corridor = std::make_unique<dtPathCorridor>();
    path.corridor->init(kMaxCorridorPolys);
  }
  dtPolyRef polys[kMaxCorridorPolys];
  int count = 0;
  if (dtStatusFailed(query->findPath(start, end, startPoint, endPoint, filter, polys, &count, kMaxCorridorPolys)) ||
      count == 0) {
    return false;
  }
  float goal[3] = {endPoint[0], endPoint[1], endPoint[2]};
  // findPath also succeeds when it cannot get to the end polygon, giving a partial path; the goal
  // is then pulled onto that path's last polygon, as the corridor's target must lie there.
  pathComplete = polys[count - 1] == end;
  if (!pathComplete) query->closestPointOnPoly(polys[count - 1], endPoint, goal, nullptr);
  path.corridor->reset(start, startPoint);
  path.corridor->setCorridor(goal, polys, count);
  path.mesh = mesh;
  path.plannedAt = static_cast<float>(Time::time());
  // Forces the next UpdateCorners to run even within the same step, since the cached corners
  // belong to the previous corridor.
  path.updatedAt = -1.0e9f;
  destination = target;
  hasPath = true;
  return true;
}

bool NavMeshAgent::UpdateCorners() {
  // Once a step: the desired velocity, the steering target and the distance left share it.
  const Vector3 at = position();
  if (path.updatedAt == Time::fixedTime() && path.updatedFrom == at && path.mesh == NavMesh::active() && hasPath) {
    return path.cornerCount > 0;
  }
  path.updatedAt = Time::fixedTime();
  path.updatedFrom = at;
  path.cornerCount = 0;
  if (!hasPath || !path.corridor || path.mesh != NavMesh::active()) {
    // When the active mesh has been replaced the path is given up, not replanned: the caller has
    // to set the destination again.
    hasPath = hasPath && path.mesh == NavMesh::active();
    return false;
  }
  NavMesh& mesh = *path.mesh;
  dtNavMeshQuery* query = mesh.query();
  const dtQueryFilter* filter = &mesh.filter();
  // The corridor position slides along the mesh and stops at its edges, so it can lag behind an
  // agent pushed off the surface; offCorridor is that gap.
  path.corridor->movePosition(&at.x, query, filter);
  const float* onCorridor = path.corridor->getPos();
  path.offCorridor = FlatDistance(at, Vector3(onCorridor[0], onCorridor[1], onCorridor[2]));
  if (path.offCorridor > kOffCorridor) {
    // Left cleared if Plan fails, so the next call tries again instead of returning the cached
    // result. Plan clears it too, hence the second assignment after it succeeds.
    path.updatedAt = -1.0e9f;
    if (!Plan(destination)) return false;
    path.updatedAt = Time::fixedTime();
    path.corridor->movePosition(&at.x, query, filter);
    // onCorridor still holds good here: it points into the corridor object, which Plan resets but
    // does not replace.
    path.offCorridor = FlatDistance(at, Vector3(onCorridor[0], onCorridor[1], onCorridor[2]));
  }
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  const int count = path.corridor->findCorners(verts, flags, refs, kMaxCorners, query, filter);
  for (int i = 0; i < count; ++i) path.corners[i] = Vector3(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
  path.cornerCount = count;
  // Keep to the lanes: the next corner moves onto the lane the path runs along (at a turn,
  // onto the crossing of the lanes in and out), where the mesh still holds it. The last
  // corner, the destination itself, stays. A corner within cornerReach counts as passed
  // (the one after it is steered for), so a vehicle begins its turn in time.
  int first = 0;
  while (first < path.cornerCount) {
    if (keepToLanes && first + 1 < path.cornerCount && !mesh.lanes.empty()) {
      Vector3 moved;
      // The previous corner has already been moved onto its lane by an earlier turn of the loop,
      // so the leg is measured from where the agent will really come from.
      const Vector3& before = first == 0 ? at : path.corners[first - 1];
      if (mesh.KeepToLanes(before, path.corners[first], &path.corners[first + 1], moved)) {
        const float reach[3] = {0.5f, 2.0f, 0.5f};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&moved.x, reach, filter, &ref, nearest);
        // The search box reaches further than the test: a lane point 0.4 m outside the mesh is
        // found but refused, and the corner stays where Detour put it.
        if (ref && FlatDistance(moved, Vector3(nearest[0], nearest[1], nearest[2])) < 0.25f)
          path.corners[first] = moved;
      }
    }
    // The final corner is never passed, so the agent keeps steering for it.
    if (first + 1 >= path.cornerCount || FlatDistance(at, path.corners[first]) >= std::max(cornerReach, kCornerReached))
      break;
    // Early only where the way to the next corner is clear: not over the kerb the corner
    // leads round.
    if (FlatDistance(at, path.corners[first]) >= kCornerReached &&
        !Visible(mesh, path.corridor->getFirstPoly(), onCorridor, path.corners[first + 1]))
      break;
    ++first;
  }
  if (first > 0) {
    // Shifts the passed corners out so that corners[0] is the one to steer for: with four corners
    // and first at 1, entries 1 to 3 become 0 to 2.
    for (int i = first; i < path.cornerCount; ++i) path.corners[i - first] = path.corners[i];
    path.cornerCount -= first;
  }
  return path.cornerCount > 0;
}

Vector3 NavMeshAgent::steeringTarget() {
  if (!UpdateCorners()) return position();
  return path.corners[0];
}

Vector3 NavMeshAgent::desiredVelocity() {
  if (!UpdateCorners()) return Vector3::zero;
  const Vector3 at = position();
  const Vector3 corner = path.corners[0];
  if (path.cornerCount == 1 && FlatDistance(at, corner) < 0.1f) return Vector3::zero;
  // Full speed right up to the last corner, with no slowing down: a corner 3 m along x and 4 m
  // along z at speed 3.5 gives (2.1, 0, 2.8).
  return FlatDirection(at, corner) * speed;
}

float NavMeshAgent::remainingDistance() {
  if (!UpdateCorners()) return std::numeric_limits<float>::infinity();
  // Starts from the agent itself, not its place on the corridor, and adds flat lengths, so climbs
  // do not count.
  float total = FlatDistance(position(), path.corners[0]);
  for (int i = 1; i < path.cornerCount; ++i) total += FlatDistance(path.corners[i - 1], path.corners[i]);
  return total;
}

}  // namespace cw
