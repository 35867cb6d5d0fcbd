/*
 * Keeps the table of automation commands and runs a script against the game line by line: parse,
 * look up, load the first scene if the command needs it, then execute. The first problem ends the
 * run. Exit code 2 means the script could not be read or the game stopped itself, 1 a bad or
 * failed line or a scene that did not load.
 */
#include "app/ScriptRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

namespace cw::app {
namespace {
struct Registered {
  ScriptCommand command;
  bool setup;
};
// Built on first use, because other sources register commands from their static initializers,
// whose order across files is not fixed.
std::map<std::string, Registered, std::less<>>& Commands() {
  static std::map<std::string, Registered, std::less<>> commands;
  return commands;
}
}  // namespace

void ScriptCommands::Register(std::string name, ScriptCommand command, bool setup) {
  Commands()[std::move(name)] = {std::move(command), setup};
}

// The pointer stays valid as further commands are added, since map nodes do not move. `setup` is
// left untouched when the name is not found.
const ScriptCommand* ScriptCommands::Find(std::string_view name, bool* setup) {
  auto& commands = Commands();
  auto it = commands.find(name);
  if (it == commands.end()) return nullptr;
  if (setup) *setup = it->second.setup;
  return &it->second.command;
}

bool ScriptContext::EnsureStarted() { return game_.Start(); }

void ScriptContext::RunFrames(int count) {
  for (int i = 0; i < count && !game_.stopping(); ++i) game_.Frame();
}

ScriptRunner::ScriptRunner(Game& game) : game_(game) { RegisterCoreCommands(); }

int ScriptRunner::Run(const std::string& path) {
  // Opening a folder for reading can succeed and fail only at the first read, so it is ruled out
  // beforehand.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    std::fprintf(stderr, "%s: cannot read the script: it is a folder\n", path.c_str());
    return 2;
  }
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the script: %s\n", path.c_str(), std::strerror(errno));
    return 2;
  }
  ScriptContext context(game_);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ScriptLine line{path, ++number, {}, {}};
    if (!ParseScriptLine(text, line)) {
      std::fprintf(stderr, "%s:%d: unclosed quote: %s\n", path.c_str(), number, line.text.c_str());
      return 1;
    }
    if (line.words.empty()) continue;
    bool setup = false;
    const ScriptCommand* command = ScriptCommands::Find(line.words[0], &setup);
    if (!command) {
      std::fprintf(stderr, "%s:%d: unknown command \"%s\": %s\n", path.c_str(), number, line.words[0].c_str(),
                   line.text.c_str());
      return 1;
    }
    if (!setup && !context.EnsureStarted()) {
      std::fprintf(stderr, "%s:%d: the first scene could not be loaded\n", path.c_str(), number);
      return 1;
    }
    std::string seen;
    const bool held = (*command)(context, line, seen);
    // Tested before `held`, so a stop is reported with its reason and code 2 whatever the command
    // returned.
    if (game_.stopping()) {
      std::fprintf(stderr, "%s:%d: the run stopped: %s\n", path.c_str(), number, game_.stopReason().c_str());
      return 2;
    }
    if (!held) {
      std::fprintf(stderr, "%s:%d: failed: %s\n  seen: %s\n", path.c_str(), number, line.text.c_str(), seen.c_str());
      return 1;
    }
  }
  // getline ends the loop at the end of the file and on a read error alike; only the latter sets
  // bad().
  if (in.bad()) {
    std::fprintf(stderr, "%s:%d: cannot read the script further\n", path.c_str(), number + 1);
    return 2;
  }
  // A script that is empty or holds only setup commands has not loaded the scene yet.
  if (!context.EnsureStarted()) return 1;
  return 0;
}

}  // namespace cw::app
