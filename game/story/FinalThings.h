#pragma once
// A repeating sound: while its object is enabled the sound plays at once and again every second.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class AudioSource;

class FinalThings final : public Component {
  CW_COMPONENT(FinalThings)

 public:
  Ptr<AudioSource> GettingStarted;

  void Sequence();
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
