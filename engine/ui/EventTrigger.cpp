#include "engine/ui/EventTrigger.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  auto& list = raising_ > 0 ? added_ : triggers;
  list.push_back({});
  list.back().eventID = type;
  return list.back();
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& eventData) {
  ++raising_;
  // Entries added meanwhile wait in added_, so `triggers` stays put while a callback runs.
  for (Entry& entry : triggers) {
    if (entry.eventID == type) entry.callback.Invoke(eventData);
  }
  if (--raising_ == 0 && !added_.empty()) {
    for (Entry& entry : added_) triggers.push_back(std::move(entry));
    added_.clear();
  }
}

void EventTrigger::VisitFields(FieldVisitor& v) { CW_FIELD(v, triggers); }

CW_REGISTER_COMPONENT(EventTrigger);

}  // namespace cw
