#pragma once
// Transform: position, rotation and scale of a game object, relative to its parent.
// World values are cached and recomputed only when read after something above them moved.
// Moving a transform touches nothing but itself: each world remembers the stamp of the
// parent world it was built from, so a child finds out it is stale when it is read (a coach
// moving every step no longer walks its hundreds of parts). The world-to-local matrix is
// cached beside the local-to-world one and goes stale with it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

enum class Space { World, Self };

class Transform final : public Component {
  CW_COMPONENT(Transform)

 public:
  Transform() = default;
  Transform(const Transform& other);

  // World placement.
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
  Vector3 lossyScale() const;

  // Placement relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);

  Vector3 forward() const { return rotation() * Vector3::forward; }
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

  // Conversions between this transform's space and the world.
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its world placement; otherwise its local
  // values are kept and it moves with the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a path of names separated by '/', e.g. "Body/Wheels/FL".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  // Counts every change of any object's parent: whoever caches something that depends on
  // the shape of the hierarchy (a laid-out widget tree) compares it with the count it saw.
  static unsigned hierarchyVersion() { return hierarchyVersion_; }

  // Set whenever this transform's own placement is set; cleared by whoever watches it.
  // (The transforms below it are not marked: their world is rebuilt when they are read.)
  bool hasChanged = true;

  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class Engine;
  friend class GameObject;
  void MarkDirty() {
    hasChanged = true;
    localDirty_ = true;
  }
  // Parts of the world worked out since it was last stamped.
  enum WorldPart : uint8_t { kWorldPosition = 1, kWorldRotation = 2, kWholeWorld = 7 };
  // Nothing on the way up to the root changed since this world was stamped.
  bool Current() const;
  // With the parent's world up to date: a new stamp, with nothing worked out, when the local
  // placement or the parent's world changed since the last.
  void Restamp() const;
  // The whole world (matrix, position, rotation, shape), up to date.
  void UpdateWorld() const;
  void RebuildWorld() const;
  const Matrix4x4& WorldToLocal() const;
  void AttachTo(Transform* parent, int index);

  // Laid out by use, a cache line each (the object starts on one): after the component's
  // own fields, what a rebuild reads; then what every world query reads, with the local
  // position that sets compare; then the world matrix; the rest last.
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;

  alignas(64) Transform* parent_ = nullptr;
  mutable uint32_t worldStamp_ = 0;   // counts the rebuilds of this world
  mutable uint32_t parentStamp_ = 0;  // the parent's worldStamp_ this world was built from
  mutable bool localDirty_ = true;    // the local placement changed since the world was built
  mutable bool inverseDirty_ = true;  // worldToLocal_ is stale (set whenever the world is rebuilt)
  // Shape of the world matrix, for its inverse: a skewed one (a non-uniform scale somewhere
  // above a rotation) takes the general inverse, any other the transpose over the scale.
  mutable bool skewed_ = false;
  mutable bool nonUniform_ = false;
  mutable uint8_t built_ = 0;  // WorldPart bits
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  Vector3 localPosition_ = Vector3::zero;

  alignas(64) mutable Matrix4x4 localToWorld_;

  std::vector<Transform*> children_;
  static inline unsigned hierarchyVersion_ = 0;
  mutable Matrix4x4 worldToLocal_;
};

}  // namespace cw
