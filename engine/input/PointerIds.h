#pragma once
// One numbering for everything that points at the screen, shared by the touch list and the
// UI's event system, so "is pointer N over a widget" asks about the finger the touch list
// calls N. The mouse always has kMousePointerId; each platform finger gets the lowest free id
// when it lands, keeps it until it lifts, and frees it then for the next finger.

#include <array>
#include <optional>

#include "engine/math/Vector2.h"

namespace cw {

class PointerIds {
 public:
  static constexpr int kMousePointerId = -1;
  // Fingers at once; one more finger is ignored until one lifts (the touch list holds as many).
  static constexpr int kMaxFingers = 10;

  // The finger's id from its landing on: a new one, or the one it has when it was never
  // reported up; none when every id is taken.
  std::optional<int> Land(long long platformFinger);
  // The id of a finger on the screen; none for a finger that never landed.
  std::optional<int> Find(long long platformFinger) const;
  // The finger's id, freed; none for a finger that never landed.
  std::optional<int> Lift(long long platformFinger);
  void Clear() { used_.fill(false); }

 private:
  std::array<long long, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> used_{};
};

// One change of a pointer, in screen pixels from the bottom left, under its shared id.
enum class PointerAction { None, Down, Move, Up };
struct PointerReport {
  PointerAction action = PointerAction::None;
  int pointerId = 0;
  Vector2 position;
};

}  // namespace cw
