/*
 * Defines a float colour for calculation and a four-byte colour for storage, with explicit
 * conversions between them so that the loss of range and precision shows at the call. Arithmetic
 * exists only on the float type and does not clamp; clamping happens on the way to bytes. The two
 * types refer to each other, so the constructor that reads bytes is defined after both are
 * complete.
 */
#pragma once

#include <cstdint>

namespace cw {

struct Color32;

// A linear-float RGBA colour (materials, lights, UI tints). Components are nominally 0..1 but
// not clamped, so HDR values and blends outside the range survive.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // A default-made colour is fully transparent, while the constructor taking r, g and b defaults
  // to opaque.
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  explicit constexpr Color(const Color32& c);

  // Only declared here, because Color is still incomplete inside its own body; the inline
  // constexpr definitions at the end of the header supply the values.
  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  // The weights add up to 1, so a grey keeps its own level; alpha plays no part.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const {
    const float m = r > g ? r : g;
    return m > b ? m : b;
  }
  // sRGB-encoded value converted to linear light, and back; alpha is kept.
  Color linear() const;
  Color gamma() const;

  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    // Clamping t keeps the result between x and y; LerpUnclamped with t 1.5 goes half the distance
    // past y.
    return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // Hue, saturation and value in 0..1; alpha 1.
  static Color HSVToRGB(float h, float s, float v);
  // Alpha is ignored. v is the largest component, so it passes 1 for an HDR colour, and a grey
  // reports hue 0.
  static void RGBToHSV(const Color& c, float& h, float& s, float& v);

  constexpr Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
  constexpr Color& operator-=(const Color& o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
  // Alpha is scaled along with the rest, as in the operators below: opaque red times 0.5 is (0.5,
  // 0, 0, 0.5), half as opaque as well as darker.
  constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
};

constexpr Color operator+(const Color& x, const Color& y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
constexpr bool operator==(const Color& x, const Color& y) {
  // Exact comparison with no tolerance, so colours that reach the same value by different
  // arithmetic may differ in the last bits.
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

// A colour as four bytes (textures, vertex colours). From Color: clamped to 0..1, rounded.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
      : r(r), g(g), b(b), a(a) {}
  explicit constexpr Color32(const Color& c)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

 private:
  static constexpr std::uint8_t ToByte(float v) {
    // The clamp must precede the cast, since converting a float outside the byte's range is
    // undefined behaviour.
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  }
};

constexpr bool operator==(const Color32& x, const Color32& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

// Dividing by 255 mirrors ToByte, so a byte survives the round trip: 128 becomes about 0.502 and
// returns as 128. No sRGB conversion is applied.
constexpr Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Yellow is the slightly warm (255, 235, 4), not (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// Black with zero alpha, equal to a default-constructed Color.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace cw
