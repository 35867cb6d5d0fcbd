#pragma once
// Window: the game's SDL2 window and its GL context, OpenGL ES 3.0 where the driver has it
// and desktop OpenGL 3.3 core where it does not. Resizable; F11 toggles full screen. With no
// display the caller picks SDL's offscreen driver, which renders through EGL into a hidden
// surface (glReadPixels still works, so screenshots do too).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace cw::platform {

struct WindowSettings {
  std::string title = "Cobbleway";
  int width = 1280;
  int height = 720;
  bool hidden = false;      // a context for drawing into framebuffers only (tests)
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  using EventHook = std::function<void(const SDL_Event&)>;

  // Opens the window and makes its context current; null with the reason in `error`.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True when neither X11 nor Wayland is reachable (no DISPLAY or WAYLAND_DISPLAY) and the
  // caller has not chosen an SDL video driver: the window should be opened offscreen then.
  static bool NoDisplay();

  // Handles the pending events: closing, resizes, F11. Every event also goes to the hooks
  // (the input devices read the keyboard, mouse and pads there).
  void PollEvents();
  int AddEventHook(EventHook hook);
  void RemoveEventHook(int id);

  void SwapBuffers();
  bool closeRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }

  // The drawing surface in pixels (larger than the window's size on high-density screens).
  int drawableWidth() const;
  int drawableHeight() const;
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);

  bool isES() const { return es_; }
  std::string_view videoDriver() const;
  // "OpenGL ES 3.2 Mesa ..." and the renderer's name, for the log.
  std::string glDescription() const;
  SDL_Window* handle() const { return window_; }

  // GL entry points of the current context, for the render back end's loader.
  static void* GetProcAddress(const char* name);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = true;
  bool fullscreen_ = false;
  bool closeRequested_ = false;
  int nextHookId_ = 1;
  std::vector<std::pair<int, EventHook>> hooks_;
};

}  // namespace cw::platform
