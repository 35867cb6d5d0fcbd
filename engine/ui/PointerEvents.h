#pragma once
// Pointer events: what the event system tells the widgets about a finger or the mouse, and
// the interfaces a component implements to hear of them. The event system sends an event to
// every enabled component on the target object that implements the interface.

#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace cw {

class GameObject;
class Graphic;

// The widget found under a screen position.
struct RaycastResult {
  Ptr<GameObject> gameObject;
  Ptr<Graphic> graphic;
  Vector2 screenPosition;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

// One pointer (a finger or the mouse); the event system keeps one record per pointer id
// from its press to its release. Positions are screen pixels from the lower left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;          // since the pointer's previous event
  Vector2 pressPosition;  // where the press began
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ptr<GameObject> pointerEnter;     // the widget the pointer is over
  Ptr<GameObject> pointerPress;     // the widget that took the press
  Ptr<GameObject> rawPointerPress;  // the widget hit at the press, handler or not
  Ptr<GameObject> pointerDrag;      // the widget that takes drags of this press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // a handler of InitializePotentialDrag may clear it

  // A handler marks the event as dealt with; the mark lasts for the one event.
  void Use() { used_ = true; }
  bool used() const { return used_; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

 private:
  friend class EventSystem;
  bool used_ = false;
};

class IPointerEnterHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;

 protected:
  ~IPointerEnterHandler() = default;
};
class IPointerExitHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;

 protected:
  ~IPointerExitHandler() = default;
};
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;

 protected:
  ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;

 protected:
  ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};
class IInitializePotentialDragHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

 protected:
  ~IInitializePotentialDragHandler() = default;
};
class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;

 protected:
  ~IBeginDragHandler() = default;
};
class IDragHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;

 protected:
  ~IDragHandler() = default;
};
class IEndDragHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;

 protected:
  ~IEndDragHandler() = default;
};

}  // namespace cw
