// The menu kit's drawings, rasterised as the renderer does at a small and a large size: each
// icon leaves its corners clear and draws something in its middle; each sliced shape fills
// its middle (the part that stretches) and rounds its corners.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/backend/SpriteSheet.h"
#include "engine/ui/SpriteArt.h"
#include "game/menus/KitArt.h"

namespace cw::menus {
namespace {

int Alpha(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
}

TEST(KitArtTest, EveryIconDrawsInItsMiddleAndLeavesItsCornersClear) {
  RegisterKitArt();
  std::vector<std::uint8_t> rgba;
  for (std::string_view name : kAllIcons) {
    for (int size : {24, 160}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(size));
      const SpriteArt* art = SpriteArtSet::Find(name);
      ASSERT_NE(art, nullptr);
      EXPECT_EQ(art->border, 0.0f);
      ASSERT_TRUE(render::SpriteSheet::Rasterise(*art, size, size, 0, rgba));
      int covered = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) covered += Alpha(rgba, size, x, y) > 128 ? 1 : 0;
      }
      EXPECT_GT(covered, size * size / 20) << "too little drawn";
      EXPECT_LT(covered, size * size * 9 / 10) << "a filled square";
      for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
        EXPECT_LT(Alpha(rgba, size, x, y), 64) << "corner " << x << "," << y;
      }
    }
  }
}

TEST(KitArtTest, SlicedShapesFillTheirStretchedMiddleAndRoundTheirCorners) {
  RegisterKitArt();
  std::vector<std::uint8_t> rgba;
  for (std::string_view name : {sprites::kButton, sprites::kPanel, sprites::kPill, sprites::kTrack}) {
    for (int border : {6, 40}) {
      SCOPED_TRACE(std::string(name) + " with corners of " + std::to_string(border));
      const SpriteArt* art = SpriteArtSet::Find(name);
      ASSERT_NE(art, nullptr);
      EXPECT_GT(art->border, 0.0f);
      const int size = 2 * border + 2;
      ASSERT_TRUE(render::SpriteSheet::Rasterise(*art, size, size, border, rgba));
      EXPECT_GT(Alpha(rgba, size, border, border), 200) << "the middle stretches over the whole face";
      EXPECT_LT(Alpha(rgba, size, 0, 0), 64) << "the top left corner is round";
    }
  }
}

}  // namespace
}  // namespace cw::menus
