#pragma once
// Collider: a shape on a game object. With a Rigidbody on the object or a parent, the shape
// becomes part of that body's compound; without one it is static (moved by hand).
// Shape fields (size, radius, centre...) may be set at any time: the world rebuilds a shape
// at the next step when they differ from what it was built from.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/math/Bounds.h"

class btCollisionShape;

namespace cw {

class PhysicMaterial;
class Rigidbody;
struct ColliderState;  // the physics world's own data for this collider

// The part of the world's data for a collider that its body look-up reads, here so that the
// look-up is an inline read: the wheels and the anti-roll bars ask it every step.
struct ColliderPlacement {
  bool registered = false;
  bool pending = false;       // in the world's list of colliders to settle
  Rigidbody* body = nullptr;  // attached body when placed
};
struct ShapeKey;

class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;
  // Shared by reference; ground lookups compare it by identity.
  Ptr<PhysicMaterial> sharedMaterial;
  // Layers this collider never collides with, on top of the layer collision matrix.
  uint32_t excludeLayers = 0;

  Rigidbody* attachedRigidbody() const {
    return placement_->registered && !placement_->pending ? placement_->body : FindAttachedRigidbody();
  }
  // World bounds of the shape as last placed (zero size before the first step).
  Bounds bounds() const;
  // The point of the shape nearest to `position` (the position itself when inside).
  Vector3 ClosestPoint(const Vector3& position) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  std::string_view className() const override { return "Collider"; }

  ColliderState* state() const { return state_.get(); }
  // Rebuild the shape and its place in the body at the next step (e.g. after a child moved).
  void MarkShapeDirty();

 protected:
  friend class PhysicsWorld;
  // The Bullet shape at the object's scale, in the collider's frame (centre offset applied by
  // the world); null for colliders without one (wheels).
  virtual std::unique_ptr<btCollisionShape> BuildShape(ColliderState& state, const Vector3& scale) const;
  // The shape's centre in the object's local space.
  virtual Vector3 shapeCenter() const { return Vector3::zero; }
  // Writes the fields the shape is built from.
  virtual void WriteShapeKey(ShapeKey& key) const {}

  std::unique_ptr<ColliderState> state_;

 private:
  // Before the collider is placed: the first body on its object or above it.
  Rigidbody* FindAttachedRigidbody() const;

  ColliderPlacement* placement_;  // state_, as the look-up reads it
};

class BoxCollider final : public Collider {
  CW_COMPONENT(BoxCollider)

 public:
  Vector3 center = Vector3::zero;
  Vector3 size = Vector3::one;

  void VisitFields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(ColliderState& state, const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }
  void WriteShapeKey(ShapeKey& key) const override;
};

class SphereCollider final : public Collider {
  CW_COMPONENT(SphereCollider)

 public:
  Vector3 center = Vector3::zero;
  float radius = 0.5f;

  void VisitFields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(ColliderState& state, const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }
  void WriteShapeKey(ShapeKey& key) const override;
};

// A capsule along one local axis (0 = x, 1 = y, 2 = z); `height` includes both caps.
class CapsuleCollider final : public Collider {
  CW_COMPONENT(CapsuleCollider)

 public:
  Vector3 center = Vector3::zero;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  void VisitFields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(ColliderState& state, const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }
  void WriteShapeKey(ShapeKey& key) const override;
};

// Collision geometry: vertices and triangles (three indices each). Shared, read-only once made.
class CollisionMesh final : public ScriptableObject {
 public:
  CollisionMesh() = default;
  CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles)
      : vertices(std::move(vertices)), triangles(std::move(triangles)) {}
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::string_view className() const override { return "CollisionMesh"; }
};

// A triangle mesh (static or kinematic bodies), or its convex hull with `convex`.
class MeshCollider final : public Collider {
  CW_COMPONENT(MeshCollider)

 public:
  // Kept alive by the collider: copies of the collider share it.
  std::shared_ptr<const CollisionMesh> sharedMesh;
  bool convex = false;

  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    sharedMesh = std::make_shared<const CollisionMesh>(std::move(vertices), std::move(triangles));
  }
  void VisitFields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(ColliderState& state, const Vector3& scale) const override;
  void WriteShapeKey(ShapeKey& key) const override;
};

}  // namespace cw
