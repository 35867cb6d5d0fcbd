#pragma once
// SpriteArt: the vector drawings behind the UI's sprites. The game registers each drawing
// under a sprite name; the renderer draws it through cairo the first time an Image needs that
// sprite at a size, so panels, buttons and icons stay sharp at every screen resolution.
//
// A sliced sprite (border > 0) is a nine-slice: the renderer draws it once at a small size
// whose corners are `border` reference units on this screen, then stretches its edges and
// middle over the image's rectangle while the corners keep their size. A whole sprite
// (border 0) is drawn at the rectangle's own size.

#include <string>
#include <string_view>

using cairo_t = struct _cairo;

namespace cw {

struct SpriteArt {
  // Draws the sprite into a surface of width x height pixels (origin at the top left, cleared
  // to transparent); `border` is the sliced corner's size in pixels (0 for a whole sprite).
  using Draw = void (*)(cairo_t* cr, double width, double height, double border);
  Draw draw = nullptr;
  float border = 0.0f;  // reference units; 0 for a whole sprite
};

class SpriteArtSet {
 public:
  // Registers (or replaces) the art of a sprite name.
  static void Add(std::string_view name, SpriteArt art);
  // The art of a sprite name; null when nothing is registered under it.
  static const SpriteArt* Find(std::string_view name);
  // Grows on every change, so a renderer can tell when its drawings are stale.
  static unsigned version();
};

}  // namespace cw
