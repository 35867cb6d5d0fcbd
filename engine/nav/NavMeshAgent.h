#pragma once
// A path-finding agent on the active navigation mesh. It plans a corridor of polygons to its
// destination and, as it moves, gives the velocity toward the next corner of the straightened
// path (`desiredVelocity`); whoever carries it (a vehicle's driver) decides how to follow it.
// Where the mesh knows its roads' lanes, the corners move onto the lane going the path's way,
// so that on a two-lane road it keeps to its own lane rather than cutting across the other.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class dtPathCorridor;

namespace cw {

class NavMesh;

class NavMeshAgent final : public Component {
  CW_COMPONENT(NavMeshAgent)

 public:
  // ---- settings
  float radius = 0.5f;          // metres (the mesh itself is eroded for the size it was built for)
  float speed = 3.5f;           // m/s: the length of desiredVelocity
  float angularSpeed = 120.0f;  // degrees a second (kept for those who turn the agent themselves)
  float acceleration = 8.0f;    // m/s² (likewise)
  float height = 2.0f;          // metres
  int avoidancePriority = 50;   // 0 most important .. 99 least
  bool updatePosition = true;   // Move moves the transform
  bool keepToLanes = true;      // corners move onto the mesh's lanes (NavMesh::lanes), where it has them
  float cornerReach = 0.5f;     // metres: a corner this near is passed and the next one steered for
  float sampleReach = 3.0f;     // metres: how far off the mesh a position may be and still count on it
  float replanInterval = 4.0f;  // seconds: the corridor is planned afresh at least this often

  // ---- state
  Vector3 destination;
  bool hasPath = false;
  bool pathComplete = false;  // the corridor reaches the destination (not just the nearest point)

  // Plans toward `target` when it is on the mesh (a target that moved less than a metre keeps
  // the corridor in hand); false, keeping the old one, when it or the agent is off the mesh.
  bool SetDestination(const Vector3& target);
  void ResetPath();
  // Toward the next corner of the path, `speed` long; zero without a path or at its end.
  Vector3 desiredVelocity();
  // The next corner being steered for (the position itself without a path).
  Vector3 steeringTarget();
  // Metres along the straightened path still to go (infinite without a path).
  float remainingDistance();
  bool isOnNavMesh() const;
  // Moves the agent (its transform, while updatePosition) by `offset`, world metres.
  void Move(const Vector3& offset);

  Vector3 position() const;
  void VisitFields(FieldVisitor& v) override;

 private:
  static constexpr int kMaxCorners = 6;
  bool Plan(const Vector3& target);
  // Moves the corridor along with the agent and fills the corners; false without a path.
  bool UpdateCorners();

  // Detour's corridor and the corners of the last update; a copy plans its own.
  struct Path {
    std::unique_ptr<dtPathCorridor> corridor;
    std::shared_ptr<NavMesh> mesh;  // the mesh the corridor is on
    Vector3 corners[kMaxCorners];
    int cornerCount = 0;
    float plannedAt = -1.0e9f;
    float updatedAt = -1.0e9f;  // the fixed time and the position the corners were found for
    Vector3 updatedFrom;
    float offCorridor = 0.0f;  // metres from the agent to its place on the corridor
    Path();
    ~Path();
    Path(const Path&);
    Path& operator=(const Path&);
  };
  Path path;
};

}  // namespace cw
