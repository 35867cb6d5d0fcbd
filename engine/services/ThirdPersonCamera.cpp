#include "engine/services/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

CW_REGISTER_COMPONENT(ThirdPersonCamera);

namespace {
constexpr float kCameraRadius = 0.2f;  // m kept clear round the lens
constexpr float kNearest = 0.6f;       // m: never closer to the look point
constexpr float kMostSwing = 100.0f;   // degrees between its heading and the target's it follows
constexpr float kStill = 0.2f;         // m/s: slower, the target stands and the camera holds
}  // namespace

Vector3 ThirdPersonCamera::Desired(float yaw) const {
  const Vector3 look = target->position() + Vector3(0.0f, lookHeight, 0.0f);
  const Vector3 back = Quaternion::AboutUp(yaw) * Vector3::back;
  Vector3 offset = back * distance + Vector3(0.0f, height, 0.0f);
  const float reach = offset.magnitude();
  const Vector3 direction = offset / reach;
  RaycastHit hit;
  if (PhysicsWorld::Get().SphereCastIgnoring(look, kCameraRadius, direction, reach, static_cast<uint32_t>(obstacleMask),
                                             state_.body, hit)) {
    offset = direction * std::max(hit.distance, kNearest);
  }
  return look + offset;
}

void ThirdPersonCamera::CacheBody(Transform* followed) {
  if (state_.bodyOf == followed) return;
  state_.bodyOf = followed;
  state_.body = followed->gameObject()->GetComponent<Rigidbody>();
}

void ThirdPersonCamera::Snap() {
  if (!target) return;
  CacheBody(target.get());
  state_.yaw = target->eulerAngles().y;
  state_.placed = true;
  state_.lastTarget = target->position();
  const Vector3 at = Desired(state_.yaw);
  transform()->SetPosition(at);
  transform()->LookAt(target->position() + Vector3(0.0f, lookHeight, 0.0f));
}

void ThirdPersonCamera::Orbit(float degrees) {
  if (std::isfinite(degrees)) state_.yaw += degrees;
}

void ThirdPersonCamera::LateUpdate() {
  Transform* followed = target.get();
  if (!followed) return;
  CacheBody(followed);
  if (!state_.placed) {
    Snap();
    return;
  }
  const float dt = Time::deltaTime();
  const Vector3 at = followed->position();
  const Vector3 moved = at - state_.lastTarget;
  state_.lastTarget = at;
  const bool moving = dt > 0.0f && moved.x * moved.x + moved.z * moved.z > kStill * kStill * dt * dt;
  // Swings round after the way the target faces, but not while it walks toward the camera:
  // turning then would turn what "back" means under the player's thumb.
  const float facing = followed->eulerAngles().y;
  if (moving && std::fabs(Mathf::DeltaAngle(state_.yaw, facing)) < kMostSwing) {
    state_.yaw = Mathf::LerpAngle(state_.yaw, facing, 1.0f - std::exp(-yawDamping * dt));
  }
  const Vector3 desired = Desired(state_.yaw);
  transform()->SetPosition(Vector3::Lerp(transform()->position(), desired, 1.0f - std::exp(-positionDamping * dt)));
  transform()->LookAt(followed->position() + Vector3(0.0f, lookHeight, 0.0f));
}

void ThirdPersonCamera::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, target);
  CW_FIELD(v, distance);
  CW_FIELD(v, height);
  CW_FIELD(v, lookHeight);
  CW_FIELD(v, yawDamping);
  CW_FIELD(v, positionDamping);
  CW_FIELD(v, obstacleMask);
}

}  // namespace cw
