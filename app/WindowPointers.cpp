#include "app/WindowPointers.h"

#include <SDL.h>

#include "engine/ui/EventSystem.h"

namespace cw::app {
namespace {

// Window coordinates (top left, in points) to drawable pixels from the bottom left.
Vector2 FromWindow(SDL_Window* window, int x, int y) {
  int windowWidth = 1, windowHeight = 1, drawableWidth = 1, drawableHeight = 1;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
  const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(drawableHeight) - static_cast<float>(y) * sy};
}

// A finger's normalised place (0..1 from the top left) to drawable pixels from the bottom left.
Vector2 FromTouch(SDL_Window* window, float x, float y) {
  int drawableWidth = 1, drawableHeight = 1;
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
}

// Finger ids are the platform's; keep them clear of the mouse pointer's id.
int FingerPointerId(SDL_FingerID finger) {
  const int id = static_cast<int>(finger & 0x3fffffff);
  return id == EventSystem::kMousePointerId ? id + 1 : id;
}

}  // namespace

void ForwardPointerEvent(const SDL_Event& event, SDL_Window* window, EventSystem& events) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also send made-up mouse events; their fingers arrive on their own.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      const Vector2 at = FromWindow(window, event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        events.PointerDown(EventSystem::kMousePointerId, at);
      } else {
        events.PointerUp(EventSystem::kMousePointerId, at);
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      events.PointerMove(EventSystem::kMousePointerId, FromWindow(window, event.motion.x, event.motion.y));
      return;
    case SDL_FINGERDOWN:
      events.PointerDown(FingerPointerId(event.tfinger.fingerId), FromTouch(window, event.tfinger.x, event.tfinger.y));
      return;
    case SDL_FINGERMOTION:
      events.PointerMove(FingerPointerId(event.tfinger.fingerId), FromTouch(window, event.tfinger.x, event.tfinger.y));
      return;
    case SDL_FINGERUP:
      events.PointerUp(FingerPointerId(event.tfinger.fingerId), FromTouch(window, event.tfinger.x, event.tfinger.y));
      return;
    default:
      return;
  }
}

}  // namespace cw::app
