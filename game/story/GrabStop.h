#pragma once
// The race start: every listed vehicle is held while "3", "2", "1" and "GO!" show for a second each, then
// the race is on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class Text;

class GrabStop final : public Component {
  CW_COMPONENT(GrabStop)

 public:
  Ptr<Text> countdownText;
  std::vector<Ptr<GameObject>> AllCars;

  static constexpr float kStepSeconds = 1.0f;

  // The countdown: holds the cars, counts down, releases them.
  Coroutine Countdown();
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
