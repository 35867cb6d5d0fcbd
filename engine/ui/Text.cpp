/*
 * Estimates a label's size from its characters and line breaks alone, without wrapping or
 * measuring glyphs.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {
namespace {
// Characters of the longest line, counting each UTF-8 sequence once.
int LongestLine(std::string_view text) {
  int longest = 0, current = 0;
  for (const char c : text) {
    if (c == '\n') {
      longest = std::max(longest, current);
      current = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++current;
    }
  }
  // The last line has no newline to close it, so it is compared here.
  return std::max(longest, current);
}
}  // namespace

int Text::lineCount() const {
  if (text.empty()) return 0;
  // A trailing newline counts as opening another line: "a\n" has two.
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Five characters at size 20 give 5 * 20 * 0.55 = 55.
float Text::preferredWidth() const { return LongestLine(text) * fontSize * kAverageAdvance; }

float Text::preferredHeight() const { return lineCount() * fontSize * kLineHeight * lineSpacing; }

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  CW_FIELD(v, text);
  CW_FIELD(v, font);
  CW_FIELD(v, fontSize);
  CW_FIELD(v, fontStyle);
  CW_FIELD(v, alignment);
  CW_FIELD(v, lineSpacing);
}

CW_REGISTER_COMPONENT(Text);

}  // namespace cw
