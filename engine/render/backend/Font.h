#pragma once
// Fonts for the UI: DejaVu faces rasterised by stb_truetype, one glyph set per face and size
// bucket (text of other sizes scales the nearest larger bucket). Every glyph set lives in one
// shared single-channel texture, packed in bands as each set is first used, and the texture
// starts with a white block, so plain rectangles and texts of every size and style draw from
// the same texture and a whole menu stays a draw call or two. Texture coordinates are in
// texels (the shader divides by the texture's size), so the texture can grow taller without
// touching glyphs already placed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace cw::render {

struct Glyph {
  float x0, y0, x1, y1;  // quad relative to the pen on the baseline, bucket pixels, y down
  float u0, v0, u1, v1;  // texels of the shared texture
  float advance;
  bool present = false;
};

struct FontAtlas {
  int pixelHeight = 0;
  unsigned texture = 0;                 // the shared texture
  float ascent = 0.0f, descent = 0.0f;  // bucket pixels (descent negative)
  float whiteU = 0.0f, whiteV = 0.0f;   // texels inside the white block
  std::vector<Glyph> glyphs;  // first codepoint kFirstCodepoint
  static constexpr int kFirstCodepoint = 32;
  static constexpr int kLastCodepoint = 255;
  const Glyph* Find(unsigned codepoint) const;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  // The atlas for text of that face, style and pixel size; null when the face file is missing
  // (logged once). Atlases are made on first use.
  const FontAtlas* Atlas(std::string_view font, FontStyle style, float pixelSize);
  // The atlas that serves plain rectangles (any loaded one); null without fonts.
  const FontAtlas* AnyAtlas();
  // The shared texture (0 before the first glyph set) and its size in texels.
  unsigned texture() const { return texture_; }
  int textureWidth() const { return kTextureWidth; }
  int textureHeight() const { return textureHeight_; }
  int glyphSetCount() const { return static_cast<int>(atlases_.size()); }
  void Release();

  static constexpr int kTextureWidth = 2048;

 private:
  struct Face;
  Face* LoadFace(std::string_view font, FontStyle style);
  std::vector<std::unique_ptr<Face>> faces_;
  std::vector<std::unique_ptr<FontAtlas>> atlases_;
  std::vector<std::pair<const Face*, int>> atlasKeys_;
  // The shared texture and its pixels on the CPU (kept, so growing it re-uploads them).
  void EnsureTexture();
  bool GrowTo(int rows);
  unsigned texture_ = 0;
  int textureHeight_ = 0;
  int rowsUsed_ = 0;  // band rows packed so far, the white block included
  int maxHeight_ = 0;
  bool fullLogged_ = false;
  std::vector<unsigned char> pixels_;
};

// Reads the next UTF-8 codepoint at `i` and moves past it (malformed bytes read as '?').
unsigned NextCodepoint(std::string_view text, size_t& i);

}  // namespace cw::render
