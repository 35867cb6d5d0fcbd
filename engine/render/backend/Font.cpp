/*
 * Turns font faces into glyph sets at a few fixed pixel sizes, all packed into one single-channel
 * texture, and decodes UTF-8 text. Atlas drives the work: it loads the face, picks a size, packs
 * the glyphs into a temporary band, and copies that band below the rows already used. A copy of
 * the texture stays in memory so that growing can upload everything again. Release drops the
 * texture and the sets but keeps the loaded faces, so the next Atlas call rebuilds from them.
 * Building and releasing sets need a current GL context.
 */
#include "engine/render/backend/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/render/backend/Gl.h"

namespace cw::render {
namespace {

constexpr int kBuckets[] = {24, 48, 96, 160};
constexpr int kWhiteRows = 4;
constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/local/share/fonts/"};

std::string FaceFile(std::string_view font, FontStyle style) {
  // DejaVu's file names: DejaVuSans.ttf, DejaVuSans-Bold.ttf, -Oblique, -BoldOblique.
  std::string base = font.empty() ? "DejaVuSans" : std::string(font);
  // Names outside the DejaVu family fall back to the default face.
  if (base.starts_with("DejaVuSans") == false && base.starts_with("DejaVu") == false) base = "DejaVuSans";
  switch (style) {
    case FontStyle::Bold: return base + "-Bold.ttf";
    // Sans and Sans Mono name their slanted files Oblique; the other faces use Italic, as in
    // DejaVuSerif-Italic.ttf.
    case FontStyle::Italic: return base + (base == "DejaVuSans" || base == "DejaVuSansMono" ? "-Oblique.ttf" : "-Italic.ttf");
    case FontStyle::BoldAndItalic: return base + (base == "DejaVuSans" || base == "DejaVuSansMono" ? "-BoldOblique.ttf" : "-BoldItalic.ttf");
    default: return base + ".ttf";
  }
}

}  // namespace

// The font info points into data, so the bytes must stay unchanged as long as the face is used.
// The face's address also serves as part of the atlas key.
struct FontLibrary::Face {
  std::string key;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
};

// Null means the codepoint is out of range or the font has no glyph for it.
const Glyph* FontAtlas::Find(unsigned codepoint) const {
  if (codepoint < static_cast<unsigned>(kFirstCodepoint) || codepoint > static_cast<unsigned>(kLastCodepoint)) return nullptr;
  const Glyph& g = glyphs[codepoint - kFirstCodepoint];
  return g.present ? &g : nullptr;
}

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() { Release(); }

void FontLibrary::Release() {
  if (texture_ && gl.DeleteTextures) gl.DeleteTextures(1, &texture_);
  // A zero texture makes EnsureTexture start afresh. Atlas pointers handed out earlier are invalid
  // from here on.
  texture_ = 0;
  textureHeight_ = 0;
  rowsUsed_ = 0;
  pixels_.clear();
  atlases_.clear();
  atlasKeys_.clear();
}

void FontLibrary::EnsureTexture() {
  if (texture_) return;
  int maxSize = 2048;
  gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  maxHeight_ = std::max(maxSize, 2048);
  textureHeight_ = 512;
  pixels_.assign(static_cast<size_t>(kTextureWidth) * static_cast<size_t>(textureHeight_), 0);
  // The white block: the first rows, clear of any glyph.
  std::fill(pixels_.begin(), pixels_.begin() + kTextureWidth * kWhiteRows, static_cast<unsigned char>(255));
  // One blank row keeps filtered glyph edges from picking up white.
  rowsUsed_ = kWhiteRows + 1;
  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  // Rows are tightly packed single bytes, while GL by default expects each row to start on a
  // multiple of four.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureWidth, textureHeight_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  SetLinearClampSampling();
}

// Doubles the height until the rows fit: from 512, a need for 1300 gives 2048. Past the limit it
// returns false and changes nothing.
bool FontLibrary::GrowTo(int rows) {
  if (rows <= textureHeight_) return true;
  int height = textureHeight_;
  while (height < rows) height *= 2;
  if (height > maxHeight_) return false;
  // The width is fixed, so resizing only appends rows and every packed glyph keeps its place.
  pixels_.resize(static_cast<size_t>(kTextureWidth) * static_cast<size_t>(height), 0);
  textureHeight_ = height;
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The texture keeps its name and only its storage is replaced, so existing atlases still refer
  // to the right one.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureWidth, textureHeight_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  return true;
}

FontLibrary::Face* FontLibrary::LoadFace(std::string_view font, FontStyle style) {
  std::string file = FaceFile(font, style);
  for (auto& face : faces_) {
    // Failures are remembered too, so a missing file is searched for and warned about once.
    if (face->key == file) return face->ok ? face.get() : nullptr;
  }
  auto face = std::make_unique<Face>();
  face->key = file;
  for (const char* folder : kFontFolders) {
    std::ifstream in(std::string(folder) + file, std::ios::binary);
    if (!in) continue;
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    break;
  }
  if (!face->data.empty() && stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
    face->ok = true;
  } else {
    Debug::LogWarning(Str("Font file ", file, " not found or unreadable (install fonts-dejavu-core): its texts are not drawn"));
  }
  faces_.push_back(std::move(face));
  return faces_.back()->ok ? faces_.back().get() : nullptr;
}

const FontAtlas* FontLibrary::Atlas(std::string_view font, FontStyle style, float pixelSize) {
  Face* face = LoadFace(font, style);
  if (!face) {
    // Another style of the default face still serves.
    face = LoadFace("DejaVuSans", FontStyle::Normal);
    if (!face) return nullptr;
  }
  int bucket = kBuckets[std::size(kBuckets) - 1];
  for (int b : kBuckets) {
    // A set may be enlarged by up to a tenth before the next is chosen: 26 px uses the 24 set, 27
    // px the 48 set. Anything above 105.6 px uses 160.
    if (pixelSize <= b * 1.1f) {
      bucket = b;
      break;
    }
  }
  for (size_t i = 0; i < atlasKeys_.size(); ++i) {
    // The key holds the face actually loaded, so fonts that fell back to the default share its
    // sets.
    if (atlasKeys_[i].first == face && atlasKeys_[i].second == bucket) return atlases_[i].get();
  }

  EnsureTexture();
  auto atlas = std::make_unique<FontAtlas>();
  atlas->pixelHeight = bucket;
  const int glyphCount = FontAtlas::kLastCodepoint - FontAtlas::kFirstCodepoint + 1;
  // Pack the set into a band as wide as the shared texture, then copy the rows it used.
  const int width = kTextureWidth;
  // The first guess allows each glyph a padded cell plus half again for waste: at 24 px that is 28
  // × 20 × 3 / 2 = 840 texels.
  int packHeight = 64;
  while (packHeight * width < glyphCount * (bucket + 4) * (bucket * 7 / 10 + 4) * 3 / 2) packHeight *= 2;
  std::vector<unsigned char> band;
  std::vector<stbtt_packedchar> packed(static_cast<size_t>(glyphCount));
  bool ok = false;
  // If some glyph does not fit, the band is cleared, doubled in height and packed again, four
  // tries in all.
  for (int attempt = 0; attempt < 4 && !ok; ++attempt, packHeight *= 2) {
    band.assign(static_cast<size_t>(width) * static_cast<size_t>(packHeight), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, band.data(), width, packHeight, width, 1, nullptr);
    ok = stbtt_PackFontRange(&pack, face->data.data(), 0, static_cast<float>(bucket), FontAtlas::kFirstCodepoint,
                             glyphCount, packed.data()) != 0;
    stbtt_PackEnd(&pack);
  }
  int usedRows = 0;
  for (const stbtt_packedchar& p : packed) usedRows = std::max(usedRows, static_cast<int>(p.y1) + 1);
  const int top = rowsUsed_;
  // rowsUsed_ moves only after success, so a failure here leaves the existing sets and the shared
  // picture untouched.
  if (!ok || !GrowTo(top + usedRows)) {
    if (!fullLogged_) {
      Debug::LogWarning(Str("The UI font texture is full: text of ", bucket, " px is drawn from a smaller size"));
      fullLogged_ = true;
    }
    // The largest set of this face already made serves instead.
    const FontAtlas* best = nullptr;
    for (size_t i = 0; i < atlasKeys_.size(); ++i) {
      if (atlasKeys_[i].first == face && (!best || atlases_[i]->pixelHeight > best->pixelHeight)) best = atlases_[i].get();
    }
    // With no set of this face, another face's text is better than none; null remains only when
    // nothing was ever built.
    if (!best && !atlases_.empty()) best = atlases_.front().get();
    return best;
  }
  std::copy(band.begin(), band.begin() + static_cast<std::ptrdiff_t>(width) * usedRows,
            pixels_.begin() + static_cast<std::ptrdiff_t>(width) * top);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Only the new rows are uploaded; the rest of the texture already matches pixels_.
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width, usedRows, GL_RED, GL_UNSIGNED_BYTE,
                   pixels_.data() + static_cast<size_t>(width) * static_cast<size_t>(top));
  rowsUsed_ = top + usedRows + 1;

  atlas->texture = texture_;
  atlas->whiteU = 2.0f;
  // The point lies in the middle of the white rows, so its filtered neighbours are white as well.
  atlas->whiteV = kWhiteRows * 0.5f;
  // The same scale the packer used for this pixel height, so the line metrics match the glyphs.
  // Descent comes out negative for fonts that reach below the baseline.
  const float scale = stbtt_ScaleForPixelHeight(&face->info, static_cast<float>(bucket));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  atlas->ascent = ascent * scale;
  atlas->descent = descent * scale;
  atlas->glyphs.resize(static_cast<size_t>(glyphCount));
  for (int i = 0; i < glyphCount; ++i) {
    const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
    Glyph& g = atlas->glyphs[static_cast<size_t>(i)];
    // The packer fills an entry even for characters the font lacks, so presence is asked of the
    // font itself; the first codepoint always counts.
    g.present = stbtt_FindGlyphIndex(&face->info, FontAtlas::kFirstCodepoint + i) != 0 || i == 0;
    g.x0 = p.xoff;
    g.y0 = p.yoff;
    g.x1 = p.xoff2;
    g.y1 = p.yoff2;
    g.u0 = static_cast<float>(p.x0);
    // Moves the row from the band to the shared texture: the first set starts at row 5, so band
    // row 1 becomes 6. Coordinates stay in texels, which growth does not alter, unlike fractions
    // of the height.
    g.v0 = static_cast<float>(p.y0 + top);
    g.u1 = static_cast<float>(p.x1);
    g.v1 = static_cast<float>(p.y1 + top);
    g.advance = p.xadvance;
  }

  // Both lists are matched by index and must grow together.
  atlasKeys_.emplace_back(face, bucket);
  atlases_.push_back(std::move(atlas));
  return atlases_.back().get();
}

// For callers content with whatever set exists; it can still return null when the default face
// cannot be loaded.
const FontAtlas* FontLibrary::AnyAtlas() {
  if (!atlases_.empty()) return atlases_.front().get();
  return Atlas("DejaVuSans", FontStyle::Normal, 24.0f);
}

// Reads one UTF-8 character and moves i past it; i must be inside the text. Malformed input gives
// '?' and still advances by at least one byte, so a loop over the text ends.
unsigned NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // A stray continuation byte or a sequence cut off by the end of the text costs one byte.
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return '?';
  }
  // The mask keeps the lead byte's payload: C3 A9 gives 3, then 3 × 64 + 41 = 233, which is é.
  unsigned code = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next >> 6) != 0x2) {
      // Stops on the offending byte rather than after it, since it may start the next character.
      i += static_cast<size_t>(k);
      return '?';
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return code;
}

}  // namespace cw::render
