#pragma once
// A spoken guide with its voice: the notes play at start, and 10 s later the walking player
// appears and the guide goes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class AudioSource;

class GuideRide final : public Component {
  CW_COMPONENT(GuideRide)

 public:
  Ptr<GameObject> CurrentGuide;
  Ptr<AudioSource> Notes;

  static constexpr float kGuideSeconds = 10.0f;

  void Done();
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
