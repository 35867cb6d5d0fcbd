#pragma once
// Steps the challenge managers share: the entry chosen in the level select, the coach chosen in
// the garage, and placing a coach at a start pose.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace cw::challenges {

// The garage's coach index ("PlayerBusPointer"), the index of every per-coach array.
int CoachIndex();

// The entry stored under `key`. A value with no entry in the scene's arrays (`count` is the
// smaller of their sizes) is a broken store or scene: one error line, and entry 0.
int ChosenEntry(std::string_view key, size_t levelCount, size_t startCount);

// The object at `index`, or null when the array has none there.
GameObject* At(const std::vector<Ptr<GameObject>>& objects, int index);

// Puts `vehicle` at `pose`: hidden while it moves, its body's velocities zeroed, the physics
// told at once, shown again. Nothing happens when either is missing.
void PlaceAt(GameObject* vehicle, GameObject* pose);

}  // namespace cw::challenges
