#pragma once
// Screen rectangles of laid-out widgets, for the layout tests of the menus and the HUD.

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace cw::app::testing {

struct Box {
  float x0, y0, x1, y1;  // screen pixels
  bool Overlaps(const Box& o, float slack) const {
    return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
  }
  bool Inside(const Box& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  bool Finite() const { return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1); }
};

// The screen box that holds the rectangle's four corners.
inline Box BoxOf(const RectTransform* rect) {
  Vector3 c[4];
  rect->GetWorldCorners(c);
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vector3& p : c) {
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

}  // namespace cw::app::testing
