// Reading a script's text: lines into words. Apart from the runner, so that what reads
// outside input builds without the game.

#include "app/ScriptRunner.h"

namespace cw::app {

bool SplitWords(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          // \n is a line break; \" and \\ (and any other) the character itself.
          word.push_back(line[i + 1] == 'n' ? '\n' : line[i + 1]);
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word.push_back(line[i++]);
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool ParseScriptLine(std::string_view text, ScriptLine& line) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);  // a script saved with CRLF ends
  line.text = text;
  return SplitWords(text, line.words);
}

}  // namespace cw::app
