#pragma once
// Component: the base of everything attached to a game object. The engine calls the
// lifecycle hooks below; a component overrides the ones it needs, and the engine visits
// only the components whose class overrides FixedUpdate, Update or LateUpdate.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace cw {

class GameObject;
class Transform;
class Collider;
class Collision;

enum HookBits : uint8_t {
  kHookFixedUpdate = 1 << 0,
  kHookUpdate = 1 << 1,
  kHookLateUpdate = 1 << 2,
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  const std::string& name() const override;
  void SetName(std::string_view name) override;
  Transform* transform() const { return transform_; }
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Behaviours can be switched on and off; a disabled component gets no hooks but Awake.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Read every frame by many components: both answers live in the component itself, so
  // asking does not touch the game object.
  bool isActiveAndEnabled() const { return enabled_ && objectActive_; }

  // A component with nothing to do for now can leave its frame hooks (FixedUpdate, Update,
  // LateUpdate) and cost the frame nothing while it stays enabled and active: its other
  // hooks, coroutines and timed calls go on. Whoever changes what it follows wakes it. Woken,
  // it rejoins the end of its hook lists, and one woken during a pass of its hook before its
  // turn came (by a component that ran earlier) still runs in that pass. Disabling or
  // deactivating ends the idling: it is listed awake when enabled again.
  void IdleFrameHooks();
  void WakeFrameHooks();
  bool frameHooksIdle() const { return idle_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Lifecycle hooks, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered after the physics step.
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}

  // Timed calls on scaled time. The method is named as a member pointer, which also
  // identifies it for CancelInvoke.
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    InvokeRepeatingImpl(MethodKey::Of(method), MakeCall(method), seconds, -1.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
    InvokeRepeatingImpl(MethodKey::Of(method), MakeCall(method), seconds, repeatRate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelInvokeImpl(MethodKey::Of(method));
  }
  void CancelInvoke();
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return IsInvokingImpl(MethodKey::Of(method));
  }
  bool IsInvoking() const;

  // Runs the coroutine up to its first wait, then from the engine's frame. It stops when
  // this component's object is deactivated or destroyed.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  uint8_t hookBits() const { return hookBits_; }
  std::string_view className() const override { return "Component"; }

  // Identifies a member function for CancelInvoke without knowing its type.
  struct MethodKey {
    const std::type_info* type = nullptr;
    unsigned char bytes[16] = {};
    template <class T>
    static MethodKey Of(void (T::*method)());
    bool operator==(const MethodKey& other) const;
  };

 private:
  friend class GameObject;
  friend class Engine;

  template <class T>
  std::function<void()> MakeCall(void (T::*method)()) {
    T* self = static_cast<T*>(this);
    return [self, method] { (self->*method)(); };
  }
  void InvokeRepeatingImpl(const MethodKey& key, std::function<void()> call, float seconds, float repeatRate);
  void CancelInvokeImpl(const MethodKey& key);
  bool IsInvokingImpl(const MethodKey& key) const;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, which never changes
  bool enabled_ = true;
  bool objectActive_ = false;  // the owner's activeInHierarchy, kept by GameObject
  uint8_t hookBits_ = 0;
  // Engine bookkeeping.
  bool awoken_ = false;
  bool started_ = false;
  bool listed_ = false;  // enabled and active: in the hook lists unless idle
  bool idle_ = false;    // listed, but out of the hook lists until woken
  bool pendingDestroy_ = false;
  int32_t slots_[3] = {-1, -1, -1};  // index in each hook list
  uint32_t idledAfterTurn_ = 0;      // the hook pass in which it idled after its turn
};

template <class T>
Component::MethodKey Component::MethodKey::Of(void (T::*method)()) {
  static_assert(sizeof(method) <= sizeof(MethodKey::bytes));
  MethodKey key;
  key.type = &typeid(T);
  std::memcpy(key.bytes, &method, sizeof(method));
  return key;
}

// Compile-time: which per-frame hooks does T override?
template <class T>
constexpr uint8_t HookBitsOf() {
  uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
  return bits;
}

// The component as a T, or null. For a final component class the exact type decides: one
// comparison of type names rather than a walk of the class hierarchy (lookups run every
// frame, over every component of an object and its parents).
template <class T>
T* ComponentAs(Component* component) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_final_v<Plain> && std::is_base_of_v<Component, Plain>) {
    return component && typeid(*component) == typeid(Plain) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}
template <class T>
const T* ComponentAs(const Component* component) {
  return ComponentAs<const T>(const_cast<Component*>(component));
}

}  // namespace cw

// Declares a component class's published name; put it first in the class body.
#define CW_COMPONENT(ClassName)                                                     \
 public:                                                                            \
  static constexpr std::string_view StaticClassName() { return #ClassName; }        \
  std::string_view className() const override { return StaticClassName(); }         \
                                                                                    \
 private:
