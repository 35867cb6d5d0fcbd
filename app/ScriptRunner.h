#pragma once
// Automation scripts: one command a line, '#' starts a comment, words split at spaces and a
// "quoted word" may hold spaces. The run stops at the first failed expectation, says where
// and what was seen, and the game exits non-zero; it exits 0 when every line ran.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw::app {

class Game;

struct ScriptLine {
  std::string file;
  int number = 0;
  std::string text;
  std::vector<std::string> words;  // words[0] is the command
};

// Splits a line into words; false for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words);
// Fills a line's text (without a trailing CR) and words from one line of a script; false for
// an unclosed quote. The caller sets the file and the number.
bool ParseScriptLine(std::string_view text, ScriptLine& line);

class ScriptContext;

// A command returns true when it ran (and its expectation held); otherwise it fills `seen`
// with what it found instead.
using ScriptCommand = std::function<bool(ScriptContext& context, const ScriptLine& line, std::string& seen)>;

class ScriptCommands {
 public:
  // `setup` commands only set things, so they run before the first scene when they stand
  // at the top of a script.
  static void Register(std::string name, ScriptCommand command, bool setup = false);
  static const ScriptCommand* Find(std::string_view name, bool* setup = nullptr);
};

// What a command may use.
class ScriptContext {
 public:
  explicit ScriptContext(Game& game) : game_(game) {}
  Game& game() { return game_; }
  // Loads the first scene if that has not happened yet.
  bool EnsureStarted();
  void RunFrames(int count);
  // Log lines written since the previous log expectation (or the start).
  size_t logCursor = 0;

 private:
  Game& game_;
};

class ScriptRunner {
 public:
  explicit ScriptRunner(Game& game);
  int Run(const std::string& path);

 private:
  Game& game_;
};

// Installs the commands that need only the engine, the store and the scenes.
void RegisterCoreCommands();

}  // namespace cw::app
