/*
 * Creates scene objects, wires components to them and passes scene-wide work to the current
 * Engine. A new object is built with its Transform, adopted by a scene that takes ownership, then
 * placed under a parent or among the scene's roots. The active state is kept on the object and
 * copied into its components, so adding a component and changing the state both have to write that
 * copy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"

namespace cw {

// The transform is wired by hand instead of through AddComponentInternal, so the Engine gets no
// OnComponentAdded call for it. It becomes component 0.
GameObject::GameObject(std::string_view name, Scene* scene) : scene_(scene) {
  SetName(name);
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->transform_ = transform.get();
  transform->objectActive_ = activeInHierarchy_;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components die before the object, each leaving its handles null.
  while (components_.size() > 1) components_.pop_back();
  // Only the transform is left here; the others went last to first while it still existed.
  components_.clear();
}

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
  Engine& engine = Engine::current();
  Scene* scene = parent ? parent->gameObject()->scene() : &engine.targetScene();
  // The constructor is private, so make_unique cannot call it.
  auto owned = std::unique_ptr<GameObject>(new GameObject(name, scene));
  GameObject* object = owned.get();
  scene->Adopt(std::move(owned));
  if (parent) {
    object->transform_->AttachTo(parent, -1);
    // A new object has activeSelf true, so its state in the hierarchy is simply its parent's.
    object->SetActiveInHierarchyFlag(parent->gameObject()->activeInHierarchy());
  } else {
    scene->AddRoot(object);
  }
  return object;
}

GameObject* GameObject::CreateTemplate(std::string_view name) {
  Scene* scene = &Engine::current().templateScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(name, scene));
  GameObject* object = owned.get();
  scene->Adopt(std::move(owned));
  scene->AddRoot(object);
  return object;
}

void GameObject::AddComponentInternal(std::unique_ptr<Component> component, uint8_t hookBits) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  raw->objectActive_ = activeInHierarchy_;
  raw->hookBits_ = hookBits;
  components_.push_back(std::move(component));
  // The Engine is told last, when the component already has its object, transform, active state
  // and hook bits.
  Engine::current().OnComponentAdded(raw);
}

void GameObject::SetActiveInHierarchyFlag(bool active) {
  activeInHierarchy_ = active;
  for (const auto& component : components_) component->objectActive_ = active;
}

void GameObject::SetActive(bool active) {
  // Compares the object's own flag, so an object that is inactive only through a parent can still
  // be switched.
  if (activeSelf_ == active) return;
  Engine::current().SetObjectActive(this, active);
}

void GameObject::SetTag(std::string_view tag) {
  if (!Tags::IsDefined(tag)) {
    Debug::LogError(Str("Tag: ", tag, " is not defined."));
    return;
  }
  tag_ = tag;
}

GameObject* GameObject::Find(std::string_view name) { return Engine::current().FindByName(name, false); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Engine::current().ForEachObject([&](GameObject& object) {
    // The visitor cannot stop the walk, so later matches are passed over once one is found.
    if (!found && object.activeInHierarchy() && object.CompareTag(tag)) found = &object;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  Engine::current().ForEachObject([&](GameObject& object) {
    if (object.activeInHierarchy() && object.CompareTag(tag)) found.push_back(&object);
  });
  return found;
}

void detail::ForEachSceneObject(const std::function<void(GameObject&)>& visit) {
  Engine::current().ForEachObject(visit);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  GameObject* target = dynamic_cast<GameObject*>(object);
  if (!target) {
    // A component stands for the object that carries it.
    if (auto* component = dynamic_cast<Component*>(object)) target = component->gameObject();
  }
  if (!target) return;
  // The root is marked, so asking for a child keeps its topmost ancestor.
  Engine::current().MarkPersistent(target->transform()->root()->gameObject());
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Debug::LogError("The object you want to instantiate is null.");
    return nullptr;
  }
  return Engine::current().Clone(original, parent);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  if (!original) {
    Debug::LogError("The object you want to instantiate is null.");
    return nullptr;
  }
  return Engine::current().Clone(original, parent, &position, &rotation);
}

}  // namespace cw
