#pragma once
// AudioHighPassFilter: a high-pass filter on the sound of the audio sources of its object.

#include <string_view>

#include "engine/core/Component.h"

namespace cw {

class AudioHighPassFilter final : public Component {
  CW_COMPONENT(AudioHighPassFilter)

 public:
  float cutoffFrequency = 5000.0f;  // Hz, 10..22000
  float highpassResonanceQ = 1.0f;  // 1..10

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
