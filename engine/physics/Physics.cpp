/*
 * Forwards the static scene queries and global settings to the world that PhysicsWorld::Get()
 * returns, and keeps no state of its own. Each cast passes its arguments on with the hit last,
 * where the world writes the closest result. The accessors of RaycastHit and Collision work out
 * body and transform from the stored pointers at the moment they are asked, so they are meaningful
 * only while those objects exist.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// The body's transform wins over the collider's: a hit on a collider whose body sits on a parent
// object gives the parent's transform. Null when nothing was hit.
Transform* RaycastHit::transform() const {
  if (Rigidbody* body = rigidbody()) return body->transform();
  return collider ? collider->transform() : nullptr;
}

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  // The caller wants only yes or no, so the details land in a local and are dropped.
  RaycastHit hit;
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
  // The span serves as both direction and length, since the world normalises directions: (0,0,0)
  // to (0,3,4) casts 5 metres. Equal ends give a zero direction, which the world answers with
  // false.
  const Vector3 span = end - start;
  return PhysicsWorld::Get().Raycast(start, span, span.magnitude(), layerMask, triggers, hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  // The null is the body to ignore: here no body is left out.
  return PhysicsWorld::Get().CapsuleCast(point1, point2, radius, direction, maxDistance, layerMask, triggers, nullptr,
                                         hit);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, results, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace cw
