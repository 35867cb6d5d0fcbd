/*
 * Passes the pointer events its object receives on to the entries registered for that type. Each
 * handler override calls Raise with its own type, and Raise runs the matching entries of
 * `triggers`. AddEntry appends there directly when idle, but to added_ while Raise is running, and
 * the outermost Raise moves those over as it ends.
 */
#pragma once
// EventTrigger: pointer events of its object handed to calls and listeners, by event type.
//
//   auto& entry = trigger->AddEntry(EventTriggerType::PointerDown);
//   entry.callback.AddListener([this](PointerEventData& e) { OnWheelPressed(e); });

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace cw {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, BeginDrag, EndDrag };
// Listed in the enumerators' order, with Drag ahead of BeginDrag; a new type has to go at the same
// place in both.
inline constexpr std::string_view kEventTriggerTypeNames[] = {"PointerEnter", "PointerExit", "PointerDown", "PointerUp",
                                                              "PointerClick", "Drag",        "BeginDrag",   "EndDrag"};
constexpr std::span<const std::string_view> EnumNames(EventTriggerType) { return kEventTriggerTypeNames; }

// Implementing an interface is enough for FindHandler to stop at this object, so an enabled
// trigger takes presses, clicks and drags from its ancestors even when no entry listens for them.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
  CW_COMPONENT(EventTrigger)

 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UiEvent<PointerEventData&> callback;

    void VisitFields(FieldVisitor& v) {
      CW_FIELD(v, eventID);
      CW_FIELD(v, callback);
    }
  };

  // Entries run in order; one added from inside a callback runs from the next event on.
  std::vector<Entry> triggers;

  // The reference points into a vector, so finish using it before adding another entry.
  Entry& AddEntry(EventTriggerType type);

  void OnPointerEnter(PointerEventData& eventData) override { Raise(EventTriggerType::PointerEnter, eventData); }
  void OnPointerExit(PointerEventData& eventData) override { Raise(EventTriggerType::PointerExit, eventData); }
  void OnPointerDown(PointerEventData& eventData) override { Raise(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Raise(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override { Raise(EventTriggerType::PointerClick, eventData); }
  void OnBeginDrag(PointerEventData& eventData) override { Raise(EventTriggerType::BeginDrag, eventData); }
  void OnDrag(PointerEventData& eventData) override { Raise(EventTriggerType::Drag, eventData); }
  void OnEndDrag(PointerEventData& eventData) override { Raise(EventTriggerType::EndDrag, eventData); }

  void VisitFields(FieldVisitor& v) override;

 private:
  void Raise(EventTriggerType type, PointerEventData& eventData);

  std::vector<Entry> added_;
  // A depth rather than a flag, because a callback may raise another event on this trigger; added_
  // is merged only when the count returns to 0.
  int raising_ = 0;
};

}  // namespace cw
