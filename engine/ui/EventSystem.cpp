/*
 * Turns injected presses, moves and releases into calls on the components under the pointer. A
 * tracked call goes through Track, which raycasts the canvases and stores position, delta and hit
 * in the pointer's slot; Hover, Drag and Release then read that record, so Track has to run first.
 * The fixed slots_ array is the shared state: a finger holds a slot from PointerDown until Release
 * clears it, while the mouse keeps its slot so that it can hover between presses. Handlers are
 * looked up from the hit object upwards, and the press and drag targets chosen at the press stay
 * in the record until the release.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace cw {
namespace {

// Sends the event to every enabled handler on `object`; true when there was one.
template <class Handler, class Send>
bool Execute(GameObject* object, Send&& send) {
  if (!object) return false;
  bool handled = false;
  // By index: a handler may add components.
  for (size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    auto* handler = dynamic_cast<Handler*>(component);
    // The enabled state is read just before each send, so a component switched off by an earlier
    // handler in this loop is skipped.
    if (!handler || !component->isActiveAndEnabled()) continue;
    send(*handler);
    handled = true;
  }
  return handled;
}

// Sends the event to the nearest handler at or above `object`; returns the object that took it.
template <class Handler, class Send>
GameObject* ExecuteHierarchy(GameObject* object, Send&& send) {
  GameObject* target = EventSystem::FindHandler<Handler>(object);
  // With no handler found the target is null; Execute then does nothing and the caller gets null
  // back.
  Execute<Handler>(target, send);
  return target;
}

// Depth first from the top: later siblings and children draw over earlier ones and their
// parent, so the first hit in this order is the top-most.
bool RaycastNode(Transform* node, const Vector2& point, bool blocked, RaycastResult& hit) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return false;
  Graphic* graphic = nullptr;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    if (auto* group = ComponentAs<CanvasGroup>(component)) {
      if (!group->enabled()) continue;
      // A group that ignores its parents decides alone: under a blocked parent, ignoreParentGroups
      // with blocksRaycasts set turns blocked back to false. Otherwise a block from above stays,
      // whatever this group says.
      blocked = group->ignoreParentGroups ? !group->blocksRaycasts : blocked || !group->blocksRaycasts;
    } else if (auto* canvas = ComponentAs<Canvas>(component)) {
      // A disabled canvas takes its whole subtree out of the search, whereas a disabled group
      // above is merely passed over.
      if (!canvas->enabled()) return false;
    } else if (!graphic) {
      graphic = dynamic_cast<Graphic*>(component);
    }
  }
  // Children are searched even while blocked is true, because a group further down may ignore its
  // parents and lift the block.
  const auto& children = node->children();
  for (size_t i = children.size(); i-- > 0;) {
    if (RaycastNode(children[i], point, blocked, hit)) return true;
  }
  if (blocked || !graphic || !graphic->enabled() || !graphic->raycastTarget || !graphic->Raycast(point)) return false;
  hit.gameObject = object;
  hit.graphic = graphic;
  hit.screenPosition = point;
  return true;
}

}  // namespace

EventSystem& EventSystem::current() { return Engine::current().GetOrAddSubsystem<EventSystem>(); }

RaycastResult EventSystem::Raycast(const Vector2& screenPosition) const {
  RaycastResult hit;
  const auto canvases = Canvas::SortedCanvases();
  for (size_t i = canvases.size(); i-- > 0;) {
    Canvas* canvas = canvases[i];
    // Nested canvases are skipped here because RaycastNode reaches them while walking down from
    // their root.
    if (!canvas->isRootCanvas()) continue;
    // Runs before the hit test because RaycastNode depends on the rectangles being laid out.
    canvas->UpdateLayoutIfScreenChanged();
    if (RaycastNode(canvas->transform(), screenPosition, false, hit)) break;
  }
  return hit;
}

EventSystem::Slot* EventSystem::Find(int pointerId) {
  for (Slot& slot : slots_) {
    if (slot.inUse && slot.data.pointerId == pointerId) return &slot;
  }
  return nullptr;
}

const EventSystem::Slot* EventSystem::Find(int pointerId) const {
  return const_cast<EventSystem*>(this)->Find(pointerId);
}

EventSystem::Slot* EventSystem::Acquire(int pointerId) {
  // A known id gets its existing slot back with the press state untouched; PointerDown relies on
  // this to notice a press that was never released.
  if (Slot* known = Find(pointerId)) return known;
  for (Slot& slot : slots_) {
    if (slot.inUse) continue;
    // Wipes what the previous pointer left, so no old target or hit carries over to the new id.
    slot = Slot{};
    slot.inUse = true;
    slot.data.pointerId = pointerId;
    return &slot;
  }
  return nullptr;  // more pointers than any screen reports: ignored
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  const Slot* slot = Find(pointerId);
  return slot ? &slot->data : nullptr;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
  const Slot* slot = Find(pointerId);
  return slot && slot->pressed;
}

int EventSystem::pressedPointerCount() const {
  int count = 0;
  for (const Slot& slot : slots_) count += slot.inUse && slot.pressed ? 1 : 0;
  return count;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (coveredBy()) return true;
  const Slot* slot = Find(pointerId);
  return slot && slot->data.pointerCurrentRaycast.isValid();
}

void EventSystem::Track(Slot& slot, const Vector2& screenPosition) {
  PointerEventData& data = slot.data;
  data.used_ = false;
  data.delta = screenPosition - data.position;
  data.position = screenPosition;
  data.pointerCurrentRaycast = Raycast(screenPosition);
}

// Exits the widgets the pointer left and enters the ones it reached, up to the first
// object the old and new targets share.
void EventSystem::Hover(PointerEventData& data, GameObject* target) {
  GameObject* previous = data.pointerEnter.get();
  if (previous == target) return;
  const Transform* common = nullptr;
  if (previous && target) {
    // Climbs from the old target to the first ancestor that also holds the new one. Moving between
    // two buttons of one panel makes the panel common: one button exits, the other enters, and the
    // panel hears nothing. Without a shared ancestor both chains run to the top.
    for (const Transform* a = previous->transform(); a && !common; a = a->parent()) {
      if (target->transform() == a || target->transform()->IsChildOf(a)) common = a;
    }
  }
  for (Transform* t = previous ? previous->transform() : nullptr; t && t != common; t = t->parent()) {
    Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  // Changed between the two loops, so exit handlers still see the old object in pointerEnter and
  // enter handlers see the new one.
  data.pointerEnter = target;
  for (Transform* t = target ? target->transform() : nullptr; t && t != common; t = t->parent()) {
    Execute<IPointerEnterHandler>(t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

const char* EventSystem::coveredAt(const Vector2& screenPosition) const {
  const char* cover = coveredBy();
  const GameObject* own = cover && cover_.own ? cover_.own() : nullptr;
  if (!own) return cover;
  const GameObject* hit = Raycast(screenPosition).gameObject.get();
  // The top-most hit has to be the overlay's object or lie below it; an overlay widget hidden
  // under another raycast target does not count.
  const bool onOwn = hit && (hit == own || hit->transform()->IsChildOf(own->transform()));
  return onOwn ? nullptr : cover;
}

void EventSystem::PointerDown(int pointerId, const Vector2& screenPosition) {
  if (coveredAt(screenPosition)) return;
  Slot* slot = Acquire(pointerId);
  if (!slot) return;
  if (slot->pressed) Release(*slot);  // a press never reported up
  // Release empties a finger's slot, so it has to be acquired again; the mouse's slot survives and
  // is used as it is.
  if (!slot->inUse) {
    slot = Acquire(pointerId);
    if (!slot) return;
  }
  Track(*slot, screenPosition);
  PointerEventData& data = slot->data;
  slot->pressed = true;
  // Track measured from the slot's last position, which is (0, 0) for a fresh slot; a press itself
  // counts as no movement.
  data.delta = Vector2::zero;
  data.pressPosition = screenPosition;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;

  // A copy of the hit, so that the steps below agree on one object even if a handler changes the
  // record.
  const Ptr<GameObject> over = data.pointerCurrentRaycast.gameObject;
  Hover(data, over.get());
  GameObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // A widget that handles only clicks still has to be remembered for Release to match. When a
  // child takes the press and only its parent handles clicks, the child is stored, Release finds
  // the parent, and no click is sent.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(over.get());
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  data.pointerDrag = FindHandler<IDragHandler>(over.get());
  // Sent before any movement and after useDragThreshold was set to true, so a handler that clears
  // the flag affects this press only.
  Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) {
    h.OnInitializePotentialDrag(data);
  });
}

void EventSystem::PointerMove(int pointerId, const Vector2& screenPosition) {
  // Only the mouse hovers; a finger unknown here is not on the screen, and must not hold a
  // slot that no release would ever free.
  if (coveredAt(screenPosition)) return;
  Slot* slot = pointerId == kMousePointerId ? Acquire(pointerId) : Find(pointerId);
  if (!slot) return;
  Track(*slot, screenPosition);
  PointerEventData& data = slot->data;
  // A still pointer is ignored only while the same object lies under it; if a widget appeared or
  // vanished there, Hover still has to run.
  if (!data.IsPointerMoving() && data.pointerEnter == data.pointerCurrentRaycast.gameObject) return;
  Hover(data, data.pointerCurrentRaycast.gameObject.get());
  if (slot->pressed) Drag(data);
}

void EventSystem::Drag(PointerEventData& data) {
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Squared lengths avoid a square root. With the default of 10, a move of (6, 7) gives 85,
    // below 100, and waits; (6, 8) gives 100 and starts the drag. The distance is taken from the
    // press position, so slow moves add up.
    if (data.useDragThreshold && (data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
    data.dragging = true;
    Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  // Dragging something other than what took the press lets go of the press: no click.
  if (data.pointerPress && data.pointerPress != data.pointerDrag) {
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, const Vector2& screenPosition) {
  Slot* slot = Find(pointerId);
  if (!slot || !slot->pressed) return;
  // Only the click is withheld; Release still sends the up and end-drag events, so a held widget
  // does not stay held.
  if (coveredAt(screenPosition)) slot->data.eligibleForClick = false;  // the overlay took the release
  Track(*slot, screenPosition);
  PointerEventData& data = slot->data;
  // Movement since the last reported move reaches the drag target before the release does.
  if (data.IsPointerMoving()) Drag(data);
  Release(*slot);
}

void EventSystem::Release(Slot& slot) {
  PointerEventData& data = slot.data;
  const Ptr<GameObject> pressed = data.pointerPress;
  Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Looked up at the release position, so letting go over a different click handler sends no
  // click.
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.get());
  if (pressed && pressed.get() == clickTarget && data.eligibleForClick) {
    Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.pointerDrag && data.dragging) {
    Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
  slot.pressed = false;
  if (data.pointerId == kMousePointerId) {
    Hover(data, data.pointerCurrentRaycast.gameObject.get());  // the mouse stays on screen
  } else {
    Hover(data, nullptr);  // a lifted finger leaves everything
    // Frees the slot for another finger. It comes last because `data` refers into this slot.
    slot = Slot{};
  }
}

void EventSystem::Click(int pointerId, const Vector2& screenPosition) {
  // If the press is refused and the id held no earlier one, PointerUp finds nothing pressed and
  // returns.
  PointerDown(pointerId, screenPosition);
  PointerUp(pointerId, screenPosition);
}

}  // namespace cw
