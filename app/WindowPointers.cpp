/*
 * Maps each pointer action to the matching event system call, passing id and position on
 * unchanged; an action of None makes no call.
 */
#include "app/WindowPointers.h"

#include "engine/ui/EventSystem.h"

namespace cw::app {

void ForwardPointer(const PointerReport& report, EventSystem& events) {
  switch (report.action) {
    case PointerAction::Down: events.PointerDown(report.pointerId, report.position); return;
    case PointerAction::Move: events.PointerMove(report.pointerId, report.position); return;
    case PointerAction::Up: events.PointerUp(report.pointerId, report.position); return;
    case PointerAction::None: return;
  }
}

}  // namespace cw::app
