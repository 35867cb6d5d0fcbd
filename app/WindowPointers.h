#pragma once
// The window's mouse and fingers as the UI's pointers.

union SDL_Event;
struct SDL_Window;

namespace cw {
class EventSystem;
}

namespace cw::app {

// Hands a mouse or finger event to the event system: the left mouse button as its mouse
// pointer, each finger by its own id, in drawable pixels from the bottom left (the UI's
// screen space). Other events are ignored.
void ForwardPointerEvent(const SDL_Event& event, SDL_Window* window, EventSystem& events);

}  // namespace cw::app
