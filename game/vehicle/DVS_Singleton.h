#pragma once
// The base of the vehicle simulation's scene-wide managers: Instance() returns the one in
// the scene, finding it, or making a scene object named after the type that carries it.

#include <mutex>

#include "engine/core/GameObject.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

template <class T>
class DVS_Singleton : public DVS_Core {
 public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (instance) return instance.get();
    if (T* found = FindObjectOfType<T>()) {
      instance = found;
      return found;
    }
    // Built inactive, so the new manager's Awake already finds itself as the instance.
    GameObject* object = GameObject::Create(T::StaticClassName());
    object->SetActive(false);
    instance = object->AddComponent<T>();
    object->SetName(T::StaticClassName());
    object->SetActive(true);
    return instance.get();
  }

  // The stored instance, if there is one alive; never searches or creates (cheap per step).
  static T* Existing() { return instance.get(); }

 protected:
  static inline Ptr<T> instance;

  // A manager built into a scene announces itself, so Existing() sees it without a search.
  static void Announce(T* self) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (!instance) instance = self;
  }

 private:
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
  }
};

}  // namespace cw
