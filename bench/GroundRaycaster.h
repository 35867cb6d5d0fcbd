#pragma once
// The raycast vehicles' wheels look for the ground only, as ours do (our wheels' rays skip
// their own body before any shape test). Bullet's default raycaster tests every body along
// the ray, and every ray starts inside its own vehicle's hull, so it would also pay for a
// narrow-phase test against that hull on every wheel, every step: work ours never does. Used
// by every benchmark that sets Bullet's raycast vehicle against our wheels.

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace cw::bench {

class GroundRaycaster final : public btVehicleRaycaster {
 public:
  explicit GroundRaycaster(btDynamicsWorld* world) : world_(world) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;  // the ground, never a chassis
    world_->rayTest(from, to, hit);
    if (!hit.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(hit.m_collisionObject);
    if (body == nullptr || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = hit.m_hitPointWorld;
    result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
    result.m_distFraction = hit.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btDynamicsWorld* world_;
};

}  // namespace cw::bench
