#pragma once
// ThirdPersonCamera: the walking player's own follow camera. It keeps behind and above its
// target, swinging round after the way the target faces while it moves, looks at the target's
// head, and draws in where a wall or a vehicle stands between them so the player stays in view.
// A player may turn it round the target (Orbit, from a drag); it stays turned while the target
// stands and swings back behind it once it walks again.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"

namespace cw {

class Rigidbody;

class ThirdPersonCamera final : public Component {
  CW_COMPONENT(ThirdPersonCamera)

 public:
  // ---- settings ----
  Ptr<Transform> target;
  float distance = 4.2f;      // m behind
  float height = 1.2f;        // m above the look point
  float lookHeight = 1.5f;    // m above the target's foot: where it looks
  float yawDamping = 2.5f;    // how fast it swings round after the target, per second
  float positionDamping = 10.0f;
  int obstacleMask = static_cast<int>(LayerMask::kDefaultRaycastLayers);

  // Puts it behind the target at once (a start or a respawn).
  void Snap();
  // Turns it round the target by `degrees` (positive: to the right).
  void Orbit(float degrees);
  // Shown again (the player put down at a level's start), it starts behind the target anew.
  void OnEnable() override { state_.placed = false; }
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Vector3 Desired(float yaw) const;
  void CacheBody(Transform* followed);

  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    bool placed = false;
    float yaw = 0.0f;
    Vector3 lastTarget;  // where the target stood last frame
    Transform* bodyOf = nullptr;
    Rigidbody* body = nullptr;  // the target's, passed through by the obstacle test
  } state_;
};

}  // namespace cw
