/*
 * Makes mixer groups and works out a group's gain by walking up its parents, afresh on every call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/core/Fields.h"
#include "engine/math/Mathf.h"

namespace cw {

std::unique_ptr<AudioMixerGroup> AudioMixerGroup::Create(std::string_view name, float volume,
                                                         AudioMixerGroup* parent) {
  auto group = std::make_unique<AudioMixerGroup>();
  group->SetName(name);
  group->volume = volume;
  group->parent = parent;
  return group;
}

float AudioMixerGroup::effectiveVolume() const {
  // A group at 0.5 under a parent at 0.8 gives 0.4. A group that is its own parent at 0.5 stops
  // after 16 factors.
  constexpr int kMaxDepth = 16;
  float result = 1.0f;
  const AudioMixerGroup* group = this;
  for (int depth = 0; group && depth < kMaxDepth; ++depth) {
    result *= Mathf::Clamp01(group->volume);
    group = group->parent.get();
  }
  return result;
}

void AudioMixerGroup::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, volume);
  CW_FIELD(v, parent);
}

}  // namespace cw
