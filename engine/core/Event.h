#pragma once
// A multicast event. Listeners may be added and removed while the event is being raised:
// a listener removed during a raise is not called afterwards, one added is called from the
// next raise on. A listener bound to an object is skipped and dropped once that object dies.

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Object.h"

namespace cw {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Add(Listener listener) { return AddEntry(std::move(listener), PtrBase(), {}); }

  // Binds a member function of an object; RemoveListener with the same pair removes it.
  template <class T>
  void AddListener(T* target, void (T::*method)(Args...)) {
    AddEntry([target, method](Args... args) { (target->*method)(args...); }, PtrBase(target), KeyOf(target, method));
  }
  template <class T>
  void RemoveListener(T* target, void (T::*method)(Args...)) {
    Key key = KeyOf(target, method);
    for (auto* list : {&entries_, &added_}) {
      for (Entry& entry : *list) {
        if (entry.live && entry.bound && entry.key == key) {
          entry.live = false;
          Compact();
          return;
        }
      }
    }
  }

  void Remove(Token token) {
    for (auto* list : {&entries_, &added_}) {
      for (Entry& entry : *list) {
        if (entry.token == token) entry.live = false;
      }
    }
    Compact();
  }

  void Invoke(Args... args) {
    ++raising_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!entries_[i].live) continue;
      if (entries_[i].bound && !entries_[i].owner) {
        entries_[i].live = false;
        continue;
      }
      entries_[i].listener(args...);  // additions wait in added_, so entries_ stays put
    }
    --raising_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  size_t listenerCount() const {
    size_t n = 0;
    for (const Entry& entry : entries_) n += entry.live ? 1 : 0;
    for (const Entry& entry : added_) n += entry.live ? 1 : 0;
    return n;
  }
  void Clear() {
    for (Entry& entry : entries_) entry.live = false;
    for (Entry& entry : added_) entry.live = false;
    Compact();
  }

 private:
  struct Key {
    const void* target = nullptr;
    unsigned char method[16] = {};
    bool operator==(const Key& other) const {
      return target == other.target && std::memcmp(method, other.method, sizeof method) == 0;
    }
  };
  struct Entry {
    Token token;
    Listener listener;
    PtrBase owner;
    Key key;
    bool bound;
    bool live;
  };

  template <class T>
  static Key KeyOf(T* target, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Key::method));
    Key key;
    key.target = target;
    std::memcpy(key.method, &method, sizeof(method));
    return key;
  }

  Token AddEntry(Listener listener, PtrBase owner, Key key) {
    const bool bound = static_cast<bool>(owner);
    auto& list = raising_ > 0 ? added_ : entries_;
    list.push_back({++lastToken_, std::move(listener), std::move(owner), key, bound, true});
    return lastToken_;
  }

  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
    for (Entry& entry : added_) {
      if (entry.live) entries_.push_back(std::move(entry));
    }
    added_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // listeners added while raising
  Token lastToken_ = 0;
  int raising_ = 0;
};

}  // namespace cw
