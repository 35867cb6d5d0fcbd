#pragma once
// Scene queries and global settings of the physics world.

#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"

namespace cw {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  int triangleIndex = -1;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  // Whether queries hit triggers when they ask for QueryTriggerInteraction::UseGlobal.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A capsule between the centres of its two caps, swept along `direction`.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = kInfinity,
                          uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Fills `results` with the colliders touching the sphere; returns how many (at most the span).
  static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                           uint32_t layerMask = LayerMask::kEverything,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Pushes moved transforms to the bodies and shapes now, not at the next step.
  static void SyncTransforms();
};

}  // namespace cw
