#pragma once
// StaticBatching: merges the meshes of everything under a root that never moves (the city's
// buildings, kerbs, lamp posts) into a few combined meshes, one per material and shadow
// setting in each square cell of the ground, so a street of a hundred objects draws in a
// handful of calls and still culls by cell. The originals' renderers are switched off (their
// colliders and other components stay); the combined meshes hang under the root, in its
// space, and move with it. Call it once the scene's static part is built.

#include "engine/core/GameObject.h"

namespace cw {

class StaticBatchingUtility {
 public:
  // The size of a cell on the ground, metres.
  static constexpr float kCellSize = 128.0f;
  // Merges the enabled mesh renderers under `root` (itself included) on active objects; returns
  // how many renderers were merged away. Renderers alone in their group stay as they are.
  static int Combine(GameObject* root);
};

}  // namespace cw
