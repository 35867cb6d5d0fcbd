#pragma once
// EventSystem: turns pointer input (fingers and the mouse) into widget events. Each pointer
// id is followed on its own from press to release, so a finger can hold a pedal while
// another steers. The widget under a pointer is the top-most raycast target: canvases in
// sorting order, then later in the hierarchy on top. Inactive objects, disabled graphics and
// subtrees whose canvas group does not block raycasts are passed through. An event goes to
// the nearest object at or above the hit that handles it, to every enabled handler there.
//
// A click is a press and a release on the same handler without a drag in between (a drag
// begins once the pointer moves pixelDragThreshold pixels from where it was pressed, or at
// once for widgets that ask so, like sliders).
//
// The input layer and the automation scripts inject pointers with PointerDown, PointerMove
// and PointerUp; nothing runs per frame, and handling an event allocates nothing.

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerIds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace cw {

class EventSystem final : public EngineSubsystem {
 public:
  // Pointer ids are the touch list's (PointerIds): the mouse's, a finger's from its landing.
  static constexpr int kMousePointerId = PointerIds::kMousePointerId;
  static constexpr int kMaxPointers = 16;

  // The running engine's event system, made on first use.
  static EventSystem& current();

  int pixelDragThreshold = 10;

  void PointerDown(int pointerId, const Vector2& screenPosition);
  void PointerMove(int pointerId, const Vector2& screenPosition);
  void PointerUp(int pointerId, const Vector2& screenPosition);
  // A press and release at one place, as a tap.
  void Click(int pointerId, const Vector2& screenPosition);

  // Whether the pointer (the mouse without an id) is over a widget now.
  bool IsPointerOverGameObject() const { return IsPointerOverGameObject(kMousePointerId); }
  bool IsPointerOverGameObject(int pointerId) const;
  // The pointer's record while it is known (pressed, or a hovering mouse); null otherwise.
  const PointerEventData* pointer(int pointerId) const;
  bool IsPointerPressed(int pointerId) const;
  int pressedPointerCount() const;

  // A platform overlay that owns the whole screen while it is up (a full-screen ad, a
  // consent form): while `covers` says so, presses reach no widget but the overlay's own
  // (those under `own`, when it names an object), a press already down elsewhere is let go
  // without a click, and every pointer counts as over the UI.
  struct ScreenCover {
    bool (*covers)() = nullptr;
    const char* name = "";
    GameObject* (*own)() = nullptr;
  };
  void SetScreenCover(ScreenCover cover) { cover_ = cover; }
  // The overlay's name while it covers the screen, else null.
  const char* coveredBy() const { return cover_.covers && cover_.covers() ? cover_.name : nullptr; }
  // The overlay's name when it takes a pointer at this position (it covers the screen and the
  // position is not on one of its own widgets), else null.
  const char* coveredAt(const Vector2& screenPosition) const;

  // The top-most raycast target under a screen position.
  RaycastResult Raycast(const Vector2& screenPosition) const;
  // The object at or above `object` with an enabled handler of that kind.
  template <class Handler>
  static GameObject* FindHandler(GameObject* object);

 private:
  struct Slot {
    bool inUse = false;
    bool pressed = false;
    PointerEventData data;
  };
  Slot* Find(int pointerId);
  const Slot* Find(int pointerId) const;
  Slot* Acquire(int pointerId);
  void Release(Slot& slot);
  void Track(Slot& slot, const Vector2& screenPosition);
  void Hover(PointerEventData& data, GameObject* target);
  void Drag(PointerEventData& data);

  std::array<Slot, kMaxPointers> slots_;
  ScreenCover cover_;
};

template <class Handler>
GameObject* EventSystem::FindHandler(GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    GameObject* at = t->gameObject();
    for (size_t i = 0; i < at->componentCount(); ++i) {
      Component* component = at->componentAt(i);
      if (dynamic_cast<Handler*>(component) && component->isActiveAndEnabled()) return at;
    }
  }
  return nullptr;
}

}  // namespace cw
