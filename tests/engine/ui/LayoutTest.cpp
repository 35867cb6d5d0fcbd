// Rect layout under anchors and pivots, and the canvas scaler, on phones of several shapes.

#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cw::testing {
namespace {

void ExpectRect(const Rect& expected, const Rect& actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 0.01f) << what;
  EXPECT_NEAR(expected.y, actual.y, 0.01f) << what;
  EXPECT_NEAR(expected.width, actual.width, 0.01f) << what;
  EXPECT_NEAR(expected.height, actual.height, 0.01f) << what;
}

class LayoutTest : public UiTest {};

// The menus' usual placements; expected screen rectangles follow from the reference units
// times the scale (screen height / 1080) and the canvas width (screen width / scale).
TEST_F(LayoutTest, AnchorsAndPivotsPlaceWidgetsOnEveryScreenShape) {
  RectTransform* topRight = RectTransform::Create("TopRight", canvas->rectTransform());
  topRight->Set({1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
  RectTransform* inset = RectTransform::Create("Inset", canvas->rectTransform());
  inset->Stretch(10.0f);
  RectTransform* bottomBar = RectTransform::Create("BottomBar", canvas->rectTransform());
  bottomBar->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {400, 80});
  RectTransform* topStrip = RectTransform::Create("TopStrip", canvas->rectTransform());
  topStrip->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 150});
  RectTransform* nested = RectTransform::Create("Nested", topRight);
  nested->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 50});

  struct ScreenCase {
    int width, height;
  };
  const ScreenCase screens[] = {{1920, 1080}, {2340, 1080}, {1280, 720}, {1024, 768}, {2400, 1080}};
  for (const ScreenCase& screen : screens) {
    SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
    Screen::SetResolution(screen.width, screen.height);
    Frames(1);
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float s = h / 1080.0f;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    ExpectRect({0, 0, w, h}, canvas->rectTransform()->screenRect(), "canvas");
    EXPECT_NEAR(canvas->rectTransform()->rect().width, w / s, 0.01f);
    EXPECT_NEAR(canvas->rectTransform()->rect().height, 1080.0f, 0.01f);
    ExpectRect({w - 220 * s, h - 120 * s, 200 * s, 100 * s}, topRight->screenRect(), "top right");
    ExpectRect({10 * s, 10 * s, w - 20 * s, h - 20 * s}, inset->screenRect(), "inset");
    ExpectRect({w / 2 - 200 * s, 50 * s, 400 * s, 80 * s}, bottomBar->screenRect(), "bottom bar");
    ExpectRect({50 * s, h - 150 * s, w - 100 * s, 150 * s}, topStrip->screenRect(), "top strip");
    ExpectRect({w - 120 * s, h - 70 * s, 50 * s, 50 * s}, nested->screenRect(), "nested");
  }
}

TEST_F(LayoutTest, PivotAnchorAndOffsetChangesKeepTheRestOfTheLayout) {
  RectTransform* box = RectTransform::Create("Box", canvas->rectTransform());
  box->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100});
  ExpectRect({960 + 0, 540 - 50, 200, 100}, box->screenRect(), "centred");

  // A new pivot keeps the anchored position: the rectangle swings about it.
  box->SetPivot({0, 0});
  ExpectRect({1060, 540, 200, 100}, box->screenRect(), "pivot at lower left");
  EXPECT_EQ(box->anchoredPosition(), Vector2(100, 0));

  // Offsets move one edge and leave the other.
  box->SetOffsetMax({400, 200});
  ExpectRect({1060, 540, 300, 200}, box->screenRect(), "upper right edge moved");
  EXPECT_EQ(box->offsetMin(), Vector2(100, 0));

  // Moved through its Transform, a widget keeps the new place at the next layout.
  box->transform()->SetLocalPosition({-50, -50, 0});
  Frames(1);
  EXPECT_EQ(box->anchoredPosition(), Vector2(-50, -50));
  ExpectRect({910, 490, 300, 200}, box->screenRect(), "moved by hand");
}

// A canvas lays its tree out only when something changed; each change below is one that
// no setter lays out at once, so the next frame must notice it.
TEST_F(LayoutTest, TheNextFrameLaysOutWhatSettersDidNotPlace) {
  RectTransform* corner = RectTransform::Create("Corner", canvas->rectTransform());
  corner->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100});
  RectTransform* badge = RectTransform::Create("Badge", canvas->rectTransform());
  badge->Set({0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  Frames(2);
  ExpectRect({10, 10, 50, 50}, badge->screenRect(), "badge at the lower left");

  // Moved under another widget with its local values kept: placed in the new parent.
  badge->transform()->SetParent(corner->transform(), false);
  Frames(1);
  ExpectRect({1720 + 10, 980 + 10, 50, 50}, badge->screenRect(), "badge in the corner");

  // A plain object under a widget that becomes a widget itself.
  GameObject* plain = GameObject::Create("Plain", corner->transform());
  plain->transform()->SetLocalPosition({999, 999, 0});
  RectTransform* late = plain->AddComponent<RectTransform>();
  Frames(1);
  ExpectRect({1820 - 50, 1030 - 50, 100, 100}, late->screenRect(), "late widget at its parent's centre");

  // The scaler's settings written directly: the canvas's size and every widget follow.
  canvas->GetComponent<CanvasScaler>()->referenceResolution = {960, 540};
  Frames(1);
  EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
  EXPECT_NEAR(canvas->rectTransform()->rect().height, 540.0f, 0.01f);
  ExpectRect({1920 - 400, 1080 - 200, 400, 200}, corner->screenRect(), "corner at twice the scale");
  ExpectRect({1520 + 20, 880 + 20, 100, 100}, badge->screenRect(), "badge at twice the scale");
}

TEST_F(LayoutTest, PointersFindWidgetsRightAfterAResize) {
  RectTransform* corner = Box("Corner", {0, 0}, {100, 100});
  corner->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  Screen::SetResolution(2340, 1080);
  // No frame yet: the event system lays the canvas out for the new screen itself.
  EXPECT_EQ(HitAt({2300, 1040}), corner->gameObject());
  EXPECT_EQ(HitAt({1870, 1040}), nullptr);
}

TEST(CanvasScalerTest, ScaleFollowsTheMatchMode) {
  struct Case {
    UiScaleMode mode;
    ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 screen;
    float scale;
  };
  const Case cases[] = {
      {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {1920, 1080}, 1.0f},
      {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {2340, 1080}, 1.0f},
      {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {1280, 720}, 2.0f / 3.0f},
      {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2340, 1080}, 2340.0f / 1920.0f},
      // Halfway blends on a log scale: the geometric mean of the two ratios.
      {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2340, 1080}, 1.1039701f},
      {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 1.0f, {1024, 768}, 1024.0f / 1920.0f},
      {UiScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 1.0f, {1024, 768}, 768.0f / 1080.0f},
      {UiScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {1024, 768}, 2.0f},
  };
  for (const Case& c : cases) {
    CanvasScaler scaler;
    scaler.uiScaleMode = c.mode;
    scaler.screenMatchMode = c.match;
    scaler.matchWidthOrHeight = c.matchWidthOrHeight;
    scaler.scaleFactor = 2.0f;
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.matchWidthOrHeight;
  }
}

}  // namespace
}  // namespace cw::testing
