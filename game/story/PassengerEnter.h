#pragma once
// A walking passenger: when the component starts (its stop enables it as the doors open), the
// character walks the waypoints in order, on straight segments at constant speed, in
// `moveDuration` seconds, looking along the path a little ahead. Waiting passengers carry it
// disabled. Used by the story's stops and the time challenge's stations alike.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace cw {

class PassengerEnter final : public Component {
  CW_COMPONENT(PassengerEnter)

 public:
  // The share of the path ahead of the character that it looks at.
  static constexpr float kLookAhead = 0.05f;

  // ---- settings ----
  Ptr<Transform> character;             // the body that walks
  std::vector<Ptr<Transform>> waypoints;  // the path, in walking order
  float moveDuration = 5.0f;            // seconds for the whole path

  // Sets each passenger walking, in order: enables its PassengerEnter, then sets "MakeWalk"
  // on its animator.
  static void StartWalking(const std::vector<Ptr<GameObject>>& passengers);

  // Where a path of straight segments is at a share 0..1 of its length (clamped).
  static Vector3 PointAt(const std::vector<Vector3>& points, const std::vector<float>& lengths, float share);

  // Seconds walked so far, and whether the walk has reached its last point.
  float elapsed() const { return path.elapsed; }
  bool arrived() const { return path.started && path.elapsed >= moveDuration; }

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Pose();

  // The path taken at start; a copy starts afresh.
  struct Path {
    std::vector<Vector3> points;
    std::vector<float> lengths;  // running length at each point, from 0
    float elapsed = 0.0f;
    bool started = false;
    Path() = default;
    Path(const Path&) {}
    Path& operator=(const Path&) { return *this; }
  } path;
};

}  // namespace cw
