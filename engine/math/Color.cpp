/*
 * Converts between sRGB and linear light, and between RGB and hue, saturation and value. Both HSV
 * methods split the hue circle into six sectors, with red at 0, green at 2 and blue at 4.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace cw {

Color Color::linear() const {
  return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g),
          Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
  return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g),
          Mathf::LinearToGammaSpace(b), a};
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1.0f};
  const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
  // The cap keeps a sector that reaches 6 through rounding in the last case.
  const int i = Mathf::Min(static_cast<int>(sector), 5);
  const float f = sector - static_cast<float>(i);
  // Hue 0.25 at full s and v gives sector 1.5, so i is 1, f and q are 0.5, p is 0, and the result
  // is (0.5, 1, 0).
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  const float max = c.maxColorComponent();
  const float min = Mathf::Min({c.r, c.g, c.b});
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // A grey has no hue, and delta would be the divisor below.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (max == c.r) {
    sector = (c.g - c.b) / delta;
  } else if (max == c.g) {
    sector = 2.0f + (c.b - c.r) / delta;
  } else {
    sector = 4.0f + (c.r - c.g) / delta;
  }
  // Red with some blue gives a negative sector; -0.5 wraps to about 0.917.
  h = Mathf::Repeat(sector / 6.0f, 1.0f);
  if (h >= 1.0f) h = 0.0f;
}

}  // namespace cw
