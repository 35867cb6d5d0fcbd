#pragma once
// The static events a listener hears, as one table of (event, handler) rows. Subscribing and
// unsubscribing walk the same rows, so every handler added is removed again:
//
//   const EventLink<Coach> Coach::kHeardEvents[] = {
//       Hear<Horn::onPressed, &Coach::OnHorn>,
//       Hear<Doors::onOpened, &Coach::OnDoorsOpened>,
//   };
//   void Coach::OnEnable() { LinkEvents(kHeardEvents, *this, true); }
//   void Coach::OnDisable() { LinkEvents(kHeardEvents, *this, false); }

#include <cstddef>

namespace cw {

// Adds (subscribe) or removes one handler of `listener`.
template <class T>
using EventLink = void (*)(T& listener, bool subscribe);

namespace event_links_detail {
template <class Method>
struct ListenerOf;
template <class T, class... Args>
struct ListenerOf<void (T::*)(Args...)> {
  using type = T;
};
}  // namespace event_links_detail

// The row for a static `event` whose raises call `method` of the listener.
template <auto& event, auto method>
void Hear(typename event_links_detail::ListenerOf<decltype(method)>::type& listener, bool subscribe) {
  if (subscribe) {
    event.AddListener(&listener, method);
  } else {
    event.RemoveListener(&listener, method);
  }
}

template <class T, std::size_t N>
void LinkEvents(const EventLink<T> (&links)[N], T& listener, bool subscribe) {
  for (EventLink<T> link : links) link(listener, subscribe);
}

}  // namespace cw
