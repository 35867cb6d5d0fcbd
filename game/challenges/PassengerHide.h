#pragma once
// Inside the coach's door at a pick-up station: every passenger who walks in disappears, and
// every third one shows the close-doors prompt and starts the count again.

#include "engine/core/Component.h"

namespace cw {

class PassengerHide final : public Component {
  CW_COMPONENT(PassengerHide)

 public:
  static constexpr int kPerPrompt = 3;

  int EntryNo = 0;

  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
