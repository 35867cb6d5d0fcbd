#pragma once
// The window's mouse and fingers as the UI's pointers.

#include "engine/input/PointerIds.h"

namespace cw {
class EventSystem;
}

namespace cw::app {

// Hands the input system's pointer report for one window event to the event system, under
// the id the touch list has for the same mouse or finger. Reports of no pointer are ignored.
void ForwardPointer(const PointerReport& report, EventSystem& events);

}  // namespace cw::app
