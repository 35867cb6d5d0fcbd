#include "engine/core/Transform.h"

#include <algorithm>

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
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkDirty() {
  hasChanged = true;
  if (dirty_) return;  // below a dirty transform everything is dirty already
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    worldPosition_ = parent_->localToWorld_.MultiplyPoint3x4(localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  localRotation_ = rotation.normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkDirty();
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return localToWorldMatrix().inverse().MultiplyVector(vector);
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

void Transform::AttachTo(Transform* parent, int index) {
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
    object->scene()->AddRoot(object);
    MarkDirty();
  }
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }
  Engine::current().OnParentChanged(object, wasActive);
}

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
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
  } else {
    Scene* scene = gameObject()->scene();
    scene->RemoveRoot(gameObject());
    scene->AddRoot(gameObject(), index);
  }
}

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
  if (!(position == localPosition_)) SetLocalPosition(position);
  if (!(euler == localRotation_.eulerAngles())) SetLocalEulerAngles(euler);
  if (!(scale == localScale_)) SetLocalScale(scale);
}

}  // namespace cw
