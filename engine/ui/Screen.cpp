/*
 * Keeps the drawing surface's size and density in one shared state and counts size changes, so
 * code that polls the version knows when to refit.
 */
#include "engine/ui/Screen.h"

namespace cw {
namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  unsigned version = 0;
};
ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
unsigned Screen::version() { return State().version; }

void Screen::SetResolution(int width, int height) {
  ScreenState& state = State();
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  // Compared after the clamp: a repeated size leaves the version alone and triggers no refit.
  if (state.width == width && state.height == height) return;
  state.width = width;
  state.height = height;
  ++state.version;
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }

}  // namespace cw
