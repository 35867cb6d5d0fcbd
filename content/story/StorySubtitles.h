#pragma once
// The subtitles of the story's spoken lines: while one of the listed sounds plays, its line
// shows at the bottom of the screen; when none plays the line is empty.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace cw {

class AudioSource;
class FieldVisitor;
class Text;

struct SpokenLine {
  Ptr<AudioSource> source;
  std::string text;
  void VisitFields(FieldVisitor& v);
};

class StorySubtitles final : public Component {
  CW_COMPONENT(StorySubtitles)

 public:
  Ptr<Text> subtitle;
  std::vector<SpokenLine> lines;

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  int shown_ = -1;  // the line on screen, by index; -1 for none
};

}  // namespace cw
