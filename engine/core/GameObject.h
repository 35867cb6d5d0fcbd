/*
 * Declares the scene object and holds the templates that add components, search for them and
 * register their classes. AddComponent registers the class on first use, builds the component and
 * passes it to AddComponentInternal. Searches look through one object's component list, down
 * through its children, up through its parents or across the objects the Engine walks, and
 * ComponentAs decides what matches. The pointers they return are borrowed, because components
 * belong to their object.
 */
#pragma once
// GameObject: a named scene object with a transform, a tag, a layer and components.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace cw {

class Scene;

// Owns its components through components_, while the transform and scene pointers are plain
// references. Components hold a copy of activeInHierarchy, so that flag has to change through
// SetActiveInHierarchyFlag to keep the copies equal.
class GameObject final : public Object {
 public:
  // Creates the object under `parent`, or as a root of the scene being built, or of the
  // active scene.
  static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
  // A template object: it lives outside every scene, never runs, and serves Instantiate.
  static GameObject* CreateTemplate(std::string_view name);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  std::string_view className() const override { return "GameObject"; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  size_t componentCount() const { return components_.size(); }
  // The index is not checked and must be below componentCount().
  Component* componentAt(size_t index) const { return components_[index].get(); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // The first active object with that name, as the game looks objects up.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  GameObject(std::string_view name, Scene* scene);
  void AddComponentInternal(std::unique_ptr<Component> component, uint8_t hookBits);
  // Sets activeInHierarchy and its copy in every component.
  void SetActiveInHierarchyFlag(bool active);

  // Points at the transform owned by the first entry of components_, so that entry must stay in
  // place for the object's whole life.
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  size_t sceneSlot_ = 0;  // index in the scene's list of the objects it owns
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  // The object's own switch; activeInHierarchy_ also reflects the parents. A child with
  // activeSelf_ true created under an inactive parent has activeInHierarchy_ false.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
};

// Deep copies of objects; references into the copied hierarchy point to the copies.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

// The components of a type in the active scene and among the persistent objects, in
// hierarchy order; inactive objects and disabled components only on request.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- templates ----

namespace detail {
using CloneFunction = std::unique_ptr<Component> (*)(const Component&);
using StaticFieldsFunction = void (*)(FieldVisitor&);
void RegisterComponentClass(std::string_view name, const std::type_info& type, CloneFunction clone,
                            StaticFieldsFunction staticFields, uint8_t hookBits);
// Copies a component known only by its base type. The static_cast is unchecked, so the original
// must really be a T. A class that cannot be copied still compiles and gives null.
template <class T>
std::unique_ptr<Component> CloneAs(const Component& original) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(original));
  } else {
    return nullptr;
  }
}
template <class T>
void EnsureRegistered() {
  // Each T has its own static, so the registration runs at the first call and later calls cost
  // only the check that it was done.
  static const bool registered = [] {
    StaticFieldsFunction statics = nullptr;
    // The pointer stays null for a class without VisitStaticFields.
    if constexpr (requires(FieldVisitor& v) { T::VisitStaticFields(v); }) statics = &T::VisitStaticFields;
    RegisterComponentClass(T::StaticClassName(), typeid(T), &CloneAs<T>, statics, HookBitsOf<T>());
    return true;
  }();
  (void)registered;
}
}  // namespace detail

// The component's constructor runs before AddComponentInternal sets its object and transform, so
// it cannot use either of them. The returned pointer is taken before ownership moves to the
// object.
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  detail::EnsureRegistered<T>();
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  AddComponentInternal(std::move(component), HookBitsOf<T>());
  return raw;
}

// Gives the first match in list order, or null. Disabled components count as matches.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* match = ComponentAs<T>(component.get())) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* match = ComponentAs<T>(component.get())) found.push_back(match);
  }
  return found;
}

namespace detail {
// Visits matches depth first; `visit` returns false to stop the walk.
template <class T, class Visit>
bool ForEachInChildren(const GameObject* object, bool includeInactive, Visit& visit) {
  // An inactive object hides its whole subtree, yet the result is true so that the walk goes on
  // with its siblings.
  if (!includeInactive && !object->activeInHierarchy()) return true;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    if (auto* match = ComponentAs<T>(object->componentAt(i))) {
      if (!visit(match)) return false;
    }
  }
  for (Transform* child : object->transform()->children()) {
    // A false from any depth is passed up through every level, which ends the whole walk.
    if (!ForEachInChildren<T>(child->gameObject(), includeInactive, visit)) return false;
  }
  return true;
}
}  // namespace detail

// The search includes this object and its own components come before the children's. Returning
// false from the callback stops it at the first match.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  auto take = [&](T* match) {
    found = match;
    return false;
  };
  detail::ForEachInChildren<T>(this, includeInactive, take);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  auto collect = [&](T* match) {
    found.push_back(match);
    return true;
  };
  detail::ForEachInChildren<T>(this, includeInactive, collect);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* object = t->gameObject();
    // An inactive object is skipped but the climb goes on, so an active ancestor further up can
    // still match.
    if (!includeInactive && !object->activeInHierarchy()) continue;
    if (T* match = object->GetComponent<T>()) return match;
  }
  return nullptr;
}

// Results run from this object towards the root, and within one object in list order.
template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> found;
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* object = t->gameObject();
    if (!includeInactive && !object->activeInHierarchy()) continue;
    for (T* match : object->GetComponents<T>()) found.push_back(match);
  }
  return found;
}

// This and the forwarders below go through gameObject_, so they work only once the component has
// been added to an object.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

namespace detail {
// Lets the templates below walk the Engine's objects without this header including the Engine's.
void ForEachSceneObject(const std::function<void(GameObject&)>& visit);
// Appends matches until `found` holds `most` entries. The walk cannot be cut short, so the
// remaining objects are still visited but return at once.
template <class T>
void CollectOfType(bool includeInactive, size_t most, std::vector<T*>& found) {
  ForEachSceneObject([&](GameObject& object) {
    if (found.size() >= most || (!includeInactive && !object.activeInHierarchy())) return;
    for (size_t i = 0; i < object.componentCount() && found.size() < most; ++i) {
      T* match = ComponentAs<T>(object.componentAt(i));
      // With includeInactive false, a match needs both an active object and an enabled component.
      if (match && (includeInactive || match->enabled())) found.push_back(match);
    }
  });
}
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive) {
  std::vector<T*> found;
  detail::CollectOfType<T>(includeInactive, 1, found);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  // The cast of -1 gives the largest size_t, which means no limit in practice.
  detail::CollectOfType<T>(includeInactive, static_cast<size_t>(-1), found);
  return found;
}

// Copies the whole object that carries `original`, then returns the component at the same index in
// the copy. If the original is component 2, the result is component 2 of the copy, so cloning has
// to keep the component order. `original` must not be null.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  const GameObject* source = original->gameObject();
  size_t index = 0;
  while (index < source->componentCount() && source->componentAt(index) != original) ++index;
  GameObject* copy = Instantiate(source, position, rotation, parent);
  return copy ? static_cast<T*>(copy->componentAt(index)) : nullptr;
}

}  // namespace cw

// Registers a component class at start-up, so the scripts reach its static fields before
// any object carries it. Put it in the class's source file.
#define CW_REGISTER_COMPONENT(ClassName) \
  static const bool cwRegistered_##ClassName = (::cw::detail::EnsureRegistered<ClassName>(), true)
