#pragma once
// Object is the root of everything the engine owns: game objects, components and assets.
// Ptr<T> is the weak handle the game keeps: it reads as null once its target is destroyed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace cw {

class Object;

namespace detail {
// Shared by an object and all handles to it; the object clears `object` when it dies.
// Single-threaded by design (the engine runs on the main thread), so the count is plain.
struct LifeBlock {
  Object* object;
  uint32_t refs;
};

inline void Retain(LifeBlock* block) {
  if (block) ++block->refs;
}
// Out of line: inlined twice in one scope, GCC 12 misreads the count as used after free.
void Release(LifeBlock* block);
}  // namespace detail

// Type-erased weak handle; the base of Ptr<T> and what the field visitor sees.
class PtrBase {
 public:
  PtrBase() = default;
  explicit PtrBase(const Object* object);
  PtrBase(const PtrBase& other) : block_(other.block_) { detail::Retain(block_); }
  PtrBase(PtrBase&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  PtrBase& operator=(const PtrBase& other) {
    if (block_ != other.block_) {
      detail::Retain(other.block_);
      detail::Release(block_);
      block_ = other.block_;
    }
    return *this;
  }
  PtrBase& operator=(PtrBase&& other) noexcept {
    if (this != &other) {
      detail::Release(block_);
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  ~PtrBase() { detail::Release(block_); }

  Object* object() const { return block_ ? block_->object : nullptr; }
  explicit operator bool() const { return object() != nullptr; }
  void Reset(const Object* object = nullptr);

 protected:
  detail::LifeBlock* block_ = nullptr;
};

template <class T>
class Ptr : public PtrBase {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* target) : PtrBase(target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ptr(const Ptr<U>& other) : PtrBase(other) {}

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }
  explicit operator bool() const { return object() != nullptr; }
  Ptr& operator=(T* target) {
    Reset(target);
    return *this;
  }
  Ptr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  friend bool operator==(const Ptr& a, const Ptr& b) { return a.get() == b.get(); }
  // A template, so a raw pointer matches exactly: with a `const T*` parameter clang finds
  // `handle == T* const` (as std::find over handles compares) ambiguous with turning the
  // pointer into a handle.
  template <class U>
    requires std::is_convertible_v<U*, const T*>
  friend bool operator==(const Ptr& a, U* b) { return a.get() == b; }
  friend bool operator==(const Ptr& a, std::nullptr_t) { return a.get() == nullptr; }
};

class FieldVisitor;

class Object {
 public:
  Object();
  // A copy is a new object: it takes the name, never the identity or the handles.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // A component's name is its game object's name, as with every object of a scene.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string_view name) { name_ = name; }
  int GetInstanceID() const { return instanceId_; }

  // Lists the fields a scene sets and the scripts read, by name (see FieldVisitor).
  virtual void VisitFields(FieldVisitor& visitor) {}
  virtual std::string_view className() const { return "Object"; }

  // Deferred to the end of the frame, or after `seconds` of scaled time.
  static void Destroy(Object* object, float seconds = 0.0f);
  static void DestroyImmediate(Object* object);
  static void DontDestroyOnLoad(Object* object);

 protected:
  friend class PtrBase;
  friend class Engine;
  // Marks the object dead: every handle reads null from now on.
  void Expire();
  detail::LifeBlock* lifeBlock() const { return block_; }

 private:
  std::string name_;
  int instanceId_;
  detail::LifeBlock* block_;
};

inline PtrBase::PtrBase(const Object* object) : block_(object ? object->lifeBlock() : nullptr) {
  detail::Retain(block_);
}

inline void PtrBase::Reset(const Object* object) {
  detail::LifeBlock* next = object ? object->lifeBlock() : nullptr;
  detail::Retain(next);
  detail::Release(block_);
  block_ = next;
}

// Unity-style null test on raw pointers and handles alike.
template <class T>
bool IsAlive(const Ptr<T>& p) {
  return static_cast<bool>(p);
}

}  // namespace cw
