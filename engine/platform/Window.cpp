/*
 * Opens an SDL window with a GL context, pumps its events and tears both down again. Open takes a
 * share of SDL's video layer through a count kept for the whole program, creates the window, then
 * tries an ES context and after it a desktop one. The destructor gives back the context, the
 * window and the share, in that order. PollEvents acts on an event itself before it passes it to
 * the hooks, in the order they were added.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/StringUtil.h"

namespace cw::platform {
namespace {

// Windows now sharing SDL's video layer. It is a plain int without a lock, so windows must be
// opened and destroyed on one thread.
int videoUsers = 0;

bool InitVideo(std::string& error) {
  // The first caller sees 0 and starts SDL; a second sees 1 and returns at once.
  if (videoUsers++ > 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  // A failed start takes its count back, so the next attempt sees 0 again and really tries.
  --videoUsers;
  error = Str("SDL could not start its video layer: ", SDL_GetError());
  return false;
}

void QuitVideo() {
  if (--videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asks for one kind of context; false when the driver cannot give it.
bool TryContext(SDL_Window* window, bool es, void*& context) {
  // Clears what an earlier attempt asked for, so the desktop try inherits nothing from the ES one.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  context = SDL_GL_CreateContext(window);
  return context != nullptr;
}

}  // namespace

bool Window::NoDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const auto empty = [](const char* s) { return !s || !*s; };
  // A variable set to an empty string counts as unset.
  return empty(display) && empty(wayland) && empty(driver);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (!InitVideo(error)) return nullptr;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The context attributes must be set before the window exists on some drivers.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
  if (!sdlWindow) {
    error = Str("SDL could not open a window: ", SDL_GetError());
    // No Window object exists yet whose destructor could give the share back, so it is done by
    // hand.
    QuitVideo();
    return nullptr;
  }
  // The constructor is private, which rules out make_unique. Once window_ is set, each later
  // return leaves the cleanup to the destructor.
  std::unique_ptr<Window> window(new Window());
  window->window_ = sdlWindow;
  window->fullscreen_ = settings.fullscreen;
  if (TryContext(sdlWindow, true, window->context_)) {
    window->es_ = true;
  } else {
    // Copied before the second attempt, which can overwrite SDL's error text; the final message
    // gives both reasons.
    const std::string esError = SDL_GetError();
    if (!TryContext(sdlWindow, false, window->context_)) {
      error = Str("no OpenGL ES 3.0 context (", esError, ") and no OpenGL 3.3 context (", SDL_GetError(), ")");
      return nullptr;  // the destructor closes the window
    }
    window->es_ = false;
  }
  SDL_GL_MakeCurrent(sdlWindow, window->context_);
  // The swap interval belongs to the current context, so this has to follow MakeCurrent.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  return window;
}

Window::~Window() {
  // The context goes before the window it was made for. After a failed Open it is null and only
  // the window and its share are released.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    QuitVideo();
  }
}

void Window::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        // SDL_QUIT comes when the last window closes; this catches the close button while others
        // are still open.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        break;
      case SDL_KEYDOWN:
        // Holding the key down sends repeats, which would flip the mode back and forth.
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen_);
        break;
      default:
        break;
    }
    // A hook must not add or remove hooks while it runs, as that changes the vector being walked.
    for (const auto& [id, hook] : hooks_) hook(event);
  }
}

int Window::AddEventHook(EventHook hook) {
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // hook.
  hooks_.emplace_back(nextHookId_, std::move(hook));
  return nextHookId_++;
}

void Window::RemoveEventHook(int id) {
  std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::SetFullscreen(bool fullscreen) {
  // The field follows only when SDL accepts the change, so a refused switch leaves it telling the
  // old mode.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

std::string_view Window::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  // SDL gives null while no video driver is running, and a string_view must not be built from
  // null.
  return name ? name : "";
}

std::string Window::glDescription() const {
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time, so no GL header or link is needed; the context must be current for the
  // strings to be valid.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return "unknown GL";
  const auto text = [&](unsigned name) {
    const unsigned char* s = getString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  return Str(text(0x1F02), " on ", text(0x1F01));  // GL_VERSION, GL_RENDERER
}

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace cw::platform
