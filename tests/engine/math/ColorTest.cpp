/*
 * Checks colour arithmetic in floats, the conversion to and from bytes, and the HSV round trip.
 * Channels may leave the 0 to 1 range in float arithmetic and are clamped on conversion to bytes.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(Color, Color32ConversionRoundsAndClamps) {
  // 0.5 * 255 = 127.5 rounds up to 128; -0.2 and 2 clamp to 0 and 255.
  const Color32 bytes(Color(1, 0.5f, -0.2f, 2));
  EXPECT_EQ(bytes, Color32(255, 128, 0, 255));
  EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
  for (int i = 0; i < 256; ++i) {
    const auto b = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b));
  }
}

TEST(Color, BlendingAndHsv) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2), Color::white);
  EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color(1, 1, 1, 1), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Alpha is summed like the other channels and not clamped, hence 2.
  EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
  EXPECT_EQ(Color(0.5f, 1, 1, 1) * Color::magenta, Color(0.5f, 0, 1, 1));
  EXPECT_EQ(2.0f * Color::gray, Color(1, 1, 1, 2));

  const Color orange = Color::HSVToRGB(30.0f / 360.0f, 1, 1);
  EXPECT_NEAR(orange.g, 0.5f, 1e-5f);
  float h = 0, s = 0, v = 0;
  // Max 0.8, min 0.2: s = 0.6 / 0.8 = 0.75, and h = 60 * (4 + (0.2 - 0.4) / 0.6) = 220 degrees,
  // stored as a fraction of a turn.
  Color::RGBToHSV(Color(0.2f, 0.4f, 0.8f), h, s, v);
  EXPECT_NEAR(h, 220.0f / 360.0f, 1e-5f);
  EXPECT_NEAR(s, 0.75f, 1e-5f);
  EXPECT_NEAR(v, 0.8f, 1e-6f);
  const Color back = Color::HSVToRGB(h, s, v);
  EXPECT_NEAR(back.r, 0.2f, 1e-5f);
  EXPECT_NEAR(back.g, 0.4f, 1e-5f);
  EXPECT_NEAR(back.b, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace cw
