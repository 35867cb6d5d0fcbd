#pragma once
// UiEvent: what a widget does when it fires (a button's click, a slider's new value).
// It holds bound calls, each naming its target component, the operation and the argument a
// scene bound, so scripts and tests can ask what a button does; and plain listeners that
// code adds at run time. A copy (Instantiate) keeps the bound calls, whose targets the copy
// points into the copied hierarchy, and drops the run-time listeners, which belong to the
// original's code.
//
//   button->onClick.AddCall(levels, CW_OPERATION(CityLevelBar, City_Level_Inside), 3);
//   slider->onValueChanged.AddCall(mixer, CW_OPERATION(Mixer, SetVolume));  // gets the value

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

// The published name of an operation next to its member pointer, for AddCall.
#define CW_OPERATION(ClassName, Operation) std::string_view(#Operation), &ClassName::Operation

namespace cw {

enum class CallArgumentKind { None, Int, Float, Bool, String };
inline constexpr std::string_view kCallArgumentKindNames[] = {"None", "Int", "Float", "Bool", "String"};
constexpr std::span<const std::string_view> EnumNames(CallArgumentKind) { return kCallArgumentKindNames; }

// One bound call, as a scene sets it. With no argument, a valued event passes its own value.
struct BoundCall {
  Ptr<Component> target;
  std::string operation;
  CallArgumentKind argumentKind = CallArgumentKind::None;
  int intArgument = 0;
  float floatArgument = 0.0f;
  bool boolArgument = false;
  std::string stringArgument;

  // The class of the target as the scripts name it; empty once the target is gone.
  std::string_view targetClass() const { return target ? target->className() : std::string_view(); }

  void VisitFields(FieldVisitor& v) {
    CW_FIELD(v, target);
    CW_FIELD(v, operation);
    CW_FIELD(v, argumentKind);
    CW_FIELD(v, intArgument);
    CW_FIELD(v, floatArgument);
    CW_FIELD(v, boolArgument);
    CW_FIELD(v, stringArgument);
  }
};

template <class... Args>
class UiEvent {
 public:
  using Token = typename Event<Args...>::Token;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : calls_(other.calls_) {}
  UiEvent& operator=(const UiEvent& other) {
    calls_ = other.calls_;
    listeners_.Clear();
    return *this;
  }
  // A move (a vector of entries growing) keeps the listeners too.
  UiEvent(UiEvent&&) noexcept = default;
  UiEvent& operator=(UiEvent&&) noexcept = default;

  // Bound calls: an operation without arguments, or one given a fixed argument. The class
  // comes from the operation, so an operation a component inherits binds too.
  template <class T>
  void AddCall(std::type_identity_t<T>* target, std::string_view operation, void (T::*method)()) {
    Add<false>(target, operation, method, CallArgumentKind::None, [](BoundCall& c) {});
  }
  template <class T>
  void AddCall(std::type_identity_t<T>* target, std::string_view operation, void (T::*method)(int), int argument) {
    Add<false>(target, operation, method, CallArgumentKind::Int, [&](BoundCall& c) { c.intArgument = argument; });
  }
  template <class T>
  void AddCall(std::type_identity_t<T>* target, std::string_view operation, void (T::*method)(float), float argument) {
    Add<false>(target, operation, method, CallArgumentKind::Float, [&](BoundCall& c) { c.floatArgument = argument; });
  }
  template <class T>
  void AddCall(std::type_identity_t<T>* target, std::string_view operation, void (T::*method)(bool), bool argument) {
    Add<false>(target, operation, method, CallArgumentKind::Bool, [&](BoundCall& c) { c.boolArgument = argument; });
  }
  template <class T>
  void AddCall(std::type_identity_t<T>* target, std::string_view operation, void (T::*method)(const std::string&),
               std::string argument) {
    Add<false>(target, operation, method, CallArgumentKind::String, [&](BoundCall& c) { c.stringArgument = std::move(argument); });
  }
  // A call that receives the event's own value (a slider's float, a dropdown's index).
  template <class T>
    requires(sizeof...(Args) > 0)
  void AddCall(std::type_identity_t<T>* target, std::string_view operation, void (T::*method)(Args...)) {
    Add<true>(target, operation, method, CallArgumentKind::None, [](BoundCall& c) {});
  }
  void RemoveCalls() {
    for (Entry& entry : calls_) entry.live = false;
    Compact();
  }
  // The bound calls in order (removed ones included until the event is idle again).
  size_t callCount() const { return calls_.size(); }
  const BoundCall& call(size_t index) const { return calls_[index].call; }
  // True when a live bound call runs `operation` of a component of class `className`.
  bool Runs(std::string_view className, std::string_view operation) const {
    for (const Entry& entry : calls_) {
      if (entry.live && entry.call.target && entry.call.targetClass() == className && entry.call.operation == operation) {
        return true;
      }
    }
    return false;
  }

  // Run-time listeners.
  Token AddListener(typename Event<Args...>::Listener listener) { return listeners_.Add(std::move(listener)); }
  void RemoveListener(Token token) { listeners_.Remove(token); }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.listenerCount(); }

  // Bound calls first, in order, then the listeners. Calls whose target is gone are skipped;
  // calls added while raising run from the next raise on.
  void Invoke(Args... args) {
    ++raising_;
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!calls_[i].live) continue;
      Component* target = calls_[i].call.target.get();
      if (!target) continue;
      calls_[i].invoke(target, calls_[i], args...);
    }
    --raising_;
    Compact();
    listeners_.Invoke(args...);
  }

  void VisitFields(FieldVisitor& v) {
    for (size_t i = 0; i < calls_.size(); ++i) v("calls[" + std::to_string(i) + "]", calls_[i].call);
  }

 private:
  struct Entry;
  using Invoker = void (*)(Component* target, const Entry& entry, Args... args);
  struct Entry {
    BoundCall call;
    Invoker invoke;
    unsigned char method[16];
    bool live;
  };

  template <bool kPassesValue, class T, class Method, class Fill>
  void Add(T* target, std::string_view operation, Method method, CallArgumentKind kind, Fill fill) {
    static_assert(std::is_base_of_v<Component, T>, "bound calls target components");
    static_assert(sizeof(Method) <= sizeof(Entry::method));
    Entry entry{};
    entry.call.target = target;
    entry.call.operation = operation;
    entry.call.argumentKind = kind;
    fill(entry.call);
    std::memcpy(entry.method, &method, sizeof(Method));
    entry.invoke = &InvokeAs<T, Method, kPassesValue>;
    entry.live = true;
    (raising_ > 0 ? added_ : calls_).push_back(std::move(entry));
  }

  template <class T, class Method, bool kPassesValue>
  static void InvokeAs(Component* target, const Entry& entry, Args... args) {
    Method method;
    std::memcpy(&method, entry.method, sizeof(Method));
    T* self = static_cast<T*>(target);
    const BoundCall& c = entry.call;
    if constexpr (kPassesValue) {
      (self->*method)(args...);
    } else if constexpr (std::is_same_v<Method, void (T::*)()>) {
      (self->*method)();
    } else if constexpr (std::is_same_v<Method, void (T::*)(int)>) {
      (self->*method)(c.intArgument);
    } else if constexpr (std::is_same_v<Method, void (T::*)(float)>) {
      (self->*method)(c.floatArgument);
    } else if constexpr (std::is_same_v<Method, void (T::*)(bool)>) {
      (self->*method)(c.boolArgument);
    } else {
      (self->*method)(c.stringArgument);
    }
  }

  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(calls_, [](const Entry& entry) { return !entry.live; });
    for (Entry& entry : added_) {
      if (entry.live) calls_.push_back(std::move(entry));
    }
    added_.clear();
  }

  std::vector<Entry> calls_;
  std::vector<Entry> added_;
  Event<Args...> listeners_;
  int raising_ = 0;
};

}  // namespace cw
