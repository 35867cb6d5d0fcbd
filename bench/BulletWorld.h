#pragma once
// The peer side of the vehicle benchmarks: a plain Bullet world with gravity, used through
// `world->` like the pointer it replaces.

#include <btBulletDynamicsCommon.h>

namespace cw::bench {

class BulletWorld {
 public:
  BulletWorld() { world_.setGravity({0.0f, -9.81f, 0.0f}); }
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld* operator->() { return &world_; }
  btDiscreteDynamicsWorld* get() { return &world_; }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace cw::bench
