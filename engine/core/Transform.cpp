/*
 * Keeps an object's placement relative to its parent and works out world values only when they are
 * read. Setters store local values and call MarkDirty; readers compare stamps up the parent chain
 * and rebuild what is stale, parents before children. built_ records which world parts match the
 * present stamp, and const readers update these caches. SetParent, AttachTo and SetSiblingIndex
 * edit the tree, whose top level is held in the scene's root list rather than in a children_ list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Scene.h"

namespace cw {

// Placement is copied; the hierarchy is rebuilt by whoever copies the object.
Transform::Transform(const Transform& other)
    : Component(other),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      localPosition_(other.localPosition_) {}

namespace {

// Signs are ignored, so a mirrored scale such as (-2, 2, 2) counts as uniform.
bool UniformScale(const Vector3& s) {
  const float x = std::fabs(s.x), y = std::fabs(s.y), z = std::fabs(s.z);
  return x == y && y == z;
}

// Exact comparisons: a placement set to the very value it holds changes nothing below it.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

// Costs one step per ancestor but writes nothing. A parent's new worldStamp_ no longer equals the
// parentStamp_ its child noted, so the child is found stale without having been told.
bool Transform::Current() const {
  // Current when nothing on the way up to the root changed since this world was stamped.
  for (const Transform* t = this;; t = t->parent_) {
    if (t->localDirty_) return false;
    if (!t->parent_) return true;
    if (t->parentStamp_ != t->parent_->worldStamp_) return false;
  }
}

// The parent must be stamped first, since its worldStamp_ is copied here. If the parent goes from
// 4 to 5, a child holding parentStamp_ 4 takes 5 and raises its own stamp, which makes its own
// children stale in turn.
void Transform::Restamp() const {
  const uint32_t parentStamp = parent_ ? parent_->worldStamp_ : 0;
  if (!localDirty_ && parentStamp == parentStamp_) return;
  ++worldStamp_;
  parentStamp_ = parentStamp;
  localDirty_ = false;
  built_ = 0;
  inverseDirty_ = true;
}

void Transform::UpdateWorld() const {
  if (built_ == kWholeWorld && Current()) return;
  RebuildWorld();
}

void Transform::RebuildWorld() const {
  // Going to the root first lets each Restamp below compare with a parent stamp that is already
  // final.
  if (parent_) parent_->RebuildWorld();
  Restamp();
  if (built_ == kWholeWorld) return;
  // The rotation-and-scale columns of the local TRS matrix, as Matrix4x4::TRS builds them.
  const Quaternion& q = localRotation_;
  const Vector3& s = localScale_;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Three values per column, each column being a turned axis times its scale: with no rotation and
  // scale (2, 3, 4), r is 2 0 0, 0 3 0, 0 0 4.
  const float r[9] = {(1.0f - 2.0f * (yy + zz)) * s.x, (2.0f * (xy + wz)) * s.x, (2.0f * (xz - wy)) * s.x,
                      (2.0f * (xy - wz)) * s.y, (1.0f - 2.0f * (xx + zz)) * s.y, (2.0f * (yz + wx)) * s.y,
                      (2.0f * (xz + wy)) * s.z, (2.0f * (yz - wx)) * s.z, (1.0f - 2.0f * (xx + yy)) * s.z};
  float* w = localToWorld_.m;
  const bool uniform = UniformScale(s);
  if (parent_) {
    // The parent's matrix times the local one, affine: both bottom rows are 0 0 0 1, so only
    // the upper 3x4 is worked out (the same sums, in the same order, as a full product).
    const float* p = parent_->localToWorld_.m;
    for (int c = 0; c < 3; ++c) {
      const float a = r[c * 3], b = r[c * 3 + 1], d = r[c * 3 + 2];
      w[c * 4] = p[0] * a + p[4] * b + p[8] * d;
      w[c * 4 + 1] = p[1] * a + p[5] * b + p[9] * d;
      w[c * 4 + 2] = p[2] * a + p[6] * b + p[10] * d;
      w[c * 4 + 3] = 0.0f;
    }
    const Vector3& t = localPosition_;
    w[12] = p[0] * t.x + p[4] * t.y + p[8] * t.z + p[12];
    w[13] = p[1] * t.x + p[5] * t.y + p[9] * t.z + p[13];
    w[14] = p[2] * t.x + p[6] * t.y + p[10] * t.z + p[14];
    w[15] = 1.0f;
    worldPosition_ = {w[12], w[13], w[14]};
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // A rotation under a non-uniform scale skews; a uniform scale or no turn keeps right angles.
    const bool turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f;
    // Under a parent scaled (2, 1, 1), a child turned 45 degrees about z has x and y axes near
    // (1.41, 0.71) and (-1.41, 0.71), which are no longer perpendicular. Skew also passes on to
    // children.
    skewed_ = parent_->skewed_ || (parent_->nonUniform_ && turned);
    // The object's own scale matters only to its descendants: it stretches along its own axes and
    // skews nothing here.
    nonUniform_ = parent_->nonUniform_ || !uniform;
  } else {
    for (int c = 0; c < 3; ++c) {
      w[c * 4] = r[c * 3];
      w[c * 4 + 1] = r[c * 3 + 1];
      w[c * 4 + 2] = r[c * 3 + 2];
      w[c * 4 + 3] = 0.0f;
    }
    w[12] = localPosition_.x;
    w[13] = localPosition_.y;
    w[14] = localPosition_.z;
    w[15] = 1.0f;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    skewed_ = false;
    nonUniform_ = !uniform;
  }
  built_ = kWholeWorld;
}

const Matrix4x4& Transform::WorldToLocal() const {
  UpdateWorld();
  if (inverseDirty_) {
    // A skewed matrix is no longer a plain translation, rotation and scale, so it takes the
    // general inverse.
    worldToLocal_ = skewed_ ? localToWorld_.inverse() : localToWorld_.inverseTRS();
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return WorldToLocal(); }

// A part read alone is worked out alone: a lamp asked where it is takes its parent's matrix
// times its local position, not a matrix of its own it may never need.
Vector3 Transform::position() const {
  if ((built_ & kWorldPosition) && Current()) return worldPosition_;
  // The parent must be brought up to date before Restamp reads its stamp; Restamp then clears the
  // position bit if it was stale.
  if (parent_) parent_->UpdateWorld();
  Restamp();
  if (!(built_ & kWorldPosition)) {
    const Vector3& t = localPosition_;
    if (parent_) {
      const float* p = parent_->localToWorld_.m;  // the same sums as the whole world's
      worldPosition_ = {p[0] * t.x + p[4] * t.y + p[8] * t.z + p[12], p[1] * t.x + p[5] * t.y + p[9] * t.z + p[13],
                        p[2] * t.x + p[6] * t.y + p[10] * t.z + p[14]};
    } else {
      worldPosition_ = t;
    }
    built_ |= kWorldPosition;
  }
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  if ((built_ & kWorldRotation) && Current()) return worldRotation_;
  // Asking the parent first also restamps it, and only rotations are worked out on the way up,
  // with no matrices.
  const Quaternion parentRotation = parent_ ? parent_->rotation() : Quaternion::identity;
  Restamp();
  if (!(built_ & kWorldRotation)) {
    worldRotation_ = parent_ ? parentRotation * localRotation_ : localRotation_;
    built_ |= kWorldRotation;
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  // Both local values are worked out before either is stored, and one MarkDirty covers the pair.
  const Vector3 local = parent_ ? parent_->InverseTransformPoint(position) : position;
  const Quaternion turn = (parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation).normalized();
  if (Same(local, localPosition_) && Same(turn, localRotation_)) {
    hasChanged = true;
    return;
  }
  localPosition_ = local;
  localRotation_ = turn;
  MarkDirty();
}

// Multiplies scales component by component up the chain and leaves rotation out, so under skew it
// only approximates the true extent.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetLocalPosition(const Vector3& position) {
  if (Same(position, localPosition_)) {
    hasChanged = true;
    return;
  }
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  const Quaternion turn = rotation.normalized();
  if (Same(turn, localRotation_)) {
    hasChanged = true;
    return;
  }
  localRotation_ = turn;
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  if (Same(scale, localScale_)) {
    hasChanged = true;
    return;
  }
  localScale_ = scale;
  MarkDirty();
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // A turn multiplied on the right acts about the object's own axes; on the left, as in the
    // other branch, it acts about the world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // With point (1, 0, 0), position (3, 0, 0) and 180 degrees about y, the offset (2, 0, 0) becomes
  // (-2, 0, 0) and the object lands at (-1, 0, 0).
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation stays.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return WorldToLocal().MultiplyPoint3x4(point);
}
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return WorldToLocal().MultiplyVector(vector);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// Only links to the new parent: the caller must already have taken this transform out of its old
// list. A negative or too large index appends.
void Transform::AttachTo(Transform* parent, int index) {
  ++hierarchyVersion_;
  parent_ = parent;
  auto& list = parent->children_;
  if (index < 0 || index > static_cast<int>(list.size())) {
    list.push_back(this);
  } else {
    list.insert(list.begin() + index, this);
  }
  MarkDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
  GameObject* object = gameObject();
  // A tree being destroyed goes whole: nothing moves into it or out of it meanwhile.
  if (object->pendingDestroy_ || (parent && parent->gameObject()->pendingDestroy_)) {
    Debug::LogError(Str("Cannot change the parent of '", object->name(),
                        "' while it or its new parent is being destroyed."));
    return;
  }
  Scene* oldScene = object->scene();
  if (parent && parent->gameObject()->scene() != oldScene) {
    // Moving under an object of another scene moves the whole subtree there.
    Engine::current().MoveToScene(object, parent->gameObject()->scene());
  }
  // World values are read while the old parent is still linked; afterwards they would be worked
  // out from the new one.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = object->activeInHierarchy();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    oldScene->RemoveRoot(object);  // MoveToScene above may have changed object->scene()
  }
  parent_ = nullptr;
  if (parent) {
    AttachTo(parent, -1);
  } else {
    ++hierarchyVersion_;
    object->scene()->AddRoot(object);
    MarkDirty();
  }
  if (worldPositionStays) {
    // These setters convert world values through the new parent, so they must follow the attach.
    // When worldPositionStays is false the local values stand, and the object may jump.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale cannot be divided
    // out, so the world value is kept.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }
  Engine::current().OnParentChanged(object, wasActive);
}

// Walks the path one name per level: "a/b" looks for child "a", then for "b" under it. The first
// child of a name is followed with no turning back, so a later namesake is not tried. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject()->name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : std::vector<Transform*>();
  if (!parent_) {
    const auto& roots = gameObject()->scene()->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
  }
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal: for A in A, B, C, index 2 finds two siblings left and puts A
    // last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
  } else {
    Scene* scene = gameObject()->scene();
    scene->RemoveRoot(gameObject());
    scene->AddRoot(gameObject(), index);
  }
}

// The index lies far beyond a real list's length, so a child is clamped to the end and a root is
// appended.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::VisitFields(FieldVisitor& visitor) {
  Vector3 position = localPosition_;
  Vector3 euler = localRotation_.eulerAngles();
  Vector3 scale = localScale_;
  visitor("localPosition", position);
  visitor("localEulerAngles", euler);
  visitor("localScale", scale);
  // The visitor gets copies, and only a value it changed goes through a setter, so a visit that
  // just reads leaves the stored quaternion without an Euler round trip.
  if (!(position == localPosition_)) SetLocalPosition(position);
  if (!(euler == localRotation_.eulerAngles())) SetLocalEulerAngles(euler);
  if (!(scale == localScale_)) SetLocalScale(scale);
}

}  // namespace cw
