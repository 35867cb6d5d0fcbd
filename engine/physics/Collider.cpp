/*
 * Connects collider components to the Bullet world. Enabling and disabling add and remove the
 * collider, and each subclass supplies BuildShape, which makes the scaled Bullet shape, and
 * WriteShapeKey, which records the fields that shape depends on. The placed result lives in
 * ColliderState, and bounds and ClosestPoint read the pose from there rather than from the
 * Transform. A field that affects the shape therefore has to appear in both BuildShape and
 * WriteShapeKey.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

CW_REGISTER_COMPONENT(BoxCollider);
CW_REGISTER_COMPONENT(SphereCollider);
CW_REGISTER_COMPONENT(CapsuleCollider);
CW_REGISTER_COMPONENT(MeshCollider);

namespace {
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(float a, float b) { return a > b ? a : b; }
}  // namespace

// ---------------------------------------------------------------- Collider

Collider::Collider() : state_(std::make_unique<ColliderState>()), placement_(state_.get()) { state_->owner = this; }

// The copy gets a fresh state instead of sharing the other's, so it starts unregistered and
// without a shape. The owner must point at the copy, not at the source.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger(other.isTrigger),
      sharedMaterial(other.sharedMaterial),
      excludeLayers(other.excludeLayers),
      state_(std::make_unique<ColliderState>()),
      placement_(state_.get()) {
  state_->owner = this;
}

Collider::~Collider() {
  // Covers a collider destroyed while still registered, which would leave the world holding a
  // dangling pointer.
  if (state_->registered) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(this);
  }
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(this);
}

void Collider::OnDestroy() {}

void Collider::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, isTrigger);
  CW_FIELD(v, sharedMaterial);
  // The mask goes through a signed int and is written back, so a visitor can read or change it.
  // Bit 31 survives the trip as a negative number.
  int exclude = static_cast<int>(excludeLayers);
  v("excludeLayers", exclude);
  excludeLayers = static_cast<uint32_t>(exclude);
}

std::unique_ptr<btCollisionShape> Collider::BuildShape(ColliderState&, const Vector3&) const { return nullptr; }

void Collider::MarkShapeDirty() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->MarkColliderDirty(this);
}

Rigidbody* Collider::FindAttachedRigidbody() const {
  // Starts at the collider's own object, so the nearest body wins over one further up.
  for (const Transform* t = transform(); t; t = t->parent()) {
    if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

namespace {
// Where the collider's shape is in the world right now, if it has been placed.
bool ShapeWorldTransform(const ColliderState& s, btTransform& out) {
  if (!s.shape) return false;
  // A collider with its own collision object is placed directly; one in a body's compound is found
  // through its child index below.
  if (s.object && s.inWorld) {
    out = s.object->getWorldTransform();
    return true;
  }
  if (s.body && s.childIndex >= 0) {
    const RigidbodyState& bs = *s.body->state();
    if (!bs.body || !bs.compound || s.childIndex >= bs.compound->getNumChildShapes()) return false;
    // Child pose first, then body pose: a child at (0, 0, 1) in an unrotated body at (5, 0, 0)
    // ends at (5, 0, 1).
    out = bs.body->getWorldTransform() * bs.compound->getChildTransform(s.childIndex);
    return true;
  }
  return false;
}
}  // namespace

Bounds Collider::bounds() const {
  btTransform pose;
  if (!ShapeWorldTransform(*state_, pose)) return Bounds(transform()->position(), Vector3::zero);
  btVector3 lo, hi;
  state_->shape->getAabb(pose, lo, hi);
  const Vector3 min = FromBt(lo), max = FromBt(hi);
  // Bounds takes a centre and a full size: corners at 1 and 3 give centre 2 and size 2.
  return Bounds((min + max) * 0.5f, max - min);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  btTransform pose;
  // With no placed shape the query point itself comes back, which a caller sees as distance zero.
  if (!ShapeWorldTransform(*state_, pose)) return position;
  const btCollisionShape* shape = state_->shape.get();
  // In the shape's own frame a rotated box is axis-aligned, so each axis can be clamped
  // separately.
  const btVector3 local = pose.invXform(ToBt(position));
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      // With half extents of 1, local (3, 0.5, 0) becomes (1, 0.5, 0); a point inside is
      // unchanged.
      const btVector3 clamped(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
      return FromBt(pose * clamped);
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float radius = static_cast<const btSphereShape*>(shape)->getRadius();
      const float length = local.length();
      // Also keeps a point at the exact centre, with length 0, away from the division below.
      if (length <= radius) return position;
      return FromBt(pose * (local * (radius / length)));
    }
    default: {
      // Other shapes are clamped to their world box, which is already in world space, so the pose
      // is not applied again.
      const Bounds b = bounds();
      return Vector3::Min(Vector3::Max(position, b.min()), b.max());
    }
  }
}

// ---------------------------------------------------------------- shapes

void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  CW_FIELD(v, center);
  CW_FIELD(v, size);
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(ColliderState&, const Vector3& scale) const {
  // A mirrored scale must not give a negative extent: size 2 at scale -3 gives a half extent of 3.
  // The floor below keeps a flat box from having zero thickness.
  const Vector3 half = Abs(Vector3::Scale(size, scale)) * 0.5f;
  return std::make_unique<btBoxShape>(ToBt(Vector3::Max(half, Vector3::one * 1e-4f)));
}

void BoxCollider::WriteShapeKey(ShapeKey& key) const {
  key.values[0] = size.x;
  key.values[1] = size.y;
  key.values[2] = size.z;
  // The centre is not used by BuildShape, but moving it must still show up as a change, because
  // the world applies it as an offset.
  key.values[3] = center.x;
  key.values[4] = center.y;
  key.values[5] = center.z;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  CW_FIELD(v, center);
  CW_FIELD(v, radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(ColliderState&, const Vector3& scale) const {
  const Vector3 s = Abs(scale);
  // A sphere can't stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3) gives 1.5.
  const float r = std::fabs(radius) * MaxOf(s.x, MaxOf(s.y, s.z));
  return std::make_unique<btSphereShape>(MaxOf(r, 1e-4f));
}

void SphereCollider::WriteShapeKey(ShapeKey& key) const {
  key.values[0] = radius;
  key.values[3] = center.x;
  key.values[4] = center.y;
  key.values[5] = center.z;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  CW_FIELD(v, center);
  CW_FIELD(v, radius);
  CW_FIELD(v, height);
  CW_FIELD(v, direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(ColliderState&, const Vector3& scale) const {
  const Vector3 s = Abs(scale);
  // An out-of-range direction falls to the nearest axis, which also keeps the index into s valid.
  const int axis = std::clamp(direction, 0, 2);
  const float along = s[axis];
  const float across = axis == 0 ? MaxOf(s.y, s.z) : (axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y));
  const float r = MaxOf(std::fabs(radius) * across, 1e-4f);
  // Bullet wants the length between the cap centres, not the full height: height 2 with radius 0.5
  // leaves 1. A height below twice the radius gives 0, a plain sphere.
  const float cylinder = MaxOf(std::fabs(height) * along - 2.0f * r, 0.0f);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

void CapsuleCollider::WriteShapeKey(ShapeKey& key) const {
  key.values[0] = radius;
  key.values[1] = height;
  key.values[2] = static_cast<float>(direction);
  key.values[3] = center.x;
  key.values[4] = center.y;
  key.values[5] = center.z;
}

void MeshCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  CW_FIELD(v, convex);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(ColliderState& state, const Vector3& scale) const {
  if (!sharedMesh || sharedMesh->vertices.empty()) return nullptr;
  const CollisionMesh& mesh = *sharedMesh;
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once after the loop instead of for
    // every point.
    for (const Vector3& v : mesh.vertices) hull->addPoint(ToBt(v), false);
    hull->recalcLocalAabb();
    hull->setLocalScaling(ToBt(scale));
    hull->setMargin(0.01f);
    return hull;
  }
  const int triangles = static_cast<int>(mesh.triangles.size() / 3);
  if (triangles == 0) return nullptr;
  // Bullet reads the collider's own copy of the data in place; it never writes it.
  auto indexed = std::make_unique<btTriangleIndexVertexArray>(
      triangles, const_cast<int*>(mesh.triangles.data()), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(mesh.vertices.size()), const_cast<float*>(&mesh.vertices.front().x),
      static_cast<int>(sizeof(Vector3)));
  // Must come before the shape is made, because its tree is built from the scaled vertices.
  indexed->setScaling(ToBt(scale));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(indexed.get(), true);
  // The Bullet shape keeps only a raw pointer to this array, so the state has to own it for as
  // long as the shape is used.
  state.mesh = std::move(indexed);
  auto edges = std::make_shared<GroundEdges>();
  // Holds the vertex and index data that Bullet reads in place, even if SetMesh replaces
  // sharedMesh while the old shape is still in use.
  edges->data = sharedMesh;
  // Records how neighbouring triangles meet, for correcting contacts on inner edges. The shape
  // points at this map without owning it, hence keepAlive.
  btGenerateInternalEdgeInfo(shape.get(), &edges->map);
  state.keepAlive = std::move(edges);
  return shape;
}

void MeshCollider::WriteShapeKey(ShapeKey& key) const {
  // The mesh is compared by address, not content; SetMesh makes a new object, so new geometry is
  // noticed.
  key.data = sharedMesh.get();
  key.values[0] = convex ? 1.0f : 0.0f;
}

}  // namespace cw
