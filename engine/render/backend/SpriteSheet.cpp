/*
 * Serves UI sprites from one shared texture, drawing each name and pixel size on first request and
 * answering later requests from a list. A miss in Get reserves a spot with Place, draws into a
 * reused buffer with Rasterise, then uploads just that rectangle. The texture, the list and the
 * shelf position describe the same contents, so Release resets them together, and Get calls it
 * when the art version moves on.
 */
#include "engine/render/backend/SpriteSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/render/backend/Gl.h"
#include "engine/ui/SpriteArt.h"

namespace cw::render {

SpriteSheet::SpriteSheet() = default;
SpriteSheet::~SpriteSheet() { Release(); }

// Destroys the entries too, so frame pointers handed out by Get dangle afterwards. With texture_
// back at 0, the next Get builds a fresh sheet.
void SpriteSheet::Release() {
  if (texture_ && gl.DeleteTextures) gl.DeleteTextures(1, &texture_);
  texture_ = 0;
  frames_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

bool SpriteSheet::Rasterise(const SpriteArt& art, int width, int height, int border, std::vector<std::uint8_t>& rgba) {
  if (!art.draw || width <= 0 || height <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through an error surface, never a null pointer, and that surface still
    // takes a destroy.
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  art.draw(cr, width, height, border);
  cairo_destroy(cr);
  // Cairo may hold drawing back; the flush must come before the pixels are read directly.
  cairo_surface_flush(surface);
  // Cairo keeps premultiplied ARGB in native-endian 32-bit words; the sheet takes RGBA bytes.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo's rows may be padded, so they are stepped by stride, while the output is packed at width
  // * 4 bytes.
  const int stride = cairo_image_surface_get_stride(surface);
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(stride) * y);
    std::uint8_t* out = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      out[x * 4 + 0] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
      out[x * 4 + 1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
      out[x * 4 + 2] = static_cast<std::uint8_t>(p & 0xFF);
      out[x * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
  }
  cairo_surface_destroy(surface);
  return true;
}

// Fills shelves left to right and top to bottom. The offset of 1 inside 2 pixels of padding leaves
// a clear texel on every side, so linear sampling does not pick up a neighbour. A 40x24 sprite
// takes 42x26: the first lands at (1, 1), the next at (43, 1).
bool SpriteSheet::Place(int width, int height, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  if (w > kSize) return false;
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kSize) return false;
  x = shelfX_ + 1;
  y = shelfY_ + 1;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const SpriteFrame* SpriteSheet::Get(std::string_view name, float width, float height, float border) {
  const SpriteArt* art = SpriteArtSet::Find(name);
  if (!art || !art->draw) return nullptr;
  if (artVersion_ != SpriteArtSet::version()) {
    // Art changed under its names: draw everything again.
    Release();
    artVersion_ = SpriteArtSet::version();
  }
  // A sliced sprite is its two corners and a stretchable middle of two pixels; a whole one is
  // drawn at its rectangle's size rounded up to the next step.
  int w = 0, h = 0, b = 0;
  if (art->border > 0.0f) {
    // A border of 11.3 becomes 12, giving a 26x26 drawing whatever the rectangle's size.
    b = std::clamp(static_cast<int>(std::ceil(border)), 1, 256);
    w = h = 2 * b + 2;
  } else {
    const auto step = [](float pixels) {
      const int whole = std::clamp(static_cast<int>(std::ceil(pixels)), 1, 1024);
      // 61.2 pixels round up to 62, then to 64.
      return (whole + kSizeStep - 1) / kSizeStep * kSizeStep;
    };
    w = step(width);
    h = step(height);
  }
  for (const auto& entry : frames_) {
    if (entry->width == w && entry->height == h && entry->border == b && entry->name == name) return &entry->frame;
  }
  if (!texture_) {
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    std::vector<std::uint8_t> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    SetLinearClampSampling();
  }
  int x = 0, y = 0;
  if (!Place(w, h, x, y) || !Rasterise(*art, w, h, b, scratch_)) {
    if (!fullLogged_) {
      Debug::LogWarning(Str("The UI sprite sheet is full: ", name, " and later sprites draw as plain rectangles"));
      fullLogged_ = true;
    }
    return nullptr;
  }
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  auto entry = std::make_unique<Entry>();
  entry->name = std::string(name);
  entry->width = w;
  entry->height = h;
  entry->border = b;
  entry->frame = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w), static_cast<float>(y + h),
                  w, h, b};
  // Entries are held by pointer, so frames returned earlier stay valid when the list grows.
  frames_.push_back(std::move(entry));
  return &frames_.back()->frame;
}

}  // namespace cw::render
