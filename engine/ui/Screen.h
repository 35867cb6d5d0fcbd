#pragma once
// Screen: the size of the drawing surface in pixels and its density. Headless runs keep the
// 1920 x 1080 default; the window layer and the tests set another size.

namespace cw {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;
  static constexpr float kDefaultDpi = 160.0f;

  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  // Grows on every change, so layouts can tell when to refit.
  static unsigned version();
};

}  // namespace cw
