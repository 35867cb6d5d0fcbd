// Automation scripts: any text read line by line as the runner reads it. A line keeps its
// text but for a CRLF end, and its words split again into the same words once written back
// quoted.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"

namespace {

std::string Quoted(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    line += line.empty() ? "\"" : " \"";
    for (char c : word) {
      if (c == '"' || c == '\\') line.push_back('\\');
      line.push_back(c);
    }
    line.push_back('"');
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string text;
  std::vector<std::string> again;
  int number = 0;
  while (std::getline(in, text)) {
    cw::app::ScriptLine line{"fuzz.txt", ++number, {}, {}};
    if (!cw::app::ParseScriptLine(text, line)) continue;
    if (line.text != text && line.text + '\r' != text) std::abort();  // only a CRLF end goes
    if (!cw::app::SplitWords(Quoted(line.words), again) || again != line.words) std::abort();
  }
  return 0;
}
