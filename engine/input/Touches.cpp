#include "engine/input/Touches.h"

#include <algorithm>

namespace cw {

Touches& Touches::current() { return Engine::current().GetOrAddSubsystem<Touches>(); }

int Touches::touchCount() {
  if (!Engine::currentOrNull()) return 0;
  return current().count_;
}

const Touch& Touches::GetTouch(int index) {
  Touches& touches = current();
  return touches.touches_[static_cast<size_t>(std::clamp(index, 0, kMaxTouches - 1))];
}

void Touches::FingerDown(int fingerId, const Vector2& position) {
  if (pendingCount_ < kMaxPending) pending_[static_cast<size_t>(pendingCount_++)] = {EventKind::Down, fingerId, position};
}

void Touches::FingerMove(int fingerId, const Vector2& position) {
  // Consecutive moves of one finger fold into the last one: only where it ended counts.
  for (int i = pendingCount_ - 1; i >= 0; --i) {
    FingerEvent& event = pending_[static_cast<size_t>(i)];
    if (event.fingerId != fingerId) continue;
    if (event.kind == EventKind::Move) {
      event.position = position;
      return;
    }
    break;
  }
  if (pendingCount_ < kMaxPending) pending_[static_cast<size_t>(pendingCount_++)] = {EventKind::Move, fingerId, position};
}

void Touches::FingerUp(int fingerId, const Vector2& position) {
  if (pendingCount_ < kMaxPending) {
    pending_[static_cast<size_t>(pendingCount_++)] = {EventKind::Up, fingerId, position};
    return;
  }
  // A full queue never loses a release: it replaces the newest event.
  pending_[static_cast<size_t>(kMaxPending - 1)] = {EventKind::Up, fingerId, position};
}

bool Touches::IsFingerDown(int fingerId) const {
  for (int i = pendingCount_ - 1; i >= 0; --i) {
    const FingerEvent& event = pending_[static_cast<size_t>(i)];
    if (event.fingerId == fingerId) return event.kind != EventKind::Up;
  }
  for (int i = 0; i < count_; ++i) {
    const Touch& touch = touches_[static_cast<size_t>(i)];
    if (touch.fingerId == fingerId) return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
  }
  return false;
}

Touch* Touches::Find(int fingerId) {
  for (int i = 0; i < count_; ++i) {
    if (touches_[static_cast<size_t>(i)].fingerId == fingerId) return &touches_[static_cast<size_t>(i)];
  }
  return nullptr;
}

void Touches::BeginFrame() {
  // Last frame's ended touches leave; the others stay until something moves them.
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    Touch touch = touches_[static_cast<size_t>(i)];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::zero;
    touches_[static_cast<size_t>(kept++)] = touch;
  }
  count_ = kept;
  // Every phase shows for at least one frame: a tap whose press and release came within one
  // frame begins now and ends on the next, and a finger that lifted and landed again ends
  // now and begins on the next. Once one event of a finger waits, its later ones wait too.
  int waiting = 0;
  for (int i = 0; i < pendingCount_; ++i) {
    const FingerEvent event = pending_[static_cast<size_t>(i)];
    bool wait = false;
    for (int j = 0; j < waiting && !wait; ++j) wait = pending_[static_cast<size_t>(j)].fingerId == event.fingerId;
    if (!wait) {
      const Touch* touch = Find(event.fingerId);
      const bool ended = touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
      wait = touch && ((event.kind == EventKind::Up && touch->phase == TouchPhase::Began) ||
                       (event.kind == EventKind::Down && ended));
    }
    if (wait) {
      pending_[static_cast<size_t>(waiting++)] = event;
    } else {
      Apply(event);
    }
  }
  pendingCount_ = waiting;
}

void Touches::Apply(const FingerEvent& event) {
  Touch* touch = Find(event.fingerId);
  switch (event.kind) {
    case EventKind::Down:
      if (!touch) {
        if (count_ == kMaxTouches) return;
        touch = &touches_[static_cast<size_t>(count_++)];
      }
      *touch = {event.fingerId, event.position, Vector2::zero, TouchPhase::Began};
      return;
    case EventKind::Move:
      if (!touch) return;
      touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
      touch->position = event.position;
      // A touch that began this frame reports its beginning first.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      return;
    case EventKind::Up:
      if (!touch) return;
      touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
      touch->position = event.position;
      touch->phase = TouchPhase::Ended;
      return;
  }
}

}  // namespace cw
