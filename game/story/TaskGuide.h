#pragma once
// A spoken guide on screen: 10 s after it starts the walking player appears and the guide goes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class TaskGuide final : public Component {
  CW_COMPONENT(TaskGuide)

 public:
  Ptr<GameObject> TheOne;

  static constexpr float kGuideSeconds = 10.0f;

  void Moveout();
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
