// The physics world's contacts: gathered from Bullet's manifolds after a step, delivered as
// enter, stay and exit messages.

#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

namespace cw {

// ---------------------------------------------------------------- contacts

void PhysicsWorld::GatherContacts() {
  // Only this step's lists start afresh; previousPairs_ keeps what the last delivery left, for the
  // comparison at the end.
  points_.clear();
  pairs_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = manifold->getContactPoint(j);
      // Bullet's distance is negative for overlap and positive for a gap, and a manifold may hold
      // points that are close but not touching.
      if (p.getDistance() > kContactSlop) continue;
      Collider* a = ResolveCollider(o0, p.m_index0);
      Collider* b = ResolveCollider(o1, p.m_index1);
      if (!a || !b || a == b) continue;
      const uint32_t ia = a->state_->id;
      const uint32_t ib = b->state_->id;
      // The smaller id goes in the key's high half, so ids 7 and 3 give the same key as 3 and 7,
      // whichever order Bullet has them in.
      const bool swap = ia > ib;
      ContactRecord record;
      record.key = swap ? (static_cast<uint64_t>(ib) << 32 | ia) : (static_cast<uint64_t>(ia) << 32 | ib);
      // Bullet's normal points from the second object toward the first.
      const Vector3 normal = FromBt(p.m_normalWorldOnB);
      // Flipped along with the ids, so that the stored normal points from the second collider
      // (larger id) toward the first. DeliverContacts relies on this for its signs.
      record.normal = swap ? -normal : normal;
      record.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      record.separation = p.getDistance();
      record.impulse = p.getAppliedImpulse();
      points_.push_back(record);
    }
  }
  // Brings a pair's points together even when they come from several manifolds, and puts pairs_ in
  // ascending key order, which the merge below needs.
  std::sort(points_.begin(), points_.end(),
            [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });
  for (uint32_t i = 0; i < points_.size();) {
    uint32_t end = i;
    Vector3 impulse = Vector3::zero;
    while (end < points_.size() && points_[end].key == points_[i].key) {
      // Summed as vectors: two points with an upward normal and impulses 2 and 3 give (0,5,0), the
      // push on the first collider.
      impulse += points_[end].normal * points_[end].impulse;
      ++end;
    }
    ContactPairRecord pair;
    pair.key = points_[i].key;
    pair.firstId = static_cast<uint32_t>(pair.key >> 32);
    pair.secondId = static_cast<uint32_t>(pair.key & 0xFFFFFFFFu);
    const Collider* first = ColliderById(pair.firstId);
    const Collider* second = ColliderById(pair.secondId);
    // One trigger is enough to make the whole pair a trigger pair, which gets trigger messages and
    // no contact data.
    pair.trigger = (first && first->state_->trigger) || (second && second->state_->trigger);
    pair.begin = i;
    pair.count = end - i;
    pair.impulse = impulse;
    pairs_.push_back(pair);
    i = end;
  }
  events_.clear();
  size_t c = 0, p = 0;
  // Walks both sorted lists at once: a key only in the current list is an enter (0), only in the
  // previous an exit (2), in both a stay (1). Current keys 3, 5 against previous 3, 4 give stay 3,
  // exit 4, enter 5. The flag tells which list the index belongs to.
  while (c < pairs_.size() || p < previousPairs_.size()) {
    if (p >= previousPairs_.size() || (c < pairs_.size() && pairs_[c].key < previousPairs_[p].key)) {
      events_.push_back({0, true, static_cast<uint32_t>(c++)});
    } else if (c >= pairs_.size() || previousPairs_[p].key < pairs_[c].key) {
      events_.push_back({2, false, static_cast<uint32_t>(p++)});
    } else {
      events_.push_back({1, true, static_cast<uint32_t>(c++)});
      ++p;
    }
  }
}

namespace {
// Velocity of a collider's surface at a world point: the body's linear part plus spin crossed with
// the arm from its centre. Spinning at 2 rad/s, a point 3 metres off the axis adds 6 m/s.
// Colliders without a simulated body count as at rest.
Vector3 PointVelocity(const Collider* collider, const Vector3& point) {
  const Rigidbody* body = collider->state()->body;
  if (!body || !body->state()->body) return Vector3::zero;
  const RigidbodyState& s = *body->state();
  const Vector3 center = FromBt(s.body->getWorldTransform().getOrigin());
  return s.stepVelocity + Vector3::Cross(s.stepAngularVelocity, point - center);
}
}  // namespace

void PhysicsWorld::DeliverTo(GameObject* object, int kind, const Collision* collision, Collider* other) {
  if (!object || !object->activeInHierarchy()) return;
  // The components are copied as handles first, because a callback may add or remove components,
  // or destroy them, while the loop runs.
  deliveryScratch_.clear();
  for (size_t i = 0; i < object->componentCount(); ++i) deliveryScratch_.emplace_back(object->componentAt(i));
  // Checked before each trigger call, since an earlier component's callback may have destroyed the
  // other collider.
  PtrBase otherAlive(other);
  for (const PtrBase& handle : deliveryScratch_) {
    auto* component = static_cast<Component*>(handle.object());
    if (!component) continue;
    switch (kind) {
      case 0: component->OnCollisionEnter(*collision); break;
      case 1: component->OnCollisionStay(*collision); break;
      case 2: component->OnCollisionExit(*collision); break;
      case 3:
        if (otherAlive) component->OnTriggerEnter(*other);
        break;
      case 4:
        if (otherAlive) component->OnTriggerStay(*other);
        break;
      default:
        if (otherAlive) component->OnTriggerExit(*other);
        break;
    }
  }
  deliveryScratch_.clear();
}

void PhysicsWorld::DeliverContacts() {
  // A callback that leads back here must not start a second pass over the events and scratch lists
  // in use.
  if (delivering_) return;
  delivering_ = true;
  for (const ContactEvent& event : events_) {
    // An ended pair exists only in the previous step's list.
    const ContactPairRecord& pair = event.current ? pairs_[event.pair] : previousPairs_[event.pair];
    for (int side = 0; side < 2; ++side) {
      // Looked up by id again for each side, because the first side's callbacks may have destroyed
      // either collider; then the second side is not told.
      Collider* self = ColliderById(side == 0 ? pair.firstId : pair.secondId);
      Collider* other = ColliderById(side == 0 ? pair.secondId : pair.firstId);
      if (!self || !other) break;
      GameObject* selfObject = self->gameObject();
      Rigidbody* selfBody = self->state_->body;
      // Set only when the body sits on another object, so an object holding both collider and body
      // hears each message once.
      GameObject* bodyObject = selfBody && selfBody->gameObject() != selfObject ? selfBody->gameObject() : nullptr;
      if (pair.trigger) {
        // Shifts enter, stay and exit (0 to 2) to DeliverTo's trigger kinds 3 to 5.
        const int kind = 3 + event.kind;
        PtrBase bodyAlive(bodyObject);
        DeliverTo(selfObject, kind, nullptr, other);
        if (bodyAlive) DeliverTo(bodyObject, kind, nullptr, other);
        continue;
      }
      // One Collision is refilled for every delivery, so a reference to it that a callback keeps
      // will later show another contact.
      Collision& c = collision_;
      // Stored normals and impulses point toward the first collider; negating them for the second
      // gives each side values that point toward itself.
      const float sign = side == 0 ? 1.0f : -1.0f;
      c.collider = other;
      c.rigidbody = other->state_->body;
      c.gameObject = other->gameObject();
      c.contacts.clear();
      c.impulse = Vector3::zero;
      c.relativeVelocity = Vector3::zero;
      // On exit the contacts stay empty and the vectors zero, as points_ holds only the current
      // step.
      if (event.current) {
        c.impulse = pair.impulse * sign;
        for (uint32_t i = 0; i < pair.count; ++i) {
          const ContactRecord& r = points_[pair.begin + i];
          c.contacts.push_back({r.point, r.normal * sign, r.separation, self, other});
        }
        // Taken at the pair's first point, as the other's velocity minus one's own: falling at
        // (0,-4,0) onto resting ground gives (0,4,0).
        const Vector3 at = points_[pair.begin].point;
        c.relativeVelocity = PointVelocity(other, at) - PointVelocity(self, at);
      }
      PtrBase bodyAlive(bodyObject);
      DeliverTo(selfObject, event.kind, &c, nullptr);
      if (bodyAlive) DeliverTo(bodyObject, event.kind, &c, nullptr);
    }
  }
  // Pairs whose colliders went away during the callbacks are dropped with them.
  previousPairs_.swap(pairs_);
  // After the swap this holds the older step's pairs, no longer needed; those just delivered are
  // what the next GatherContacts compares against.
  pairs_.clear();
  delivering_ = false;
}

}  // namespace cw
