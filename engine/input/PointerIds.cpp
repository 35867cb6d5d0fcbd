/*
 * Hands out small pointer ids from two parallel arrays, where the shared index is the id and a
 * stored finger number counts only while its used_ flag is set.
 */
#include "engine/input/PointerIds.h"

namespace cw {

std::optional<int> PointerIds::Land(long long platformFinger) {
  if (const std::optional<int> known = Find(platformFinger)) return known;
  for (int id = 0; id < kMaxFingers; ++id) {
    if (used_[static_cast<size_t>(id)]) continue;
    used_[static_cast<size_t>(id)] = true;
    fingers_[static_cast<size_t>(id)] = platformFinger;
    return id;
  }
  return std::nullopt;
}

std::optional<int> PointerIds::Find(long long platformFinger) const {
  for (int id = 0; id < kMaxFingers; ++id) {
    if (used_[static_cast<size_t>(id)] && fingers_[static_cast<size_t>(id)] == platformFinger) return id;
  }
  return std::nullopt;
}

std::optional<int> PointerIds::Lift(long long platformFinger) {
  const std::optional<int> id = Find(platformFinger);
  // The old number stays in fingers_, but Find tests the flag first, so it cannot match again
  // until Land reuses the slot.
  if (id) used_[static_cast<size_t>(*id)] = false;
  return id;
}

}  // namespace cw
