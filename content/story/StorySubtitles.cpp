/*
 * Each update picks the first listed line whose source is active and playing, and writes the text
 * only when that choice changes.
 */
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
  int speaking = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const SpokenLine& line = lines[i];
    if (line.source && line.source->isActiveAndEnabled() && line.source->isPlaying()) {
      speaking = static_cast<int>(i);
      break;
    }
  }
  // shown_ starts at -1, so the text's initial content stays until a line plays; while there is no
  // subtitle, shown_ is not advanced.
  if (speaking == shown_ || !subtitle) return;
  shown_ = speaking;
  if (speaking < 0) {
    subtitle->text.clear();
  } else {
    subtitle->text = lines[static_cast<size_t>(speaking)].text;
  }
}

void StorySubtitles::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, subtitle);
  CW_FIELD(v, lines);
}

}  // namespace cw
