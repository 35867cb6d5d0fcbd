#pragma once
// GL: render state that game code may switch around a camera's drawing. A mirrored
// projection turns every triangle's winding, so a mirror inverts culling from its camera's
// pre-render event to its post-render event.

namespace cw {

class GL {
 public:
  // Cull the faces turned towards the camera instead of those turned away.
  static inline bool invertCulling = false;
};

}  // namespace cw
