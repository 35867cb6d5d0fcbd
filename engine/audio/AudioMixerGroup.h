#pragma once
// AudioMixerGroup: a named bus that sources send to (music, effects, engine). Its volume
// multiplies with the volumes of the groups above it.

#include <memory>
#include <string_view>

#include "engine/core/Resources.h"

namespace cw {

class AudioMixerGroup final : public ScriptableObject {
 public:
  static std::unique_ptr<AudioMixerGroup> Create(std::string_view name, float volume = 1.0f,
                                                 AudioMixerGroup* parent = nullptr);

  float volume = 1.0f;  // 0..1
  Ptr<AudioMixerGroup> parent;

  // This group's volume times its parents', each clamped to 0..1. A loop of parents is cut
  // after a few levels rather than hanging.
  float effectiveVolume() const;

  void VisitFields(FieldVisitor& v) override;
  std::string_view className() const override { return "AudioMixerGroup"; }
};

}  // namespace cw
