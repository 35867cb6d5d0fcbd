#pragma once
// SpriteSheet: the UI's sprites, drawn from their vector art (SpriteArt) through cairo at the
// pixel size the screen asks for and packed into one premultiplied RGBA texture in shelves.
// A sprite is drawn once per size step (sizes are rounded up to whole steps, so a button's
// press animation does not draw it again every frame) and kept until the renderer is released.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cw {
struct SpriteArt;
}

namespace cw::render {

// A drawn sprite: its texels in the sheet and, when sliced, its corner size in pixels.
struct SpriteFrame {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texels, v0 the top row
  int width = 0, height = 0;
  int border = 0;
};

class SpriteSheet {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kSizeStep = 8;  // whole sprites: pixels per size step
  static constexpr int kPadding = 2;

  SpriteSheet();
  ~SpriteSheet();
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;

  // The sprite `name` for a rectangle of width x height pixels whose sliced corners want
  // `border` pixels (ignored for a whole sprite); null when no art has that name or the sheet
  // is full (logged once).
  const SpriteFrame* Get(std::string_view name, float width, float height, float border);
  // The sheet's texture (0 before the first sprite).
  unsigned texture() const { return texture_; }
  int spriteCount() const { return static_cast<int>(frames_.size()); }
  void Release();

  // Draws `art` into rows of premultiplied RGBA, top row first: width x height pixels with
  // the corners at `border` pixels. False when cairo could not make the surface.
  static bool Rasterise(const SpriteArt& art, int width, int height, int border, std::vector<std::uint8_t>& rgba);

 private:
  struct Entry {
    std::string name;
    int width, height, border;
    SpriteFrame frame;
  };
  bool Place(int width, int height, int& x, int& y);

  std::vector<std::unique_ptr<Entry>> frames_;
  std::vector<std::uint8_t> scratch_;
  unsigned texture_ = 0;
  unsigned artVersion_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool fullLogged_ = false;
};

}  // namespace cw::render
