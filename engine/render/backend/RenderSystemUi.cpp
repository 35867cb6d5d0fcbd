// The UI pass: the canvases on top of the frame in sorting order, their images, texts and the
// buttons' tints, gathered into one vertex list drawn whenever the atlas texture changes.

#include "engine/render/backend/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace cw::render {

// Sets up the state shared by the whole pass, then walks each active root canvas twice: once for
// tints, once to gather its graphics. Vertices carry over from one canvas to the next, so a batch
// can span several; the closing FlushUi draws whatever is still waiting. With the depth test off,
// drawing order alone decides what covers what.
void RenderSystem::RenderUi() {
  uiVertices_.clear();
  uiAtlas_ = nullptr;
  gl.Viewport(0, 0, targetWidth_, targetHeight_);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
  gl.UseProgram(uiProgram_);
  gl.Uniform2f(uu_.screen, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
  // Unit 0 holds the font atlas, or a raw image's texture while one is drawn, and unit 1 the
  // sprite sheet. FlushUi and DrawRawImage bind to these same units.
  gl.Uniform1i(uu_.atlas, 0);
  gl.Uniform1i(uu_.sprites, 1);
  gl.Uniform1i(uu_.raw, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  for (Canvas* canvas : Canvas::SortedCanvases()) {
    // A nested canvas is reached through its root's tree, so taking it here as well would draw it
    // twice.
    if (!canvas->isRootCanvas() || !canvas->gameObject()->activeInHierarchy()) continue;
    // The buttons' tints for the graphics they drive.
    tints_.clear();
    // Must finish before the drawing walk starts: a selectable may drive a graphic that comes
    // earlier in the tree than itself.
    CollectTints(canvas->transform());
    DrawCanvasTree(canvas->transform());
  }
  FlushUi();
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
}

// Goes down the active part of the tree and pairs each colour-tinting selectable with the graphic
// it drives. An inactive object ends the descent, so its whole subtree adds nothing.
void RenderSystem::CollectTints(Transform* node) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    auto* selectable = dynamic_cast<Selectable*>(object->componentAt(i));
    if (!selectable || !selectable->enabled() || selectable->transition != SelectableTransition::ColorTint) continue;
    // An explicit target wins; without one the selectable tints the graphic on its own object, if
    // there is one.
    const Graphic* target =
        selectable->targetGraphic ? selectable->targetGraphic.get() : selectable->GetComponent<Graphic>();
    if (target) tints_.emplace_back(target, selectable->tintColor());
  }
  for (Transform* child : node->children()) CollectTints(child);
}

// Draws a node's own graphics before its children, and children in sibling order, so later ones
// land on top. The final colour is the graphic's own, times the tints aimed at it, with alpha
// scaled by its group.
void RenderSystem::DrawCanvasTree(Transform* node) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    auto* graphic = dynamic_cast<Graphic*>(component);
    if (!graphic || !graphic->enabled()) continue;
    Color colour = graphic->color;
    // Tints multiply, so two selectables driving the same graphic both take effect: 0.5 and 0.8
    // leave 0.4 of the channel.
    for (const auto& [target, tint] : tints_) {
      if (target == graphic) colour = colour * tint;
    }
    colour.a *= graphic->groupAlpha();
    // Fully transparent graphics stop here, before they can add vertices or force a flush.
    if (colour.a <= 0.0f) continue;
    // A graphic of a kind other than these three adds nothing, though its children are still
    // visited.
    if (auto* image = dynamic_cast<Image*>(graphic)) {
      AddImage(*image, colour);
    } else if (auto* text = dynamic_cast<Text*>(graphic)) {
      AddText(*text, colour);
    } else if (auto* raw = dynamic_cast<RawImage*>(graphic)) {
      DrawRawImage(*raw, colour);
    }
  }
  for (Transform* child : node->children()) DrawCanvasTree(child);
}

// Call this with a non-null atlas before adding the vertices that sample it. When the texture
// really changes, the waiting vertices are drawn with the old one first; done later, they would be
// drawn with the wrong glyphs.
void RenderSystem::UseAtlas(const FontAtlas* atlas) {
  // Every glyph set shares one texture: a switch between them costs no draw.
  if (atlas == uiAtlas_ || (uiAtlas_ && atlas->texture == uiAtlas_->texture)) {
    uiAtlas_ = atlas;
    return;
  }
  FlushUi();
  uiAtlas_ = atlas;
}

// Draws the gathered vertices with the current atlas and empties the list. It leaves uiAtlas_ set,
// so gathering can go on with the same atlas. Both textures are bound again each time because
// DrawRawImage puts its own texture on unit 0.
void RenderSystem::FlushUi() {
  if (uiVertices_.empty() || !uiAtlas_) {
    uiVertices_.clear();
    return;
  }
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, sprites_.texture());
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, uiAtlas_->texture);
  gl.BindVertexArray(uiVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // Respecifying the whole buffer gives it a size to fit this batch, so the list has no fixed
  // limit.
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(),
                GL_STREAM_DRAW);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<int>(uiVertices_.size()));
  ++stats_.drawCalls;
  ++stats_.uiDraws;
  stats_.triangles += static_cast<int>(uiVertices_.size() / 3);
  uiVertices_.clear();
}

// A raw image is a draw of its own: what is gathered so far goes first, so the order holds.
void RenderSystem::DrawRawImage(const RawImage& image, const Color& colour) {
  const GpuTexture* texture = image.texture ? DrawnTexture(*image.texture) : nullptr;
  // Leaving before the flush means an image without a texture does not split the batch.
  if (!texture) return;
  FlushUi();
  Vector3 c[4];
  image.rectTransform()->GetWorldCorners(c);
  const Vector4& r = image.uvRect;
  const float xy[8] = {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y};
  // The rectangle is x, y, width, height in 0..1 coordinates, corners in AddQuad's order. For
  // (0.25, 0, 0.5, 1) u runs from 0.25 to 0.75 and v from 0 to 1.
  const float uv[8] = {r.x, r.y, r.x, r.y + r.w, r.x + r.z, r.y + r.w, r.x + r.z, r.y};
  AddQuad(xy, uv, colour);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, texture->color);
  // Tells the shader to take the coordinates as 0..1 and the texture as full colour. It has to
  // return to 0 after the draw, or the next batch of text would be read as a raw image.
  gl.Uniform1i(uu_.raw, 1);
  gl.BindVertexArray(uiVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(),
                GL_STREAM_DRAW);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<int>(uiVertices_.size()));
  gl.Uniform1i(uu_.raw, 0);
  ++stats_.drawCalls;
  ++stats_.uiDraws;
  stats_.triangles += 2;
  uiVertices_.clear();
}

void RenderSystem::AddTriangle(const float* xy, const float* uv, const Color& c) {
  const Color32 bytes(c);
  const std::uint8_t r = bytes.r, g = bytes.g, b = bytes.b, a = bytes.a;
  for (int i = 0; i < 3; ++i) uiVertices_.push_back({xy[i * 2], xy[i * 2 + 1], uv[i * 2], uv[i * 2 + 1], r, g, b, a});
}

// Splits the quad along the diagonal from lower left to upper right, both triangles starting at
// the lower left corner.
void RenderSystem::AddQuad(const float* xy, const float* uv, const Color& c) {
  // Corners in order lower left, upper left, upper right, lower right.
  const float t1[6] = {xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]};
  const float u1[6] = {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]};
  const float t2[6] = {xy[0], xy[1], xy[4], xy[5], xy[6], xy[7]};
  const float u2[6] = {uv[0], uv[1], uv[4], uv[5], uv[6], uv[7]};
  AddTriangle(t1, u1, c);
  AddTriangle(t2, u2, c);
}

void RenderSystem::AddImage(const Image& image, const Color& colour) {
  // Filled images skip the sprite path and are drawn as plain colour. When AddSpriteImage returns
  // false, the image falls through to the plain rectangle below.
  if (!image.sprite.empty() && image.type != ImageType::Filled && AddSpriteImage(image, colour)) return;
  // Plain rectangles sample a white texel of the font atlas, which lets them share a batch with
  // text. Staying with the current atlas avoids a flush; without any atlas the image is left out.
  const FontAtlas* atlas = uiAtlas_ ? uiAtlas_ : fonts_.AnyAtlas();
  if (!atlas) return;
  UseAtlas(atlas);
  Vector3 c[4];
  image.rectTransform()->GetWorldCorners(c);
  const float wu = atlas->whiteU, wv = atlas->whiteV;
  const float uv[8] = {wu, wv, wu, wv, wu, wv, wu, wv};
  // A point of the rectangle at fractions (s, t) from its lower-left corner.
  const auto at = [&](float s, float t, float* out) {
    const Vector3 p = c[0] + (c[3] - c[0]) * s + (c[1] - c[0]) * t;
    out[0] = p.x;
    out[1] = p.y;
  };
  const float fill = image.fillAmount();
  // Unfilled types and complete fills are the whole rectangle, so the fan below only handles fills
  // strictly between 0 and 1.
  if (image.type != ImageType::Filled || fill >= 1.0f) {
    const float xy[8] = {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y};
    AddQuad(xy, uv, colour);
    return;
  }
  if (fill <= 0.0f) return;
  float xy[8];
  if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
    // Origin1 fills from the far end. A horizontal fill of 0.3 covers s from 0 to 0.3 normally and
    // from 0.7 to 1 when reversed.
    const bool reverse = image.fillOrigin == FillOrigin::Origin1;
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (image.fillMethod == FillMethod::Horizontal) {
      (reverse ? s0 : s1) = reverse ? 1.0f - fill : fill;
    } else {
      (reverse ? t0 : t1) = reverse ? 1.0f - fill : fill;
    }
    at(s0, t0, xy);
    at(s0, t1, xy + 2);
    at(s1, t1, xy + 4);
    at(s1, t0, xy + 6);
    AddQuad(xy, uv, colour);
    return;
  }
  // Radial fills: a fan from the centre (or an edge's middle, or a corner) swept from the origin.
  float cs = 0.5f, ct = 0.5f, start = -90.0f, total = 360.0f;
  const int origin = static_cast<int>(image.fillOrigin);
  if (image.fillMethod == FillMethod::Radial180) {
    total = 180.0f;
    const float centres[4][3] = {{0.5f, 0.0f, 180.0f}, {1.0f, 0.5f, 90.0f}, {0.5f, 1.0f, 0.0f}, {0.0f, 0.5f, -90.0f}};
    cs = centres[origin][0], ct = centres[origin][1], start = centres[origin][2];
  } else if (image.fillMethod == FillMethod::Radial90) {
    total = 90.0f;
    // Each row is the fan's centre as fractions (s, t), then its start angle in degrees, with 0 to
    // the right and 90 up. The first row sits in the lower left corner and starts straight up, so
    // a clockwise half fill ends at 90 - 45 = 45 degrees.
    const float corners[4][3] = {{0.0f, 0.0f, 90.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, -90.0f}, {1.0f, 0.0f, 180.0f}};
    cs = corners[origin][0], ct = corners[origin][1], start = corners[origin][2];
  } else {
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    start = starts[origin];
  }
  // Angles grow anticlockwise, hence the negative sign for clockwise. A clockwise quarter of a
  // full circle starting at 90 ends at 0 and covers the upper right quarter.
  const float sweep = total * fill * (image.fillClockwise ? -1.0f : 1.0f);
  constexpr int kSteps = 48;
  float centre[2];
  at(cs, ct, centre);
  float previous[2] = {0, 0};
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = (start + sweep * static_cast<float>(i) / kSteps) * Mathf::PI / 180.0f;
    // Where the ray from the centre at this angle leaves the unit rectangle.
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The nearest edge in the ray's direction wins. From the middle at 45 degrees both candidates
    // are 0.5 / 0.707 = 0.707, which lands on the corner (1, 1). Angles are taken in the unit
    // rectangle, so 45 degrees meets the corner of a wide image too. The small thresholds avoid
    // dividing by almost zero.
    float reach = 1e9f;
    if (dx > 1e-6f) reach = std::min(reach, (1.0f - cs) / dx);
    if (dx < -1e-6f) reach = std::min(reach, -cs / dx);
    if (dy > 1e-6f) reach = std::min(reach, (1.0f - ct) / dy);
    if (dy < -1e-6f) reach = std::min(reach, -ct / dy);
    if (reach > 1e8f) reach = 0.0f;
    float point[2];
    at(cs + dx * reach, ct + dy * reach, point);
    // The first step only records a point, since a triangle needs two on the rim. Winding follows
    // the sweep's direction, which is harmless because RenderUi turned face culling off.
    if (i > 0) {
      const float tri[6] = {centre[0], centre[1], previous[0], previous[1], point[0], point[1]};
      AddTriangle(tri, uv, colour);
    }
    previous[0] = point[0];
    previous[1] = point[1];
  }
}

// Works in reference units with the origin at the rectangle's lower left corner, and converts to
// screen positions only when a glyph is placed. One pass splits the string into lines and measures
// them; a second places the glyphs with the same advances, so the measured widths hold for the
// alignment.
void RenderSystem::AddText(const Text& text, const Color& colour) {
  if (text.text.empty()) return;
  const RectTransform* rt = text.rectTransform();
  Vector3 c[4];
  rt->GetWorldCorners(c);
  const Rect rect = rt->rect();
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  // Screen pixels per reference unit along the rectangle's edges.
  const Vector3 ux = (c[3] - c[0]) * (1.0f / rect.width), uy = (c[1] - c[0]) * (1.0f / rect.height);
  const float pixelsPerUnit = uy.magnitude();
  const float fontSize = static_cast<float>(std::max(text.fontSize, 1));
  // The atlas is chosen by size on screen: a font size of 20 on a canvas scaled by 1.5 asks for 30
  // pixels. If the atlas it gets is 32 pixels high, scale is 20 / 32 = 0.625, which brings its
  // glyphs back to reference units.
  const FontAtlas* atlas = fonts_.Atlas(text.font, text.fontStyle, fontSize * pixelsPerUnit);
  if (!atlas) return;
  UseAtlas(atlas);
  const float scale = fontSize / static_cast<float>(atlas->pixelHeight);  // reference units per bucket pixel
  const float lineHeight = fontSize * Text::kLineHeight * text.lineSpacing;

  // Lines: explicit breaks, and words wrapped at the rectangle's width.
  struct Line {
    size_t begin, end;
    float width;
  };
  Line lines[64];
  int lineCount = 0;
  const std::string_view s = text.text;
  const auto advanceOf = [&](unsigned code) {
    const Glyph* g = atlas->Find(code);
    return g ? g->advance * scale : (code == ' ' ? fontSize * 0.3f : 0.0f);
  };
  size_t lineStart = 0, lastBreak = std::string_view::npos;
  float width = 0.0f, widthAtBreak = 0.0f;
  // Stopping at 63 keeps one slot of the array for the line added after the loop.
  for (size_t i = 0; i < s.size() && lineCount < 63;) {
    const size_t here = i;
    const unsigned code = NextCodepoint(s, i);
    if (code == '\n') {
      lines[lineCount++] = {lineStart, here, width};
      lineStart = i;
      width = 0.0f;
      lastBreak = std::string_view::npos;
      continue;
    }
    if (code == ' ') {
      // Remembers the width before the space, so a line broken here is aligned without its
      // trailing space.
      lastBreak = here;
      widthAtBreak = width;
    }
    width += advanceOf(code);
    // Wraps at the last space and measures the carried word again from its start. With a width of
    // 100 and every advance 10, "aaa bbb ccc" reaches 110 at its last letter, so the first line
    // ends after "bbb" with width 70. A word with no space before it on its line runs past the
    // edge instead of being split.
    if (width > rect.width + 0.5f && lastBreak != std::string_view::npos && code != ' ') {
      lines[lineCount++] = {lineStart, lastBreak, widthAtBreak};
      lineStart = lastBreak + 1;
      i = lineStart;
      width = 0.0f;
      lastBreak = std::string_view::npos;
    }
  }
  if (lineCount < 64) lines[lineCount++] = {lineStart, s.size(), width};

  const int align = static_cast<int>(text.alignment);
  // An alignment of 5 gives column 2 and row 1: right aligned, centred vertically.
  const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre, 2 right/lower
  const float blockHeight = lineHeight * static_cast<float>(lineCount);
  // Top of the text block, in reference units from the rectangle's bottom.
  float top = rect.height;
  // For a height of 100 and a block of 40 the top is at 70 when centred and at 40 when at the
  // bottom. A block taller than the rectangle overflows it.
  if (row == 1) top = rect.height * 0.5f + blockHeight * 0.5f;
  if (row == 2) top = blockHeight;
  // The baseline sits at the line's centre plus half the glyphs' visible height.
  const float ascent = atlas->ascent * scale, descent = atlas->descent * scale;
  for (int li = 0; li < lineCount; ++li) {
    const Line& line = lines[li];
    float x = 0.0f;
    if (column == 1) x = (rect.width - line.width) * 0.5f;
    if (column == 2) x = rect.width - line.width;
    const float lineCentre = top - lineHeight * (static_cast<float>(li) + 0.5f);
    const float baseline = lineCentre - (ascent + descent) * 0.5f;
    for (size_t i = line.begin; i < line.end;) {
      const unsigned code = NextCodepoint(s, i);
      const Glyph* g = atlas->Find(code);
      if (!g) {
        x += advanceOf(code);
        continue;
      }
      // Glyphs without width, such as a space, add no quad but still move x on.
      if (g->x1 > g->x0) {
        const float gx0 = x + g->x0 * scale, gx1 = x + g->x1 * scale;
        const float gy0 = baseline - g->y1 * scale, gy1 = baseline - g->y0 * scale;  // glyph y grows downwards
        const auto place = [&](float px, float py, float* out) {
          const Vector3 p = c[0] + ux * px + uy * py;
          out[0] = p.x;
          out[1] = p.y;
        };
        float xy[8];
        place(gx0, gy0, xy);
        place(gx0, gy1, xy + 2);
        place(gx1, gy1, xy + 4);
        place(gx1, gy0, xy + 6);
        // v0 belongs to the glyph's top because its y grows downwards, so the lower corners take
        // v1.
        const float uv[8] = {g->u0, g->v1, g->u0, g->v0, g->u1, g->v0, g->u1, g->v1};
        AddQuad(xy, uv, colour);
      }
      x += g->advance * scale;
    }
  }
}

}  // namespace cw::render
