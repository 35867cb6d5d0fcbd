#pragma once
// Coroutines in the engine's frame, as C++20 coroutines:
//
//   Coroutine Fade() {
//     co_await WaitForSeconds{3.5f};      // scaled time: frozen while the time scale is 0
//     co_await NextFrame{};               // the next frame's update
//     co_await WaitForFixedUpdate{};      // after the next fixed step
//     co_await WaitForEndOfFrame{};       // after rendering of this frame
//   }
//   StartCoroutine(Fade());
//
// A coroutine belongs to the component that started it and stops when that component's
// object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace cw {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, FixedStep, EndOfFrame, Until, Coroutine };

// Identifies a started coroutine, for StopCoroutine and for waiting on it.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

struct CoroutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;  // for the timed waits: how long
  std::function<bool()> until;  // for WaitUntil: resume when it reads true
  uint64_t coroutine = 0;       // for waiting on another coroutine
};

class Coroutine {
 public:
  struct promise_type {
    CoroutineWait wait;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  explicit WaitAwaiter(WaitKind kind, double seconds = 0.0) {
    wait.kind = kind;
    wait.seconds = seconds;
  }
  CoroutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::NextFrame); }
};
struct WaitForSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::Seconds, seconds); }
};
struct WaitForSecondsRealtime {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::RealSeconds, seconds); }
};
struct WaitForFixedUpdate {
  detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::FixedStep); }
};
struct WaitForEndOfFrame {
  detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::EndOfFrame); }
};
struct WaitUntil {
  std::function<bool()> condition;
  detail::WaitAwaiter operator co_await() const {
    detail::WaitAwaiter awaiter(WaitKind::Until);
    awaiter.wait.until = condition;
    return awaiter;
  }
};
struct WaitWhile {
  std::function<bool()> condition;
  detail::WaitAwaiter operator co_await() const {
    detail::WaitAwaiter awaiter(WaitKind::Until);
    awaiter.wait.until = [c = condition] { return !c(); };
    return awaiter;
  }
};
// Waits until another started coroutine has finished or stopped.
inline detail::WaitAwaiter operator co_await(CoroutineHandle other) {
  detail::WaitAwaiter awaiter(WaitKind::Coroutine);
  awaiter.wait.coroutine = other.id;
  return awaiter;
}

}  // namespace cw
