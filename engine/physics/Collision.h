#pragma once
// What a contact callback receives.

#include <vector>

#include "engine/math/Vector3.h"

namespace cw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points from the other collider toward this one
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// One pair of touching colliders, seen from the receiving side.
class Collision {
 public:
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other body, if any
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform() const;
  Vector3 impulse;           // total impulse of the contact this step (N·s)
  Vector3 relativeVelocity;  // of the other relative to this one
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace cw
