#pragma once
// The fingers on the screen, frame by frame: a touch begins, moves or stays, and ends; a
// touch that ended is gone the frame after. The platform layer and the automation scripts
// report finger events as they come; the frame's start turns them into this frame's
// phases, so every component sees the same touches during a frame, and sees each phase:
// a tap shorter than a frame still begins on one frame and ends on the next.

#include <array>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"

namespace cw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;        // screen pixels from the bottom left
  Vector2 deltaPosition;   // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Touches final : public EngineSubsystem {
 public:
  static constexpr int kMaxTouches = 10;

  // The running engine's touches, made on first use.
  static Touches& current();

  // This frame's touches.
  static int touchCount();
  static const Touch& GetTouch(int index);

  // Finger events as the platform sends them; they show from the next frame's start.
  void FingerDown(int fingerId, const Vector2& position);
  void FingerMove(int fingerId, const Vector2& position);
  void FingerUp(int fingerId, const Vector2& position);
  // Whether the finger is on the screen by the events reported so far (this frame's
  // touches show it only from the next frame's start).
  bool IsFingerDown(int fingerId) const;

  void BeginFrame() override;

 private:
  enum class EventKind { Down, Move, Up };
  struct FingerEvent {
    EventKind kind;
    int fingerId;
    Vector2 position;
  };
  void Apply(const FingerEvent& event);
  Touch* Find(int fingerId);

  std::array<Touch, kMaxTouches> touches_{};
  int count_ = 0;
  // Events since the last frame start; beyond the capacity the oldest moves are dropped first.
  static constexpr int kMaxPending = 64;
  std::array<FingerEvent, kMaxPending> pending_{};
  int pendingCount_ = 0;
};

}  // namespace cw
