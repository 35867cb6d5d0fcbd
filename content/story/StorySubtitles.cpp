#include "content/story/StorySubtitles.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace cw {

CW_REGISTER_COMPONENT(StorySubtitles);

void SpokenLine::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, source);
  CW_FIELD(v, text);
}

void StorySubtitles::Update() {
  const SpokenLine* speaking = nullptr;
  for (const SpokenLine& line : lines) {
    if (line.source && line.source->isActiveAndEnabled() && line.source->isPlaying()) {
      speaking = &line;
      break;
    }
  }
  if (speaking == shown_ || !subtitle) return;
  shown_ = speaking;
  subtitle->text = speaking ? speaking->text : std::string();
}

void StorySubtitles::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, subtitle);
  CW_FIELD(v, lines);
}

}  // namespace cw
