#pragma once
// Fonts for the UI: DejaVu faces rasterised by stb_truetype into single-channel atlases, one
// per face and size bucket (text of other sizes scales the nearest larger bucket). Every atlas
// keeps a white block in its last rows, so plain rectangles draw from the same texture as
// the texts and a run of widgets stays one draw call.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace cw::render {

struct Glyph {
  float x0, y0, x1, y1;  // quad relative to the pen on the baseline, bucket pixels, y down
  float u0, v0, u1, v1;
  float advance;
  bool present = false;
};

struct FontAtlas {
  int pixelHeight = 0;
  int width = 0, height = 0;
  unsigned texture = 0;
  float ascent = 0.0f, descent = 0.0f;  // bucket pixels (descent negative)
  float whiteU = 0.0f, whiteV = 0.0f;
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
  void Release();

 private:
  struct Face;
  Face* LoadFace(std::string_view font, FontStyle style);
  std::vector<std::unique_ptr<Face>> faces_;
  std::vector<std::unique_ptr<FontAtlas>> atlases_;
  std::vector<std::pair<const Face*, int>> atlasKeys_;
};

// Reads the next UTF-8 codepoint at `i` and moves past it (malformed bytes read as '?').
unsigned NextCodepoint(std::string_view text, size_t& i);

}  // namespace cw::render
