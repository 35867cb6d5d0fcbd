#include "engine/audio/AudioHighPassFilter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(AudioHighPassFilter);

// Sources look their filters up when they are enabled; one added later tells them.
void AudioHighPassFilter::OnEnable() {
  GameObject* object = gameObject();
  for (size_t i = 0; i < object->componentCount(); ++i) {
    if (auto* source = dynamic_cast<AudioSource*>(object->componentAt(i))) source->RefreshFilters();
  }
}

void AudioHighPassFilter::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, cutoffFrequency);
  CW_FIELD(v, highpassResonanceQ);
}

}  // namespace cw
