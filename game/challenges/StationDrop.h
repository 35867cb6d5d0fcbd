#pragma once
// On the sidewalk of a drop-off station: every passenger who walks out of the coach into it
// disappears; when all `StationedPassengers` are off, the last station fades out to the pass
// and any other shows the close-doors prompt with a fresh countdown for the next leg.

#include "engine/core/Component.h"

namespace cw {

class StationDrop final : public Component {
  CW_COMPONENT(StationDrop)

 public:
  int EntryNo = 0;
  int StationedPassengers = 0;  // who get off here
  bool IsLastSpot = false;      // the route's last station

  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
