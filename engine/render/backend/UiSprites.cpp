// The UI's sprite images: a whole sprite stretched over its rectangle, or a sliced one laid
// as nine quads whose corners keep the size they were drawn at.

#include <algorithm>

#include "engine/render/backend/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteArt.h"

namespace cw::render {

bool RenderSystem::AddSpriteImage(const Image& image, const Color& colour) {
  const SpriteArt* art = SpriteArtSet::Find(image.sprite);
  if (!art) return false;
  const FontAtlas* atlas = uiAtlas_ ? uiAtlas_ : fonts_.AnyAtlas();
  if (!atlas) return false;
  Vector3 c[4];
  image.rectTransform()->GetWorldCorners(c);
  const Vector3 across = c[3] - c[0], up = c[1] - c[0];
  const float width = across.magnitude(), height = up.magnitude();
  if (width < 0.5f || height < 0.5f) return true;
  const Rect rect = image.rectTransform()->rect();
  const float pixelsPerUnit = rect.height > 0.0f ? height / rect.height : 1.0f;
  const float wanted = std::min(art->border * pixelsPerUnit, std::min(width, height) * 0.5f);
  const SpriteFrame* frame = sprites_.Get(image.sprite, width, height, wanted);
  if (!frame) return false;
  UseAtlas(atlas);
  const Vector3 ex = across * (1.0f / width), ey = up * (1.0f / height);
  // Sprite texels carry a negative u (the shader's sign for the sheet); v runs down the sheet.
  const auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    const Vector3 p0 = c[0] + ex * x0 + ey * y0, p1 = c[0] + ex * x0 + ey * y1;
    const Vector3 p2 = c[0] + ex * x1 + ey * y1, p3 = c[0] + ex * x1 + ey * y0;
    const float xy[8] = {p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y};
    const float uv[8] = {-u0, v0, -u0, v1, -u1, v1, -u1, v0};
    AddQuad(xy, uv, colour);
  };
  if (frame->border == 0) {
    float x0 = 0.0f, y0 = 0.0f, x1 = width, y1 = height;
    if (image.preserveAspect) {
      const float aspect = static_cast<float>(frame->width) / static_cast<float>(frame->height);
      const float fitWidth = std::min(width, height * aspect), fitHeight = fitWidth / aspect;
      x0 = (width - fitWidth) * 0.5f, x1 = x0 + fitWidth;
      y0 = (height - fitHeight) * 0.5f, y1 = y0 + fitHeight;
    }
    // The sheet's rows run top first, the screen's bottom first.
    quad(x0, y0, x1, y1, frame->u0, frame->v1, frame->u1, frame->v0);
    return true;
  }
  // Corners drawn at the frame's border, squeezed when the rectangle is smaller than two.
  const float b = static_cast<float>(frame->border);
  const float bx = std::min(b, width * 0.5f), by = std::min(b, height * 0.5f);
  const float xs[4] = {0.0f, bx, width - bx, width};
  const float ys[4] = {0.0f, by, height - by, height};
  const float us[4] = {frame->u0, frame->u0 + b, frame->u1 - b, frame->u1};
  const float vs[4] = {frame->v1, frame->v1 - b, frame->v0 + b, frame->v0};  // bottom first
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      quad(xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row], us[column + 1], vs[row + 1]);
    }
  }
  return true;
}

}  // namespace cw::render
